// The control's dispatch members: the properties in property-map order and the three methods.
#pragma once

#include "CULQ4Quorvine.h"

#include <span>

namespace quorvine {

struct PropertyEntry {
    const char16_t* name;
    DISPID id;
    VARTYPE vt;
    bool persisted;
    const char16_t* help;  // the type library's help string; null for none
    HRESULT (*get)(IULQQuorvine* control, VARIANT* value);
    HRESULT (*put)(IULQQuorvine* control, const VARIANT& value);  // null for a read-only property
};

struct MethodEntry {
    const char16_t* name;
    DISPID id;
    std::initializer_list<const char16_t*> parameters;
    const char16_t* help;
};

// The persisted entries come first, in the order of the stream form; ReadyState follows.
std::span<const PropertyEntry> Properties();
const PropertyEntry* FindProperty(DISPID id);
std::span<const MethodEntry> Methods();

}  // namespace quorvine
