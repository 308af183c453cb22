/*
 * Implements the VARIANT lifecycle and conversion. VariantInit and VariantClear reset and free a
 * value, VariantCopy duplicates owned text and adds interface references, and VariantChangeType
 * converts. Conversion first reads through a by-reference source and handles text targets for
 * empty, floating and date sources on their own. It carries every other value through a 128-bit
 * integer, whose range is then checked against the target type. The target is overwritten only
 * after the new value is complete.
 */
#include "Variant.h"

#include <cmath>
#include <cstring>
#include <charconv>
#include <cstdio>
#include <limits>

namespace quorvine {

namespace {

// Wide enough for every integer type, unsigned 64-bit included, so a range check never sees a wrapped value.
using Wide = __int128;
// Bounds the decimal reader: magnitudes above the largest unsigned 64-bit value are overflow
// before any target type is known.
constexpr Wide MaxU64 = Wide(std::numeric_limits<uint64_t>::max());

// Reads a variant's value as an integer.
HRESULT ToInteger(const VARIANT& v, Wide& out) {
    // Types with no case here, such as VT_R4, VT_DATE, VT_NULL and interfaces, answer
    // DISP_E_TYPEMISMATCH.
    switch (v.vt) {
    case VT_EMPTY: out = 0; return S_OK;
    case VT_I1: out = v.cVal; return S_OK;
    case VT_UI1: out = v.bVal; return S_OK;
    case VT_I2: out = v.iVal; return S_OK;
    case VT_UI2: out = v.uiVal; return S_OK;
    case VT_I4: case VT_INT: out = v.lVal; return S_OK;
    case VT_UI4: case VT_UINT: out = v.ulVal; return S_OK;
    case VT_I8: out = v.llVal; return S_OK;
    case VT_UI8: out = v.ullVal; return S_OK;
    case VT_BOOL: out = v.boolVal; return S_OK;
    case VT_ERROR: out = v.scode; return S_OK;
    case VT_R8: {
        double r = std::nearbyint(v.dblVal);  // banker's rounding under the default rounding mode
        // The bounds lie just past the 64-bit ranges, so the cast cannot overflow; NaN fails both
        // comparisons and counts as overflow. E.g. 2.5 rounds to 2 and 3.5 to 4.
        if (!(r >= -1.9e19 && r <= 1.9e19)) return DISP_E_OVERFLOW;
        out = Wide(r);
        return S_OK;
    }
    case VT_BSTR: {
        // A null BSTR reads as the empty text, which has no digits and is a type mismatch.
        std::u16string_view t(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal));
        size_t i = 0;
        while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
        size_t end = t.size();
        while (end > i && (t[end - 1] == u' ' || t[end - 1] == u'\t')) --end;
        t = t.substr(i, end - i);
        // Spaces and tabs at both ends are trimmed first; e.g. " -42\t" becomes "-42", the sign
        // sets negative, value ends at 42, and out is -42.
        if (U16EqualNoCase(t, u"True")) { out = -1; return S_OK; }
        if (U16EqualNoCase(t, u"False")) { out = 0; return S_OK; }
        bool negative = false;
        size_t p = 0;
        if (p < t.size() && (t[p] == u'-' || t[p] == u'+')) negative = t[p++] == u'-';
        // A lone sign or empty text has no digits and is no number.
        if (p == t.size()) return DISP_E_TYPEMISMATCH;
        Wide value = 0;
        bool overflow = false;
        for (; p < t.size(); ++p) {
            if (t[p] < u'0' || t[p] > u'9') return DISP_E_TYPEMISMATCH;
            // Checked before the step, so nothing wraps; the rest is still read, so "99999999999999999999x"
            // is no number rather than too big a one.
            const int digit = t[p] - u'0';
            if (value > (MaxU64 - digit) / 10) overflow = true;
            else value = value * 10 + digit;
        }
        // The magnitude is at most MaxU64 here, so the negated value still fits in Wide; fitting
        // the target is FromInteger's check.
        if (overflow) return DISP_E_OVERFLOW;
        out = negative ? -value : value;
        return S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

std::u16string WideToText(Wide n) {
    const bool negative = n < 0;
    // Negating as -(n+1)+1 in unsigned arithmetic keeps the most negative value from overflowing;
    // e.g. n = -5 gives 4, then 5. The do-while writes "0" for zero.
    unsigned __int128 m = negative ? static_cast<unsigned __int128>(-(n + 1)) + 1 : static_cast<unsigned __int128>(n);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + int(m % 10)));
        m /= 10;
    } while (m);
    if (negative) digits.insert(digits.begin(), u'-');
    return digits;
}

HRESULT FromInteger(Wide n, VARTYPE vt, VARIANT& out) {
    // Each case checks the target's range before storing; e.g. -42 to VT_UI1 is DISP_E_OVERFLOW.
    // VT_BOOL turns any nonzero value into VARIANT_TRUE, and VT_R8 takes any value, rounding large
    // magnitudes to the nearest double.
    auto fits = [n](Wide lo, Wide hi) { return n >= lo && n <= hi; };
    constexpr Wide MinI32 = std::numeric_limits<int32_t>::min(), MaxI32 = std::numeric_limits<int32_t>::max();
    switch (vt) {
    case VT_I1: if (!fits(-128, 127)) return DISP_E_OVERFLOW; out.cVal = int8_t(n); break;
    case VT_UI1: if (!fits(0, 255)) return DISP_E_OVERFLOW; out.bVal = uint8_t(n); break;
    case VT_I2: if (!fits(-32768, 32767)) return DISP_E_OVERFLOW; out.iVal = int16_t(n); break;
    case VT_UI2: if (!fits(0, 65535)) return DISP_E_OVERFLOW; out.uiVal = uint16_t(n); break;
    case VT_I4: case VT_INT: if (!fits(MinI32, MaxI32)) return DISP_E_OVERFLOW; out.lVal = int32_t(n); break;
    case VT_UI4: case VT_UINT:
        if (!fits(0, std::numeric_limits<uint32_t>::max())) return DISP_E_OVERFLOW;
        out.ulVal = uint32_t(n);
        break;
    case VT_I8:
        if (!fits(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max())) return DISP_E_OVERFLOW;
        out.llVal = int64_t(n);
        break;
    case VT_UI8: if (!fits(0, MaxU64)) return DISP_E_OVERFLOW; out.ullVal = uint64_t(n); break;
    case VT_BOOL: out.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R8: out.dblVal = double(n); break;
    case VT_ERROR: if (!fits(MinI32, MaxI32)) return DISP_E_OVERFLOW; out.scode = SCODE(n); break;
    case VT_BSTR: {
        std::u16string t = WideToText(n);
        out.bstrVal = SysAllocStringLen(t.data(), UINT(t.size()));
        if (!out.bstrVal) return E_OUTOFMEMORY;
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    // vt is set only on success, so after a failure out keeps its earlier type and the caller must
    // reset it.
    out.vt = vt;
    return S_OK;
}

// The bytes a by-reference value of this type points at, for the types held inline in a VARIANT.
size_t InlineSize(VARTYPE vt) {
    switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_R4: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: return 8;
    default: return 0;
    }
}

// Reads a by-reference source as the value it points at. `borrowed` owns nothing: its text or interface
// still belongs to whoever passed the reference.
HRESULT Dereference(const VARIANT* source, VARIANT& borrowed, const VARIANT*& from, bool insideVariant = false) {
    from = source;
    if (!(source->vt & VT_BYREF)) return S_OK;
    if (!source->byref) return E_INVALIDARG;
    const VARTYPE base = VARTYPE(source->vt & ~VT_BYREF);
    // A reference to a variant is followed once, and the variant it points at may itself reference
    // a plain type; a second reference to a variant is refused.
    if (base == VT_VARIANT) {
        if (insideVariant) return DISP_E_BADVARTYPE;  // a reference to a reference to a variant
        return Dereference(source->pvarVal, borrowed, from, true);
    }
    VariantInit(&borrowed);
    // VariantInit zeroed all eight value bytes, so copying one or two bytes into the start of the
    // union leaves the rest zero, and the narrower member reads the pointed-at value.
    if (size_t size = InlineSize(base)) {
        std::memcpy(&borrowed.llVal, source->byref, size);
    } else if (base == VT_BSTR) {
        borrowed.bstrVal = *static_cast<BSTR*>(source->byref);
    } else if (base == VT_UNKNOWN || base == VT_DISPATCH) {
        borrowed.punkVal = *static_cast<IUnknown**>(source->byref);
    } else {
        return DISP_E_BADVARTYPE;
    }
    borrowed.vt = base;
    from = &borrowed;
    return S_OK;
}

bool IsInterface(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

// An OLE date as text: the day counted from 1899-12-30 (for a date before it, the fraction still runs
// forward from midnight), the time rounded to the second.
std::u16string DateText(double date) {
    // Out-of-range or non-finite dates give empty text, which VariantChangeType reports as
    // overflow.
    if (!std::isfinite(date) || date < -657434.0 || date > 2958466.0) return {};
    double whole = std::trunc(date);
    // E.g. 1.5 gives whole 1 and 43200 seconds, which is 1899-12-31 12:00:00; a fraction rounding
    // up to 86400 seconds moves one day away from zero instead.
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    long long days = (long long)whole;
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date < 0 ? -1 : 1;
    }
    // Civil date from days since 1970-01-01 (H. Hinnant's algorithm); 1899-12-30 is day -25569.
    long long z = days - 25569 + 719468;
    // z counts days from 0000-03-01, in 400-year eras of 146097 days; e.g. date 2.0 comes out as
    // 1900-01-01.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // The computed year starts in March, so January and February belong to the next one.
    if (m <= 2) ++y;
    char buf[6 * 24];  // room for any six numbers
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y, m, d, seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return U16FromAscii(buf);
}

}  // namespace

// A null pointer is ignored; zeroing llVal clears all eight value bytes, whichever member is read
// later.
void VariantInit(VARIANT* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->llVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    // A by-reference value is not freed: what it points at belongs to whoever made the reference.
    if (!(v->vt & VT_BYREF)) {
        if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
        else if (IsInterface(v->vt) && v->punkVal) v->punkVal->Release();
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
    if (!target || !source) return E_INVALIDARG;
    if (target == source) return S_OK;
    VariantClear(target);
    *target = *source;
    if (source->vt & VT_BYREF) return S_OK;
    if (source->vt == VT_BSTR && source->bstrVal) {
        // Copying by byte length keeps embedded nulls and an odd byte count; on allocation failure
        // the target is left empty.
        target->bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(source->bstrVal), SysStringByteLen(source->bstrVal));
        if (!target->bstrVal) { VariantInit(target); return E_OUTOFMEMORY; }
    } else if (IsInterface(source->vt) && source->punkVal) {
        source->punkVal->AddRef();
    }
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, uint16_t, VARTYPE vt) {
    if (!target || !source) return E_INVALIDARG;
    VARIANT borrowed;
    const VARIANT* from = source;
    // Only a source whose type differs from vt is read through; one already of that type,
    // by-reference included, is copied as it is. The flags argument is ignored.
    if (source->vt != vt)
        if (HRESULT hr = Dereference(source, borrowed, from); Failed(hr)) return hr;
    // The value is built in result and target is cleared only at the end, so target may be the
    // same variant as source, and a failed conversion leaves target unchanged.
    Variant result;
    if (from->vt == vt) {
        if (HRESULT hr = VariantCopy(&result, from); Failed(hr)) return hr;
    } else if (vt == VT_EMPTY) {
        // cleared below
    } else if (from->vt == VT_NULL || IsInterface(from->vt) || IsInterface(vt) || (from->vt & VT_BYREF) || vt == VT_NULL) {
        // Null, interfaces and an unread reference are never converted to or from.
        return DISP_E_TYPEMISMATCH;
    } else if (from->vt == VT_EMPTY && vt == VT_BSTR) {
        // Empty reads as the empty text, as it reads as 0 and False.
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocStringLen(u"", 0);
        if (!result.bstrVal) { VariantInit(&result); return E_OUTOFMEMORY; }
    } else if ((from->vt == VT_R8 || from->vt == VT_R4) && vt == VT_BSTR) {
        // As "%.15g" / "%.7g" would write them, but always with a "." whatever locale the container set.
        char buf[48];
        // E.g. 0.1 gives "0.1" and 1e20 gives "1e+20"; one byte is held back for the terminator.
        const auto written = from->vt == VT_R8
                                 ? std::to_chars(buf, buf + sizeof buf - 1, from->dblVal, std::chars_format::general, 15)
                                 : std::to_chars(buf, buf + sizeof buf - 1, double(from->fltVal), std::chars_format::general, 7);
        *written.ptr = 0;
        std::u16string t = U16FromAscii(buf);
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocStringLen(t.data(), UINT(t.size()));
    } else if (from->vt == VT_DATE && vt == VT_BSTR) {
        std::u16string t = DateText(from->date);
        // Empty text means the date was out of range or not finite.
        if (t.empty()) return DISP_E_OVERFLOW;
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocStringLen(t.data(), UINT(t.size()));
    } else {
        // Every other pair takes the integer path; e.g. the text "300" to VT_UI1 reads as 300 and
        // FromInteger reports DISP_E_OVERFLOW.
        Wide n = 0;
        if (HRESULT hr = ToInteger(*from, n); Failed(hr)) return hr;
        if (HRESULT hr = FromInteger(n, vt, result); Failed(hr)) { VariantInit(&result); return hr; }
    }
    // Frees what target held, even when it is the source, only after result owns its own copy.
    VariantClear(target);
    *target = result;
    VariantInit(&result);  // ownership moved to target
    return S_OK;
}

}  // namespace quorvine
