// Dispatch for the dual interface, through the control's own member table.
#include "ControlProperties.h"
#include "TypeLibrary.h"
#include "platform/TypeInfo.h"

namespace quorvine {

namespace {

// Shared getter shape for text properties. The VARIANT is tagged VT_BSTR even when the getter
// fails, and it holds null if the getter wrote nothing. The string the getter returned is placed
// in the caller's VARIANT as it is.
template <HRESULT (IULQQuorvine::*Get)(BSTR*)>
HRESULT GetText(IULQQuorvine* c, VARIANT* v) {
    BSTR text = nullptr;
    HRESULT hr = (c->*Get)(&text);
    v->vt = VT_BSTR;
    v->bstrVal = text;
    return hr;
}
// Reads bstrVal directly, so the VARIANT must already hold text. Invoke converts a put value to
// the entry's type before this runs.
template <HRESULT (IULQQuorvine::*Put)(BSTR)>
HRESULT PutText(IULQQuorvine* c, const VARIANT& v) { return (c->*Put)(v.bstrVal); }

// Vt only sets the tag. VT_I4 and VT_INT properties share this getter, and both store the value
// through lVal.
template <VARTYPE Vt, HRESULT (IULQQuorvine::*Get)(int32_t*)>
HRESULT GetLong(IULQQuorvine* c, VARIANT* v) {
    int32_t value = 0;
    HRESULT hr = (c->*Get)(&value);
    v->vt = Vt;
    v->lVal = value;
    return hr;
}
// Reads lVal for both VT_I4 and VT_INT entries. In the VARIANT union, lVal and intVal share the
// same storage.
template <HRESULT (IULQQuorvine::*Put)(int32_t)>
HRESULT PutLong(IULQQuorvine* c, const VARIANT& v) { return (c->*Put)(v.lVal); }

// Same pattern for VT_I2 properties, with the value stored through iVal.
template <HRESULT (IULQQuorvine::*Get)(int16_t*)>
HRESULT GetShort(IULQQuorvine* c, VARIANT* v) {
    int16_t value = 0;
    HRESULT hr = (c->*Get)(&value);
    v->vt = VT_I2;
    v->iVal = value;
    return hr;
}
template <HRESULT (IULQQuorvine::*Put)(int16_t)>
HRESULT PutShort(IULQQuorvine* c, const VARIANT& v) { return (c->*Put)(v.iVal); }

using Q = IULQQuorvine;
// Each row holds a name that GetIDsOfNames matches without regard to case, a DISPID, the VARIANT
// type a put value is converted to, a flag, description text, a getter and a setter. Count has no
// setter, so a put on it answers DISP_E_MEMBERNOTFOUND. ReadyState alone carries false and no
// description.
const PropertyEntry PropertyTable[] = {
    {u"WorkflowID", DISPID_WorkflowID, VT_BSTR, true, u"property WorkflowID", GetText<&Q::get_WorkflowID>, PutText<&Q::put_WorkflowID>},
    {u"WorkflowStep", DISPID_WorkflowStep, VT_I4, true, u"property WorkflowStep", GetLong<VT_I4, &Q::get_WorkflowStep>, PutLong<&Q::put_WorkflowStep>},
    {u"CurrentSelection", DISPID_CurrentSelection, VT_I4, true, u"property CurrentSelection", GetLong<VT_I4, &Q::get_CurrentSelection>, PutLong<&Q::put_CurrentSelection>},
    {u"UpdateFieldName", DISPID_UpdateFieldName, VT_BSTR, true, u"property UpdateFieldName", GetText<&Q::get_UpdateFieldName>, PutText<&Q::put_UpdateFieldName>},
    {u"UpdateStep", DISPID_UpdateStep, VT_I4, true, u"property UpdateStep", GetLong<VT_I4, &Q::get_UpdateStep>, PutLong<&Q::put_UpdateStep>},
    {u"UpdateInterface", DISPID_UpdateInterface, VT_BSTR, true, u"property UpdateInterface", GetText<&Q::get_UpdateInterface>, PutText<&Q::put_UpdateInterface>},
    {u"ObjectName", DISPID_ObjectName, VT_BSTR, true, u"property ObjectName", GetText<&Q::get_ObjectName>, PutText<&Q::put_ObjectName>},
    {u"IsComboBox", DISPID_IsComboBox, VT_INT, true, u"property IsComboBox", GetLong<VT_INT, &Q::get_IsComboBox>, PutLong<&Q::put_IsComboBox>},
    {u"UpdateWorkflowID", DISPID_UpdateWorkflowID, VT_BSTR, true, u"property UpdateWorkflowID", GetText<&Q::get_UpdateWorkflowID>, PutText<&Q::put_UpdateWorkflowID>},
    {u"EditBackgroundDisplayIndex", DISPID_EditBackgroundDisplayIndex, VT_INT, true, u"property EditBackgroundDisplayIndex", GetLong<VT_INT, &Q::get_EditBackgroundDisplayIndex>, PutLong<&Q::put_EditBackgroundDisplayIndex>},
    {u"SelectionMode", DISPID_SelectionMode, VT_I2, true, u"property SelectionMode", GetShort<&Q::get_SelectionMode>, PutShort<&Q::put_SelectionMode>},
    {u"HideProperties", DISPID_HideProperties, VT_I2, true, u"property HideProperties", GetShort<&Q::get_HideProperties>, PutShort<&Q::put_HideProperties>},
    {u"ShowFileMoniker", DISPID_ShowFileMoniker, VT_I2, true, u"property ShowFileMoniker", GetShort<&Q::get_ShowFileMoniker>, PutShort<&Q::put_ShowFileMoniker>},
    {u"Count", DISPID_Count, VT_I2, true, u"property Number of items in the Listbox", GetShort<&Q::get_Count>, nullptr},
    {u"EditorType", DISPID_EditorType, VT_I4, true, u"property EditorType", GetLong<VT_I4, &Q::get_EditorType>, PutLong<&Q::put_EditorType>},
    {u"ReadyState", DISPID_READYSTATE, VT_I4, false, nullptr, GetLong<VT_I4, &Q::get_ReadyState>, PutLong<&Q::put_ReadyState>},
};

// The order of each parameter list sets the position GetIDsOfNames reports for a named argument:
// Index is 0 and UserField is 1. The list's length is the exact argument count that CallMethod
// requires.
const MethodEntry MethodTable[] = {
    {u"GetItemUserField", DISPID_GetItemUserField, {u"Index", u"UserField"},
     u"This method exposes catalog item user fields to JavaScript or HTML controlling code. Specify an Index of -1 to "
     u"get the currently active item."},
    {u"DoClick", DISPID_DoClick, {u"Index"},
     u"This method exposes the DoClick to JavaScript or HTML controlling code. Specify an Index of -1 to get the "
     u"currently active item."},
    {u"ForceSelection", DISPID_ForceSelection, {u"Index"},
     u"This method forces a selection change. This can be called from objects not viewing the listbox."},
};

// Linear search that returns null for a DISPID outside the table. Invoke relies on this to tell
// methods apart from unknown members.
const MethodEntry* FindMethod(DISPID id) {
    for (const auto& m : MethodTable)
        if (m.id == id) return &m;
    return nullptr;
}

// Invoke calls this only after FindMethod has found the id, so m is not null here.
HRESULT CallMethod(IULQQuorvine* c, DISPID id, DISPPARAMS* params, VARIANT* result, UINT* argError) {
    const MethodEntry* m = FindMethod(id);
    // Each method needs exactly its listed count. For example, DoClick with two arguments fails
    // rather than ignoring the extra one.
    if (params->cArgs != m->parameters.size()) return DISP_E_BADPARAMCOUNT;
    Variant index;
    // Argument 0 is converted to VT_INT for all three methods. A conversion failure's position is
    // reported through argError.
    if (HRESULT hr = DispatchArgument(params, 0, VT_INT, index, argError); Failed(hr)) return hr;
    if (id == DISPID_DoClick) return c->DoClick(index.intVal);
    if (id == DISPID_ForceSelection) return c->ForceSelection(index.intVal);
    // Only GetItemUserField gets this far, and it also needs its second argument converted to
    // text.
    Variant field;
    if (HRESULT hr = DispatchArgument(params, 1, VT_BSTR, field, argError); Failed(hr)) return hr;
    BSTR value = nullptr;
    HRESULT hr = c->GetItemUserField(index.intVal, field.bstrVal, &value);
    // The caller's VARIANT is cleared before it takes the returned string. When there is no result
    // VARIANT, the string is freed here instead.
    if (result) {
        VariantClear(result);
        result->vt = VT_BSTR;
        result->bstrVal = value;
    } else {
        SysFreeString(value);
    }
    return hr;
}

}  // namespace

// Read-only views over the two tables, for use outside this file.
std::span<const PropertyEntry> Properties() { return PropertyTable; }
std::span<const MethodEntry> Methods() { return MethodTable; }

// Returns null for ids not in the table; Invoke then tries the method table.
const PropertyEntry* FindProperty(DISPID id) {
    for (const auto& p : PropertyTable)
        if (p.id == id) return &p;
    return nullptr;
}

// One type description is offered, the one GetTypeInfo returns at index 0.
HRESULT CULQ4Quorvine::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

// info is nulled first, so the caller never sees a stale pointer after DISP_E_BADINDEX or a failed
// lookup.
HRESULT CULQ4Quorvine::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return TypeInfoOf(u"IULQQuorvine", info);
}

