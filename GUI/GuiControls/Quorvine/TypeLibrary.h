// The type library QUORVINELib held by the module.
#pragma once

#include "platform/TypeInfo.h"

namespace quorvine {

const TypeLibDescription& QuorvineTypeLibrary();
// The type info of one type of the library, by name.
HRESULT TypeInfoOf(std::u16string_view typeName, ITypeInfo** out);

}  // namespace quorvine
