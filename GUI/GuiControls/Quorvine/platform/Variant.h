// The VARIANT subset the control and its container pass: integers, reals, dates, booleans, texts, interfaces.
#pragma once

#include "Text.h"

namespace quorvine {

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_DATE = 7, VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10,
    VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19,
    VT_I8 = 20, VT_UI8 = 21, VT_INT = 22, VT_UINT = 23, VT_VOID = 24, VT_HRESULT = 25,
    VT_BYREF = 0x4000,
};

struct IDispatch;
struct VARIANT;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        int64_t llVal;
        uint64_t ullVal;
        int32_t lVal;
        uint32_t ulVal;
        int16_t iVal;
        uint16_t uiVal;
        int8_t cVal;
        uint8_t bVal;
        int32_t intVal;
        uint32_t uintVal;
        float fltVal;
        double dblVal;
        double date;  // days since 1899-12-30; the fraction is the time of day
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        VARIANT* pvarVal;
        int32_t* plVal;
        int16_t* piVal;
        BSTR* pbstrVal;
        void* byref;
    };
};
static_assert(sizeof(VARIANT) == 16, "VARIANT layout");
using VARIANTARG = VARIANT;

constexpr uint16_t VARIANT_NOVALUEPROP = 0x1;
constexpr uint16_t VARIANT_ALPHABOOL = 0x2;

void VariantInit(VARIANT* v);
// Frees what the variant owns (a text, an interface reference) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// Clears the target, then copies: a text is duplicated, an interface gains a reference.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Converts between the integer types, VT_BOOL, VT_R8 and VT_BSTR (decimal text); VT_R4 (7 significant
// digits) and VT_DATE ("YYYY-MM-DD HH:MM:SS") convert to text. DISP_E_OVERFLOW for a value
// out of the target's range, DISP_E_TYPEMISMATCH for a text that is no number or a pair without a conversion.
// VT_EMPTY is the empty text, 0 and False. A by-reference source (VT_BYREF with any type taken by value, or a
// reference to a VARIANT) converts as the value it points at. target and source may be the same variant.
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, uint16_t flags, VARTYPE vt);

// Owns one VARIANT.
class Variant : public VARIANT {
public:
    Variant() { VariantInit(this); }
    Variant(const Variant& o) : Variant() { VariantCopy(this, &o); }
    Variant& operator=(const Variant& o) { if (this != &o) VariantCopy(this, &o); return *this; }
    ~Variant() { VariantClear(this); }
    static Variant I4(int32_t v) { Variant r; r.vt = VT_I4; r.lVal = v; return r; }
    static Variant I2(int16_t v) { Variant r; r.vt = VT_I2; r.iVal = v; return r; }
    static Variant Int(int32_t v) { Variant r; r.vt = VT_INT; r.intVal = v; return r; }
    static Variant UI4(uint32_t v) { Variant r; r.vt = VT_UI4; r.ulVal = v; return r; }
    static Variant R8(double v) { Variant r; r.vt = VT_R8; r.dblVal = v; return r; }
    static Variant R4(float v) { Variant r; r.vt = VT_R4; r.fltVal = v; return r; }
    static Variant Date(double v) { Variant r; r.vt = VT_DATE; r.date = v; return r; }
    static Variant Bool(bool v) { Variant r; r.vt = VT_BOOL; r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; return r; }
    static Variant Text(std::u16string_view t) {
        Variant r;
        r.vt = VT_BSTR;
        r.bstrVal = SysAllocStringLen(t.data(), UINT(t.size()));
        return r;
    }
    static Variant NullText() { Variant r; r.vt = VT_BSTR; r.bstrVal = nullptr; return r; }
};

}  // namespace quorvine
