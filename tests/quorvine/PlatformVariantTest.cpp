// VARIANT copy, clear and change of type: what property bags and dispatch rely on.
#include "platform/Variant.h"

#include <gtest/gtest.h>

namespace quorvine {
namespace {

// The reference count starts at 1 and never deletes the object, so a stack object can stand in as
// an IUnknown and its count can be read afterwards.
class Counted final : public IUnknown {
public:
    // Answers only IID_IUnknown, pointing it at this object.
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
    // Surrounding blanks and a sign are accepted. "True" and any nonzero number become -1 as a
    // VT_BOOL, and true becomes -1 as a number. Trailing text and empty text are type mismatches,
    // not 0. Values out of range for the target overflow, and VT_EMPTY converts to 0.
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
        {Variant(), VT_I4, S_OK, 0},
        {Variant(), VT_BOOL, S_OK, 0},
        // Past 64 bits a text must not wrap round: 2^64 + 6 is no 6.
        {Variant::Text(u"18446744073709551622"), VT_I4, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"18446744073709551622"), VT_UI8, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"-18446744073709551622"), VT_I8, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"99999999999999999999999999999999999999999"), VT_I2, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"99999999999999999999x"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {Variant::Text(u"2147483647"), VT_I4, S_OK, 2147483647},
        {Variant::Text(u"-2147483648"), VT_INT, S_OK, -2147483648LL},
        {Variant::Text(u"2147483648"), VT_I4, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"4294967295"), VT_UI4, S_OK, 4294967295LL},
        {Variant::Text(u"4294967296"), VT_UI4, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"-32768"), VT_I2, S_OK, -32768},
        {Variant::Text(u"-32769"), VT_I2, DISP_E_OVERFLOW, 0},
        {Variant::Text(u"9223372036854775807"), VT_I8, S_OK, 9223372036854775807LL},
        {Variant::Text(u"9223372036854775808"), VT_I8, DISP_E_OVERFLOW, 0},
    };
    for (const auto& c : cases) {
        Variant out;
        EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.hr) << "to " << c.to;
        // A failed conversion must leave the output VT_EMPTY, with no partial value.
        if (c.hr != S_OK) {
            EXPECT_EQ(out.vt, VT_EMPTY);
            continue;
        }
        ASSERT_EQ(out.vt, c.to);
        // Reads the union member that matches the target type, and VT_INT shares lVal with VT_I4.
        int64_t got = c.to == VT_I2 ? out.iVal : c.to == VT_BOOL ? out.boolVal : c.to == VT_UI4 ? int64_t(out.ulVal)
                    : c.to == VT_I8 ? out.llVal : out.lVal;
        EXPECT_EQ(got, c.value);
    }
}

TEST(VariantTest, WideUnsignedValuesKeepEveryDigit) {
    Variant top = Variant::Text(u"18446744073709551615"), out, text;
    ASSERT_EQ(VariantChangeType(&out, &top, 0, VT_UI8), S_OK);
    EXPECT_EQ(out.ullVal, 18446744073709551615ULL);
    // Converting back to text keeps all 20 digits of 2^64-1.
    ASSERT_EQ(VariantChangeType(&text, &out, 0, VT_BSTR), S_OK);
    EXPECT_EQ(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal)), u"18446744073709551615");
    // The value is above INT64_MAX, so it overflows as a signed 64-bit number.
    EXPECT_EQ(VariantChangeType(&text, &out, 0, VT_I8), DISP_E_OVERFLOW);
}

TEST(VariantTest, EmptyIsTheEmptyText) {
    Variant empty, text;
    // VT_EMPTY becomes a non-null BSTR of length 0, not a null pointer.
    ASSERT_EQ(VariantChangeType(&text, &empty, 0, VT_BSTR), S_OK);
    ASSERT_EQ(text.vt, VT_BSTR);
    ASSERT_NE(text.bstrVal, nullptr);
    EXPECT_EQ(SysStringLen(text.bstrVal), 0u);
}

