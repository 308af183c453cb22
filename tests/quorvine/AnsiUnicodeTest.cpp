// The wide-text wrappers on a system whose wide calls work and on one where they are stubs.
#include "AnsiUnicode.h"

#include "platform/System.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quorvine {
namespace {

// Each test starts from an empty registry and an unset NT answer. The fixture then stores four
// values under one key: two REG_SZ, one REG_EXPAND_SZ and one REG_DWORD.
class AnsiUnicodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryReset();
        // Clears the cached IsWindowsNT answer so each test decides it afresh.
        ResetWindowsNTStateForTests();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Acme", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr), ERROR_SUCCESS);
        SetWide(key, u"Greeting", REG_SZ, u"Hello");
        SetWide(key, u"Expand", REG_EXPAND_SZ, u"%X%");
        SetWide(key, u"Caf\u00E9", REG_SZ, u"Caf\u00E9 \u20AC");
        const uint32_t number = 0x12345678;
        RegSetValueExW(key, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
        RegCloseKey(key);
    }
    void TearDown() override {
        // Stubbing is turned off before the reset so the next test starts with working wide calls.
        SetWideCallsStubbed(false);
        ResetWindowsNTStateForTests();
        // Every handle a test opens must be closed by the time it ends.
        EXPECT_EQ(RegistryOpenHandles(), 0);
        RegistryReset();
    }
    static void SetWide(HKEY key, const char16_t* name, DWORD type, std::u16string_view text) {
        std::u16string terminated(text);
        terminated.push_back(0);
        // A 16-bit terminator is appended and the size is given in bytes, two per character, so
        // "Hello" is stored as 12 bytes.
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(terminated.data()), DWORD(terminated.size() * 2));
    }
    static HKEY Open() {
        HKEY key = nullptr;
        // Opens through the AW wrapper under test, with query access only.
        EXPECT_EQ(RegOpenKeyExAW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Acme", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
        return key;
    }
};

