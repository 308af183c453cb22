// The type library QUORVINELib held by the module.
#pragma once

#include "platform/TypeLib.h"

namespace quorvine {

const TypeLibDescription& QuorvineTypeLibrary();

}  // namespace quorvine