// Every type taken by value is taken by reference too, read through the reference and never owned.
TEST(VariantTest, ByReferenceSourcesConvertAsTheirValues) {
    int8_t i1 = -5;
    uint8_t ui1 = 250;
    int16_t i2 = -300;
    uint16_t ui2 = 60000;
    int32_t i4 = -70000;
    uint32_t ui4 = 3000000000u;
    int64_t i8 = -5000000000LL;
    uint64_t ui8 = 6000000000ULL;
    double r8 = 2.5;  // banker's rounding: 2
    VARIANT_BOOL boolean = VARIANT_TRUE;
    Bstr textValue(u"123");
    BSTR text = textValue.Get();
    Variant inner = Variant::I2(9);
    int32_t error = 77;
    struct Case {
        VARTYPE vt;
        void* p;
        VARTYPE to;
        HRESULT hr;
        std::u16string shown;
    };
    // VT_INT and VT_UINT read the same 32-bit storage as VT_I4 and VT_UI4. -300 does not fit in
    // VT_UI1. A null reference pointer gives E_INVALIDARG, and VT_BYREF with VT_EMPTY gives
    // DISP_E_BADVARTYPE.
    const Case cases[] = {
        {VT_I1, &i1, VT_BSTR, S_OK, u"-5"},
        {VT_UI1, &ui1, VT_BSTR, S_OK, u"250"},
        {VT_I2, &i2, VT_BSTR, S_OK, u"-300"},
        {VT_UI2, &ui2, VT_BSTR, S_OK, u"60000"},
        {VT_I4, &i4, VT_BSTR, S_OK, u"-70000"},
        {VT_INT, &i4, VT_BSTR, S_OK, u"-70000"},
        {VT_UI4, &ui4, VT_BSTR, S_OK, u"3000000000"},
        {VT_UINT, &ui4, VT_BSTR, S_OK, u"3000000000"},
        {VT_I8, &i8, VT_BSTR, S_OK, u"-5000000000"},
        {VT_UI8, &ui8, VT_BSTR, S_OK, u"6000000000"},
        {VT_R8, &r8, VT_I4, S_OK, u"2"},
        {VT_BOOL, &boolean, VT_I2, S_OK, u"-1"},
        {VT_ERROR, &error, VT_I4, S_OK, u"77"},
        {VT_BSTR, &text, VT_I4, S_OK, u"123"},
        {VT_BSTR, &text, VT_BSTR, S_OK, u"123"},
        {VT_VARIANT, &inner, VT_I4, S_OK, u"9"},
        {VT_I2, &i2, VT_UI1, DISP_E_OVERFLOW, u""},
        {VT_I4, nullptr, VT_I4, E_INVALIDARG, u""},
        {VT_EMPTY, &i4, VT_I4, DISP_E_BADVARTYPE, u""},
    };
    for (const auto& c : cases) {
        VARIANT ref;
        // A plain VARIANT that only points at the test's locals, so each referenced value stays
        // owned by its local.
        VariantInit(&ref);
        ref.vt = VARTYPE(VT_BYREF | c.vt);
        ref.byref = c.p;
        Variant out, shown;
        EXPECT_EQ(VariantChangeType(&out, &ref, 0, c.to), c.hr) << "type " << c.vt;
        if (c.hr != S_OK) continue;
        EXPECT_EQ(out.vt, c.to) << "type " << c.vt;
        // Every result is turned into text so that one expected string checks each target type.
        ASSERT_EQ(VariantChangeType(&shown, &out, 0, VT_BSTR), S_OK);
        EXPECT_EQ(std::u16string_view(shown.bstrVal, SysStringLen(shown.bstrVal)), c.shown) << "type " << c.vt;
        if (c.to == VT_BSTR) {
            EXPECT_NE(out.bstrVal, text);  // a copy, not the caller's text
        }
    }

    // In place: the target that held the reference now holds the value; the referenced text is untouched.
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &text;
    Variant target;
    // A struct copy of the VARIANT puts the reference into target without copying the referenced
    // BSTR. The in-place change then replaces the reference with a VT_I4 value.
    static_cast<VARIANT&>(target) = ref;
    ASSERT_EQ(VariantChangeType(&target, &target, 0, VT_I4), S_OK);
    EXPECT_EQ(target.lVal, 123);
    EXPECT_EQ(textValue.View(), u"123");

    // A reference to a variant that is itself a reference to a variant is refused.
    VARIANT outer;
    VariantInit(&outer);
    outer.vt = VT_BYREF | VT_VARIANT;
    outer.pvarVal = &ref;
    VARIANT twice;
    VariantInit(&twice);
    twice.vt = VT_BYREF | VT_VARIANT;
    twice.pvarVal = &outer;
    Variant out;
    // One step through a by-reference variant is followed even when the inner variant itself
    // refers to a BSTR, which yields 123.
    EXPECT_EQ(VariantChangeType(&out, &outer, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 123);
    EXPECT_EQ(VariantChangeType(&out, &twice, 0, VT_I4), DISP_E_BADVARTYPE);
}

TEST(VariantTest, NumbersBecomeDecimalTextInPlace) {
    Variant v = Variant::I4(-123);
    // Source and destination are the same variant, and -123 becomes the decimal text "-123".
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(std::u16string_view(v.bstrVal, SysStringLen(v.bstrVal)), u"-123");

    Variant nullText = Variant::NullText();
    Variant n;
    // The value made by Variant::NullText does not convert to VT_I4 and gives DISP_E_TYPEMISMATCH.
    EXPECT_EQ(VariantChangeType(&n, &nullText, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

TEST(VariantTest, CopyDuplicatesTextAndCountsInterfaces) {
    const char16_t raw[] = u"a\0b";
    Variant text;
    text.vt = VT_BSTR;
    // The BSTR is set directly with an embedded null. The copy gets its own allocation that keeps
    // all 3 characters.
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
        // This adds the reference that unk holds, making the count 2. Copying unk into second adds
        // one more, for 3, and both release at the end of the block, bringing it back to 1.
        object.AddRef();
        Variant second(unk);
        EXPECT_EQ(object.refs, 3u);
        Variant asText;
        // An interface pointer cannot become a number, and the failed conversion must not touch
        // the count.
        EXPECT_EQ(VariantChangeType(&asText, &unk, 0, VT_I4), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(object.refs, 1u);
}

}  // namespace
}  // namespace quorvine

namespace quorvine {
namespace {

TEST(VariantText, RealsAndDatesConvertToText) {
    struct Case {
        Variant value;
        const char16_t* text;
    };
    // VT_R8 prints up to 15 significant digits and VT_R4 up to 7. For dates, day 0 is 1899-12-30
    // and the fraction is the time of day, so .5 is noon. 36525.999999999 rounds up to the next
    // midnight instead of showing 23:59:59.
    const Case cases[] = {
        {Variant::R8(0.1), u"0.1"},
        {Variant::R8(1.0 / 3.0), u"0.333333333333333"},
        {Variant::R4(1.0f / 3.0f), u"0.3333333"},
        {Variant::R4(-2.5f), u"-2.5"},
        {Variant::Date(0.0), u"1899-12-30 00:00:00"},
        {Variant::Date(45000.5), u"2023-03-15 12:00:00"},
        {Variant::Date(2.25), u"1900-01-01 06:00:00"},
        {Variant::Date(-1.25), u"1899-12-29 06:00:00"},  // before the epoch the time still runs forward
        {Variant::Date(36525.999999999), u"2000-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        Variant text;
        ASSERT_EQ(VariantChangeType(&text, &c.value, 0, VT_BSTR), S_OK) << U16ToUtf8(c.text);
        EXPECT_EQ(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal)), c.text);
    }
    Variant far = Variant::Date(1e12), text;
    // 1e12 days is beyond the range a date can be written in, so the conversion overflows.
    EXPECT_EQ(VariantChangeType(&text, &far, 0, VT_BSTR), DISP_E_OVERFLOW);
    Variant copy;
    // Copying keeps the VT_R4 type and the exact float value.
    ASSERT_EQ(VariantCopy(&copy, &cases[2].value), S_OK);
    EXPECT_EQ(copy.vt, VT_R4);
    EXPECT_EQ(copy.fltVal, 1.0f / 3.0f);
}

}  // namespace
}  // namespace quorvine
