#include "Variant.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace quorvine {

namespace {

// Reads a variant's value as a 64-bit integer.
HRESULT ToInteger(const VARIANT& v, int64_t& out) {
    switch (v.vt) {
    case VT_EMPTY: out = 0; return S_OK;
    case VT_I1: out = v.cVal; return S_OK;
    case VT_UI1: out = v.bVal; return S_OK;
    case VT_I2: out = v.iVal; return S_OK;
    case VT_UI2: out = v.uiVal; return S_OK;
    case VT_I4: case VT_INT: out = v.lVal; return S_OK;
    case VT_UI4: case VT_UINT: out = v.ulVal; return S_OK;
    case VT_I8: out = v.llVal; return S_OK;
    case VT_UI8:
        if (v.ullVal > uint64_t(std::numeric_limits<int64_t>::max())) return DISP_E_OVERFLOW;
        out = int64_t(v.ullVal);
        return S_OK;
    case VT_BOOL: out = v.boolVal; return S_OK;
    case VT_ERROR: out = v.scode; return S_OK;
    case VT_R8: {
        double r = std::nearbyint(v.dblVal);  // banker's rounding under the default rounding mode
        if (!(r >= -9.2e18 && r <= 9.2e18)) return DISP_E_OVERFLOW;
        out = int64_t(r);
        return S_OK;
    }
    case VT_BSTR: {
        std::u16string_view t(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal));
        size_t i = 0;
        while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
        size_t end = t.size();
        while (end > i && (t[end - 1] == u' ' || t[end - 1] == u'\t')) --end;
        t = t.substr(i, end - i);
        if (U16EqualNoCase(t, u"True")) { out = -1; return S_OK; }
        if (U16EqualNoCase(t, u"False")) { out = 0; return S_OK; }
        bool negative = false;
        size_t p = 0;
        if (p < t.size() && (t[p] == u'-' || t[p] == u'+')) negative = t[p++] == u'-';
        if (p == t.size()) return DISP_E_TYPEMISMATCH;
        uint64_t value = 0;
        for (; p < t.size(); ++p) {
            if (t[p] < u'0' || t[p] > u'9') return DISP_E_TYPEMISMATCH;
            value = value * 10 + uint64_t(t[p] - u'0');
            if (value > (uint64_t(1) << 62)) return DISP_E_OVERFLOW;
        }
        out = negative ? -int64_t(value) : int64_t(value);
        return S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT FromInteger(int64_t n, VARTYPE vt, VARIANT& out) {
    auto fits = [n](int64_t lo, int64_t hi) { return n >= lo && n <= hi; };
    switch (vt) {
    case VT_I1: if (!fits(-128, 127)) return DISP_E_OVERFLOW; out.cVal = int8_t(n); break;
    case VT_UI1: if (!fits(0, 255)) return DISP_E_OVERFLOW; out.bVal = uint8_t(n); break;
    case VT_I2: if (!fits(-32768, 32767)) return DISP_E_OVERFLOW; out.iVal = int16_t(n); break;
    case VT_UI2: if (!fits(0, 65535)) return DISP_E_OVERFLOW; out.uiVal = uint16_t(n); break;
    case VT_I4: case VT_INT:
        if (!fits(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) return DISP_E_OVERFLOW;
        out.lVal = int32_t(n);
        break;
    case VT_UI4: case VT_UINT:
        if (!fits(0, std::numeric_limits<uint32_t>::max())) return DISP_E_OVERFLOW;
        out.ulVal = uint32_t(n);
        break;
    case VT_I8: out.llVal = n; break;
    case VT_UI8: if (n < 0) return DISP_E_OVERFLOW; out.ullVal = uint64_t(n); break;
    case VT_BOOL: out.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R8: out.dblVal = double(n); break;
    case VT_ERROR: if (!fits(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) return DISP_E_OVERFLOW; out.scode = SCODE(n); break;
    case VT_BSTR: {
        std::u16string t = U16FromInt(n);
        out.bstrVal = SysAllocStringLen(t.data(), UINT(t.size()));
        if (!out.bstrVal) return E_OUTOFMEMORY;
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    out.vt = vt;
    return S_OK;
}

bool IsInterface(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

}  // namespace

void VariantInit(VARIANT* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->llVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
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
        target->bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(source->bstrVal), SysStringByteLen(source->bstrVal));
        if (!target->bstrVal) { VariantInit(target); return E_OUTOFMEMORY; }
    } else if (IsInterface(source->vt) && source->punkVal) {
        source->punkVal->AddRef();
    }
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, uint16_t, VARTYPE vt) {
    if (!target || !source) return E_INVALIDARG;
    const VARIANT* from = source;
    if (source->vt == (VT_BYREF | VT_VARIANT)) from = source->pvarVal;
    if (!from) return E_INVALIDARG;
    Variant result;
    if (from->vt == vt) {
        if (HRESULT hr = VariantCopy(&result, from); Failed(hr)) return hr;
    } else if (vt == VT_EMPTY) {
        // cleared below
    } else if (from->vt == VT_NULL || IsInterface(from->vt) || IsInterface(vt) || (from->vt & VT_BYREF) || vt == VT_NULL) {
        return DISP_E_TYPEMISMATCH;
    } else if (from->vt == VT_R8 && vt == VT_BSTR) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", from->dblVal);
        std::u16string t = U16FromAscii(buf);
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocStringLen(t.data(), UINT(t.size()));
    } else {
        int64_t n = 0;
        if (HRESULT hr = ToInteger(*from, n); Failed(hr)) return hr;
        if (HRESULT hr = FromInteger(n, vt, result); Failed(hr)) { VariantInit(&result); return hr; }
    }
    VariantClear(target);
    *target = result;
    VariantInit(&result);  // ownership moved to target
    return S_OK;
}

}  // namespace quorvine
