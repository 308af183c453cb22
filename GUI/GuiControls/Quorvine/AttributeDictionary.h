// Catalog field names and their field ids, for the script's item fields: one dictionary for the process,
// filled once by the first catalog input load.
#pragma once

#include "platform/Variant.h"

#include <cstddef>

namespace quorvine {

struct AttributeInfo {
    AttributeInfo(int32_t id, VARTYPE type) : fieldId(id), vt(type) {}
    int32_t fieldId;
    VARTYPE vt;
};

// Adds the 312 entries the first time; later calls change nothing. Safe from several threads.
void FillAttributeDictionary();
// The entry of exactly this key (case-sensitive, compared as unsigned bytes), or null.
const AttributeInfo* FindAttribute(const char* key);
size_t AttributeDictionarySize();

}  // namespace quorvine