HRESULT CULQ4Quorvine::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // IDispatch reserves this argument and expects it to be the null GUID.
    if (iid != GUID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    if (count == 0) return S_OK;
    // Every id starts as DISPID_UNKNOWN, so names that match nothing are reported that way.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    // Properties are searched first. A property takes no named arguments, so extra names yield
    // DISP_E_UNKNOWNNAME while ids[0] is still set.
    for (const auto& p : PropertyTable)
        if (U16EqualNoCase(U16View(names[0]), p.name)) {
            ids[0] = p.id;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    for (const auto& m : MethodTable)
        if (U16EqualNoCase(U16View(names[0]), m.name)) {
            ids[0] = m.id;
            HRESULT hr = S_OK;
            // Each further name is an argument name, and its id is its position in the parameter
            // list. Example: names {"GetItemUserField", "userfield"} give ids
            // {DISPID_GetItemUserField, 1} and S_OK. An unmatched name stays DISPID_UNKNOWN and
            // turns the result into DISP_E_UNKNOWNNAME, while the other ids are still filled.
            for (UINT i = 1; i < count; ++i) {
                DISPID position = 0;
                for (const char16_t* parameter : m.parameters) {
                    if (U16EqualNoCase(U16View(names[i]), parameter)) ids[i] = position;
                    ++position;
                }
                if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
            }
            return hr;
        }
    return DISP_E_UNKNOWNNAME;
}

HRESULT CULQ4Quorvine::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* argError) {
    if (iid != GUID_NULL) return DISP_E_UNKNOWNINTERFACE;
    // A missing DISPPARAMS is treated as zero arguments, so the count checks below need no null
    // test.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (!params) params = &none;
    HRESULT hr;
    if (const PropertyEntry* p = FindProperty(id)) {
        // Put is tested before get, so flags that hold both a put and a get are handled as a put.
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (!p->put) return DISP_E_MEMBERNOTFOUND;
            Variant value;
            // The value is converted to the entry's VARIANT type before the typed setter reads it.
            // A conversion failure is returned as it is.
            if (hr = DispatchPutValue(params, p->vt, value, argError); Failed(hr)) return hr;
            hr = p->put(this, value);
        } else if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
            if (params->cArgs) return DISP_E_BADPARAMCOUNT;
            Variant value;
            hr = p->get(this, &value);
            // result is cleared and then given a copy of the value, so a string is duplicated
            // rather than shared with the local.
            if (Succeeded(hr) && result) {
                VariantClear(result);
                VariantCopy(result, &value);
            }
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
    } else if (FindMethod(id)) {
        // Methods answer only DISPATCH_METHOD. A property get or put on a method DISPID is
        // reported as not found.
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        hr = CallMethod(this, id, params, result, argError);
        // Argument errors go back unchanged, so the caller can use argError. Any other failure
        // from the method is turned into an exception below.
        if (hr == DISP_E_BADPARAMCOUNT || hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW || hr == DISP_E_PARAMNOTFOUND)
            return hr;
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Failures from a getter, setter or method become DISP_E_EXCEPTION, with the real HRESULT in
    // scode when the caller supplied an EXCEPINFO. Success codes such as S_FALSE are returned
    // unchanged.
    if (Failed(hr)) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->scode = hr;
        }
        return DISP_E_EXCEPTION;
    }
    return hr;
}

}  // namespace quorvine