TEST_F(AnsiUnicodeTest, WithStubbedWideCallsTheRegistryIsReadThroughThe8BitCallsAndDecidedOnce) {
    SetWideCallsStubbed(true);
    const int versionCallsBefore = GetVersionExCalls();
    HKEY key = Open();
    ASSERT_NE(key, nullptr);

    char16_t text[32];
    DWORD type = 0, size = sizeof text;
    ASSERT_EQ(RegQueryValueExAW(key, u"Greeting", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // The value is read as 8-bit text, 6 bytes with its terminator, and the size is doubled to 12
    // for the wide form.
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(std::u16string(text), u"Hello");

    size = 0;
    ASSERT_EQ(RegQueryValueExAW(key, u"Greeting", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 12u) << "a size query answers twice the 8-bit size";

    uint32_t number = 0;
    size = sizeof number;
    ASSERT_EQ(RegQueryValueExAW(key, u"Number", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(number, 0x12345678u);

    char bytes[16] = {};
    size = sizeof bytes;
    ASSERT_EQ(RegQueryValueExAW(key, u"Expand", nullptr, &type, reinterpret_cast<BYTE*>(bytes), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    // REG_EXPAND_SZ is not widened: 4 bytes, "%X%" and its terminator, with the size left
    // undoubled.
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(bytes, "%X%", 4), 0) << "handed back as 8-bit text with its terminator";

    // Names and texts outside ASCII go through the ANSI code page both ways.
    size = sizeof text;
    ASSERT_EQ(RegQueryValueExAW(key, u"Caf\u00E9", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), u"Caf\u00E9 \u20AC");
    // Six characters plus a terminator make 7 wide characters, so 14 bytes.
    EXPECT_EQ(size, 14u);

    EXPECT_EQ(RegQueryValueExAW(key, u"Missing", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), LONG(ERROR_FILE_NOT_FOUND));
    RegCloseKey(key);
    // Only one version query is made in the whole test, so the IsWindowsNT answer is kept after
    // its first use.
    EXPECT_EQ(GetVersionExCalls() - versionCallsBefore, 1);
    EXPECT_FALSE(IsWindowsNT());
}

TEST_F(AnsiUnicodeTest, AWideFormThatDoesNotFitAnswersMoreDataAndAValueWithoutTerminatorIsNeverOverread) {
    SetWideCallsStubbed(true);
    HKEY key = Open();
    // "Hello" takes 6 bytes in 8 bits but 12 in wide characters.
    char16_t text[8];
    std::fill(std::begin(text), std::end(text), u'#');
    DWORD type = 0, size = 8;
    // An 8-byte buffer holds 4 wide characters, too few for "Hello" and its terminator, so the
    // call answers ERROR_MORE_DATA with the 12 bytes needed.
    EXPECT_EQ(RegQueryValueExAW(key, u"Greeting", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), LONG(ERROR_MORE_DATA));
    EXPECT_EQ(size, 12u);
    size = 4;
    // A 4-byte buffer cannot even hold the 6 bytes of 8-bit text, yet the answer is still the wide
    // size, 12.
    EXPECT_EQ(RegQueryValueExAW(key, u"Greeting", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), LONG(ERROR_MORE_DATA));
    EXPECT_EQ(size, 12u);

    // Stored without a terminator: the result is the value's bytes, terminated here.
    HKEY write = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Acme", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &write, nullptr), ERROR_SUCCESS);
    // Stored as 3 bytes with no terminator, through the 8-bit call.
    ASSERT_EQ(RegSetValueExA(write, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
    RegCloseKey(write);
    size = sizeof text;
    ASSERT_EQ(RegQueryValueExAW(key, u"Bare", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), u"abc");
    // The three characters plus the terminator the wrapper adds make 4 wide characters, 8 bytes.
    EXPECT_EQ(size, 8u);
    RegCloseKey(key);
}

TEST_F(AnsiUnicodeTest, WhereTheWideCallsWorkTheyAreUsedAndTheQuestionIsAskedOnce) {
    EXPECT_TRUE(IsWindowsNT());
    const int calls = GetVersionExCalls();
    EXPECT_TRUE(IsWindowsNT());
    // The second call does not query the version again.
    EXPECT_EQ(GetVersionExCalls(), calls) << "decided once";

    HKEY key = Open();
    char16_t text[3];
    DWORD size = sizeof text;
    // A 6-byte buffer holds 3 wide characters; the working wide call answers ERROR_MORE_DATA and
    // the 12 bytes needed.
    EXPECT_EQ(RegQueryValueExAW(key, u"Greeting", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), LONG(ERROR_MORE_DATA));
    EXPECT_EQ(size, 12u);
    RegCloseKey(key);
}

TEST_F(AnsiUnicodeTest, DrawTextFallsBackTo8BitOnlyWhenTheWideCallIsAStub) {
    HDC dc = CreateRecordingDC();
    RECT bounds{0, 0, 100, 20};
    EXPECT_EQ(DrawTextAW(dc, u"Quorvine(List)", -1, &bounds, DT_SINGLELINE | DT_VCENTER), 16);
    ASSERT_EQ(DcOps(dc).size(), 1u);
    // With working wide calls a single wide op is recorded.
    EXPECT_EQ(DcOps(dc)[0].textCall, DcOp::DrawTextWide);
    EXPECT_EQ(DcOps(dc)[0].text, u"Quorvine(List)");

    SetWideCallsStubbed(true);
    EXPECT_EQ(DrawTextAW(dc, u"Quorvine(Combo)", -1, &bounds, DT_SINGLELINE | DT_VCENTER), 16);
    // A count of 4 carries over to the narrow op, which gets only the first four characters.
    EXPECT_EQ(DrawTextAW(dc, u"Caf\u00E9!", 4, &bounds, 0), 16);
    ASSERT_EQ(DcOps(dc).size(), 3u) << "the failed wide call draws nothing";
    const DcOp& whole = DcOps(dc)[1];
    EXPECT_EQ(whole.textCall, DcOp::DrawTextNarrow);
    EXPECT_EQ(whole.count, -1);
    EXPECT_EQ(whole.narrowText, "Quorvine(Combo)");
    EXPECT_EQ(whole.format, DT_SINGLELINE | DT_VCENTER);
    const DcOp& counted = DcOps(dc)[2];
    EXPECT_EQ(counted.count, 4);
    EXPECT_EQ(counted.narrowText, "Caf\xE9");

    // A failure other than a stub is answered as it is.
    SetWideCallsStubbed(false);
    // Here the wide call fails without being a stub, so 0 is returned and no narrow op is added.
    EXPECT_EQ(DrawTextAW(dc, u"x", -1, nullptr, 0), 0);
    EXPECT_EQ(DcOps(dc).size(), 3u);
    DeleteDC(dc);
}

}  // namespace
}  // namespace quorvine
