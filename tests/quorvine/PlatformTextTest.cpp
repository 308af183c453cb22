// BSTR lengths, identifiers and the ANSI code page, as the control relies on them.
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvine {
namespace {

TEST(BstrTest, LengthsKeepEmbeddedNullsAndOddBytes) {
    const char16_t text[] = u"ab\0cd";
    // The length is passed explicitly, so the null at index 2 is kept as data. The string has 5
    // characters (10 bytes) plus a terminator at index 5.
    BSTR s = SysAllocStringLen(text, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 5u);
    EXPECT_EQ(SysStringByteLen(s), 10u);
    EXPECT_EQ(s[2], u'\0');
    EXPECT_EQ(s[5], u'\0');  // always terminated
    SysFreeString(s);

    // An odd byte length is kept exactly by SysStringByteLen, while SysStringLen rounds down to
    // whole characters: 3 bytes is 1 character.
    BSTR odd = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(odd), 3u);
    EXPECT_EQ(SysStringLen(odd), 1u);
    SysFreeString(odd);

    // A null source gives a null BSTR, and both the length call and the free accept null.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);

    // An empty source still allocates a real, non-null BSTR, unlike the null case above.
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    // SysReAllocString replaces the string through the pointer. Attach then hands that pointer to
    // the Bstr, so the test does not free it itself.
    EXPECT_TRUE(SysReAllocString(&empty, u"xyz"));
    Bstr owned;
    owned.Attach(empty);
    EXPECT_EQ(owned.View(), u"xyz");
}

TEST(GuidTest, RegistryFormBothWays) {
    const GUID g{0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};
    // Hex digits are written in uppercase inside braces, in groups of 8-4-4-4-12, with the first
    // two bytes of the byte array forming the fourth group.
    EXPECT_EQ(GuidToString(g), u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    // Parsing accepts lowercase hex and gives back the same GUID.
    EXPECT_EQ(GuidFromString(u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"), g);
    // Rejected inputs, in order: empty, no braces, a non-hex digit, an underscore in place of a
    // hyphen, and a missing closing brace.
    for (const char16_t* bad : {u"", u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}",
                                u"{0A1B2C3D-4E5F-6071-8293_A4B5C6D7E8F9}", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"})
        EXPECT_FALSE(GuidFromString(bad).has_value()) << U16ToUtf8(bad);
    CLSID out = g;
    // On a failed parse the output is zeroed, not left holding its previous value.
    EXPECT_EQ(CLSIDFromString(u"nonsense", &out), CO_E_CLASSSTRING);
    EXPECT_EQ(out, GUID_NULL);
}

TEST(AnsiTest, Windows1252BothWaysWithQuestionMarkForTheRest) {
    struct Case {
        std::u16string wide;
        std::string ansi;
    };
    // Each case must convert both ways, so every character used here has a byte of its own in the
    // code page.
    const Case cases[] = {
        {u"Plain", "Plain"},
        {u"\u20AC5 caf\u00E9", "\x80" "5 caf\xE9"},
        {u"\u201Cq\u201D \u2122", "\x93q\x94 \x99"},
        {u"\u0178\u00FF", "\x9F\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiFromU16(c.wide), c.ansi);
        EXPECT_EQ(U16FromAnsi(c.ansi), c.wide);
    }
    // Characters with no byte in the code page each become one '?', and the remaining text
    // continues unchanged.
    EXPECT_EQ(AnsiFromU16(u"\u4E2D\u0100x"), "??x");
}

TEST(AnsiTest, ConversionCallsCountTheTerminatorForMinusOne) {
    // A length of -1 reads the input to its terminator and counts that terminator: "abc" needs 4
    // bytes. With an explicit length of 3, no terminator is counted.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, nullptr, 0, nullptr, nullptr), 3);
    char out[4];
    // The 4 bytes needed do not fit in 3, so the call returns 0 and sets
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, out, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    BOOL usedDefault = 0;
    // 'a', the default '?' and the terminator make 3 bytes, and usedDefault reports that the
    // substitution happened.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u4E2D", -1, out, 4, nullptr, &usedDefault), 3);
    EXPECT_STREQ(out, "a?");
    EXPECT_TRUE(usedDefault);

    OLECHAR wide[4];
    // 0x80 becomes U+20AC, and the count of 3 covers two characters plus the terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80z", -1, wide, 4), 3);
    EXPECT_EQ(std::u16string(wide), u"\u20ACz");
}

// File names reach the layer as UTF-8; what is not UTF-8 shows as U+FFFD, one per byte.
TEST(Utf8Test, FileNamesDecodeAndEncodeBothWays) {
    // A lone lead byte such as "\xC3" with nothing after it becomes one U+FFFD.
    const std::pair<std::string, std::u16string> cases[] = {
        {"/opt/B\xC3\xBCro \xC5\x81\xC3\xB3" "d\xC5\xBA", u"/opt/B\u00FCro \u0141\u00F3d\u017A"},
        {"\xE2\x82\xAC \xF0\x9F\x93\xBB", u"\u20AC \U0001F4FB"},
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},        // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const auto& [utf8, text] : cases) {
        EXPECT_EQ(U16FromUtf8(utf8), text) << utf8;
        // The round trip is checked only where nothing was replaced, because U+FFFD cannot give
        // back the original bytes.
        if (text.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(U16ToUtf8(text), utf8);
        }
    }
}

TEST(U16TokTest, RunsOfSeparatorsCountAsOneAndTheStateCarriesOn) {
    struct Case {
        std::u16string text;
        const char16_t* separators;
        std::vector<std::u16string> tokens;
    };
    const Case cases[] = {
        {u",,a,,b,", u",", {u"a", u"b"}},
        {u"a;b,c", u";,", {u"a", u"b", u"c"}},
        {u"", u",", {}},
        {u",,,", u",", {}},
        {u"abc", u"", {u"abc"}},
        {u" x  y ", u" ", {u"x", u"y"}},
    };
    for (const Case& c : cases) {
        // U16Tok writes terminators into the text it cuts, so each case works on its own copy.
        std::u16string buffer = c.text;
        char16_t* state = nullptr;
        std::vector<std::u16string> tokens;
        // Only the first call passes the buffer. Later calls pass nullptr and continue from the
        // saved state.
        for (char16_t* t = U16Tok(buffer.data(), c.separators, &state); t; t = U16Tok(nullptr, c.separators, &state))
            tokens.emplace_back(t);
        EXPECT_EQ(tokens, c.tokens) << U16ToUtf8(c.text);
        // Once the text is used up, further calls keep returning nullptr instead of restarting.
        EXPECT_EQ(U16Tok(nullptr, c.separators, &state), nullptr) << "stays at the end";
    }
    // Two texts cut at the same time keep their own places.
    std::u16string a = u"1 2", b = u"x y";
    // Each text has its own state pointer, so interleaved calls on the two texts do not disturb
    // each other.
    char16_t *sa = nullptr, *sb = nullptr;
    EXPECT_EQ(U16View(U16Tok(a.data(), u" ", &sa)), u"1");
    EXPECT_EQ(U16View(U16Tok(b.data(), u" ", &sb)), u"x");
    EXPECT_EQ(U16View(U16Tok(nullptr, u" ", &sa)), u"2");
    EXPECT_EQ(U16View(U16Tok(nullptr, u" ", &sb)), u"y");
}

TEST(U16LeadingIntTest, BlanksSignDigitsAndClamping) {
    // Leading blanks, including tab, newline and carriage return, are skipped. An optional sign
    // comes next, then digits up to the first non-digit. No digits, a null pointer, or a blank
    // after the sign all give 0. Out-of-range values clamp to INT32_MAX or INT32_MIN instead of
    // wrapping.
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"42", 42},         {u"  \t-17x", -17},        {u"+8,9", 8},          {u"abc", 0},
        {u"", 0},            {nullptr, 0},              {u"- 5", 0},           {u"007", 7},
        {u"2147483647", INT32_MAX}, {u"2147483648", INT32_MAX}, {u"99999999999999999999", INT32_MAX},
        {u"-2147483648", INT32_MIN}, {u"-2147483649", INT32_MIN}, {u"\n\r 12 34", 12},
    };
    for (auto& [text, value] : cases) EXPECT_EQ(U16LeadingInt(text), value) << U16ToUtf8(U16View(text));
}

}  // namespace
}  // namespace quorvine
