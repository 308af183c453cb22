// VARIANT copy, clear and change of type: what property bags and dispatch rely on.
#include "platform/Variant.h"

#include <gtest/gtest.h>

namespace quorvine {
namespace {

class Counted final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceTable({{&IID_IUnknown, this}}, iid, out); }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    ULONG refs = 1;
};

TEST(VariantTest, ChangeTypeConvertsTextAndNumbers) {
    struct Case {
        Variant from;
        VARTYPE to;
        HRESULT hr;
        int64_t value;  // read back as that type
    };
    const Case cases[] = {
        {Variant::Text(u"42"), VT_I4, S_OK, 42},
        {Variant::Text(u" -7 "), VT_I2, S_OK, -7},
        {Variant::Text(u"+30"), VT_INT, S_OK, 30},
        {Variant::Text(u"True"), VT_BOOL, S_OK, -1},
        {Variant::Text(u"0"), VT_BOOL, S_OK, 0},
        {Variant::Text(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {Variant::Text(u""), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {Variant::Text(u"70000"), VT_I2, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"99999999999"), VT_I4, DISP_E_OVERFLOW, 0},
        {Variant::I4(-1), VT_UI4, DISP_E_OVERFLOW, 0},
        {Variant::I4(5000000), VT_UI4, S_OK, 5000000},
        {Variant::Bool(true), VT_I2, S_OK, -1},
        {Variant::I2(3), VT_BOOL, S_OK, -1},
        {Variant::UI4(4000000000u), VT_I4, DISP_E_OVERFLOW, 0},
    };
    for (const auto& c : cases) {
        Variant out;
        EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.hr) << "to " << c.to;
        if (c.hr != S_OK) {
            EXPECT_EQ(out.vt, VT_EMPTY);
            continue;
        }
        ASSERT_EQ(out.vt, c.to);
        int64_t got = c.to == VT_I2 ? out.iVal : c.to == VT_BOOL ? out.boolVal : c.to == VT_UI4 ? int64_t(out.ulVal) : out.lVal;
        EXPECT_EQ(got, c.value);
    }
}

TEST(VariantTest, NumbersBecomeDecimalTextInPlace) {
    Variant v = Variant::I4(-123);
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(std::u16string_view(v.bstrVal, SysStringLen(v.bstrVal)), u"-123");

    Variant nullText = Variant::NullText();
    Variant n;
    EXPECT_EQ(VariantChangeType(&n, &nullText, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

TEST(VariantTest, CopyDuplicatesTextAndCountsInterfaces) {
    const char16_t raw[] = u"a\0b";
    Variant text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringLen(raw, 3);
    Variant copy(text);
    ASSERT_EQ(copy.vt, VT_BSTR);
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(SysStringLen(copy.bstrVal), 3u);

    Counted object;
    {
        Variant unk;
        unk.vt = VT_UNKNOWN;
        unk.punkVal = &object;
        object.AddRef();
        Variant second(unk);
        EXPECT_EQ(object.refs, 3u);
        Variant asText;
        EXPECT_EQ(VariantChangeType(&asText, &unk, 0, VT_I4), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(object.refs, 1u);
}

}  // namespace
}  // namespace quorvine
