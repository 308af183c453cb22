// Registry references in monikers: the scan against a scripted value reader, and the real reader against the
// registry stand-in with the toolkit's root key from the fixtures' settings service.
#include "RegistryAwareMonikerSplitter.h"
#include "ToolkitFixtures.h"

#include "AnsiUnicode.h"
#include "platform/Registry.h"
#include "platform/System.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvine::test {
namespace {

std::string Utf8(const char16_t* text) { return U16ToUtf8(U16View(text)); }

// The message a split throws, or "" when it throws nothing.
template <class Split> std::string Thrown(Split&& split) {
    try {
        split();
    } catch (const MessageFailure& failure) {
        return failure.what();
    }
    return "";
}

// Stands in for the registry with a map from subkey and value name to text, and records each read
// in order. A missing entry returns empty text, which the splitter treats as nothing read. The
// lambda captures this, so the reader must outlive any splitter that uses it.
class ScriptedReader {
public:
    std::map<std::pair<std::u16string, std::u16string>, std::u16string> values;
    std::vector<std::string> reads;  // "subkey|name"
    RegistryValueReader Reader() {
        return [this](const std::u16string& subkey, const char16_t* name) {
            reads.push_back(U16ToUtf8(subkey) + "|" + Utf8(name));
            auto found = values.find({subkey, name});
            return found == values.end() ? std::u16string() : found->second;
        };
    }
};

TEST(RegistryAwareSplitScan, ReferencesExpandInPlaceWithOneSlashAtAJoin) {
    ScriptedReader registry;
    // Entries are keyed the way the splitter asks for them: slashes become backslashes, the subkey
    // ends in a backslash, and the last segment is the value name.
    registry.values[{u"SOFTWARE\\Acme\\Paths\\", u"Root"}] = u"C:/data/";
    registry.values[{u"A\\", u"One"}] = u"x";
    registry.values[{u"A\\", u"Two"}] = u"y";
    registry.values[{u"\\A\\", u"Lead"}] = u"L";
    registry.values[{u"SOFTWARE\\Acme\\Paths\\", u"Back"}] = u"C:\\data\\";
    ULQRegistryAwareMonikerSplitter splitter(registry.Reader());

    ASSERT_TRUE(splitter.split(u"file:{:SOFTWARE/Acme/Paths/Root:}/img/a.jpg", true));
    // One reference leads to exactly one read.
    EXPECT_EQ(registry.reads, (std::vector<std::string>{"SOFTWARE\\Acme\\Paths\\|Root"}));
    // The value ends in '/' and the moniker continues with '/', but only one slash remains at the
    // join.
    EXPECT_EQ(Utf8(splitter.Compose(0x1F)), "file:C:/data/img/a.jpg");
    EXPECT_EQ(Utf8(splitter.Compose(ULQMonikerSplitter::FileName)), "a.jpg");
    EXPECT_EQ(Utf8(splitter.component(0)), "file");
    EXPECT_EQ(splitter.prefixindex(), 1);
    // The expanded text is split like any other, so the drive letter "C" from the value becomes
    // the component at prefixindex.
    EXPECT_EQ(Utf8(splitter.component(splitter.prefixindex())), "C");

    struct Case {
        const char16_t* moniker;
        const char* composed;
    };
    // A leading separator keeps its backslash, so "/A/Lead" is read from subkey "\A\".
    const Case cases[] = {
        {u"p:/{:A/One:}{:A\\Two:}/f.jpg", "p:/xy/f.jpg"},            // side by side
        {u"p:/{:/A/Lead:}/f.jpg", "p:/L/f.jpg"},                     // a leading separator keeps its backslash
        {u"p:/{:A/Nope:}/f.jpg", "p:/f.jpg"},                        // nothing read: the rest stays
        {u"file:{:SOFTWARE/Acme/Paths/Back:}\\x.jpg", "file:C:/data//x.jpg"},  // backslashes both stay
        {u"p:/a/{:A/One", "p:/a/{:A/One"},                           // no end: literal text, once
        {u"p:/{:A/Onex}/f.jpg", "p:/x/f.jpg"},                       // "}" alone: the key loses its last character
        {u"p:/plain/f.jpg", "p:/plain/f.jpg"},
    };
    for (const Case& c : cases) {
        // The same splitter is reused across cases, and each split replaces the previous result.
        ASSERT_TRUE(splitter.split(c.moniker, true)) << Utf8(c.moniker);
        EXPECT_EQ(Utf8(splitter.Compose(0x1F)), c.composed) << Utf8(c.moniker);
    }
}

TEST(RegistryAwareSplitScan, MalformedKeysThrowTheirMessages) {
    ScriptedReader registry;
    ULQRegistryAwareMonikerSplitter splitter(registry.Reader());
    // The key text "A/" plus 253 k's is 255 characters and passes. One more character throws "Key
    // too big".
    const std::u16string longest(255, u'k');
    const std::u16string tooLong(256, u'k');
    struct Case {
        std::u16string moniker;
        const char* message;
    };
    // A "<" in the key and a leading doubled separator are invalid. A trailing "/" leaves an empty
    // value name, which fails the filename check instead.
    const Case cases[] = {
        {u"p:/{::}/f.jpg", "ULQRegistryAwareMonikerSplitter::split: Key empty"},
        {u"p:/{:A/" + longest.substr(2) + u":}/f.jpg", ""},
        {u"p:/{:A/" + tooLong.substr(2) + u":}/f.jpg", "ULQRegistryAwareMonikerSplitter::split: Key too big"},
        {u"p:/{:a<b:}/f.jpg", "ULQRegistryAwareMonikerSplitter::split: Invalid key"},
        {u"p:/{://a/b:}/f.jpg", "ULQRegistryAwareMonikerSplitter::split: Invalid key"},
        {u"p:/{:a/b/:}/f.jpg", "ULQStringSplitterBase: pfilename without filename"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thrown([&] { splitter.split(c.moniker.c_str(), true); }), c.message) << U16ToUtf8(c.moniker);
    // Only the 255-character case reaches the reader, so every malformed key is rejected before
    // any read.
    EXPECT_EQ(registry.reads.size(), 1u) << "only the well-formed key is read";
    EXPECT_EQ(registry.reads[0], "A\\|" + std::string(253, 'k'));

    // A failed split leaves nothing in the way of the next one.
    ASSERT_TRUE(splitter.split(u"p:/ok.jpg", true));
    EXPECT_EQ(Utf8(splitter.Compose(0x1F)), "p:/ok.jpg");
}

class RegistryAwareSplitTest : public ::testing::Test {
protected:
    // Stores a REG_SZ, a REG_EXPAND_SZ and a REG_DWORD under the same key, plus one value under
    // the toolkit path that the root-key test reads.
    void SetUp() override {
        RegistryReset();
        ResetWindowsNTStateForTests();
        Set(u"SOFTWARE\\Acme\\Paths", u"Root", REG_SZ, u"C:/data/");
        Set(u"SOFTWARE\\Acme\\Paths", u"Expand", REG_EXPAND_SZ, u"C:/x/");
        Set(u"SOFTWARE\\ULQ\\QuorvineTest\\1.0\\Morvel Toolkit", u"Images", REG_SZ, u"D:/img");
        HKEY key = Create(u"SOFTWARE\\Acme\\Paths");
        const uint32_t number = 7;
        RegSetValueExW(key, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
        RegCloseKey(key);
    }
    void TearDown() override {
        SetWideCallsStubbed(false);
        ResetWindowsNTStateForTests();
        EXPECT_EQ(RegistryOpenHandles(), 0);
        RegistryReset();
    }
    static HKEY Create(const char16_t* path) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        return key;
    }
    // Writes UTF-16 text as raw bytes, optionally with its terminator. The size is the number of
    // code units times 2.
    static void Set(const char16_t* path, const char16_t* name, DWORD type, std::u16string_view text, bool terminated = true) {
        HKEY key = Create(path);
        std::u16string bytes(text);
        if (terminated) bytes.push_back(0);
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size() * 2));
        RegCloseKey(key);
    }
    static std::string Expanded(const char16_t* moniker) {
        ULQRegistryAwareMonikerSplitter splitter;
        if (!splitter.split(moniker, true)) return "(no split)";
        return Utf8(splitter.Compose(0x1F));
    }
    ToolkitClasses classes;
};

TEST_F(RegistryAwareSplitTest, ReadsRegSzValuesUnderTheMachineKeyOnEitherPath) {
    // Runs once through the wide calls and once with them stubbed, so the 8-bit path is taken as
    // well.
    for (bool stubbed : {false, true}) {
        SCOPED_TRACE(stubbed ? "8-bit calls" : "wide calls");
        ResetWindowsNTStateForTests();
        SetWideCallsStubbed(stubbed);
        EXPECT_EQ(Expanded(u"file:{:SOFTWARE/Acme/Paths/Root:}/img/a.jpg"), "file:C:/data/img/a.jpg");
        // A missing value, a missing key, a REG_DWORD and a REG_EXPAND_SZ all read as nothing. The
        // reference vanishes, and the rest of the moniker, including its filename, stays.
        for (const char16_t* unread : {u"file:{:SOFTWARE/Acme/Paths/Nope:}/x.jpg", u"file:{:SOFTWARE/Acme/Nokey/Root:}/x.jpg",
                                       u"file:{:SOFTWARE/Acme/Paths/Number:}/x.jpg",
                                       u"file:{:SOFTWARE/Acme/Paths/Expand:}/x.jpg"}) {
            ULQRegistryAwareMonikerSplitter splitter;
            ASSERT_TRUE(splitter.split(unread, true));
            EXPECT_EQ(Utf8(splitter.Compose(0x1F)), "file:/x.jpg") << Utf8(unread);
            EXPECT_EQ(Utf8(splitter.pfilename()), "x.jpg");
        }
    }
}

TEST_F(RegistryAwareSplitTest, AOneNameKeyIsReadFromTheToolkitRootKeyThroughAFreshObjectTable) {
    // A key with no separator is a value name under the root key from the settings service.
    // "%APP%" in that path must expand to the "QuorvineTest" key set up above.
    EXPECT_EQ(Expanded(u"file:{:Images:}/a.jpg"), "file:D:/img/a.jpg");
    EXPECT_EQ(FixtureLog::Count("ObjectTable.GetObject(SettingsService)"), 1);
    EXPECT_EQ(FixtureLog::Count("SettingsService.ExpandPath(SOFTWARE\\ULQ\\%APP%\\1.0\\Morvel Toolkit)"), 1);
    EXPECT_EQ(FixtureLog::Count("ObjectTable.ReleaseObject(SettingsService)"), 1);
    EXPECT_TRUE(ObjectTableFixture::Alive().empty()) << "the table is released after its one use";

    // Every use does it anew; a lone separator has no value name once the root key is had.
    FixtureLog::Clear();
    // Two references mean two ExpandPath calls, so the root key is not kept between uses.
    EXPECT_EQ(Expanded(u"p:/{:Images:}{:Images:}/a.jpg"), "p:/D:/imgD:/img/a.jpg");
    EXPECT_EQ(FixtureLog::Count("SettingsService.ExpandPath"), 2);
    FixtureLog::Clear();
    ULQRegistryAwareMonikerSplitter splitter;
    EXPECT_EQ(Thrown([&] { splitter.split(u"p:/{:/:}/a.jpg", true); }), "ULQStringSplitterBase: pfilename without filename");
    // One ExpandPath call shows that the root key is fetched before the missing value name is
    // rejected.
    EXPECT_EQ(FixtureLog::Count("SettingsService.ExpandPath"), 1);

    // A root key that cannot be had ends the split with that failure's code.
    FixtureLog::FailOnce("SettingsService.ExpandPath", E_ACCESSDENIED);
    // CatchAtEdge turns the thrown failure into its code, and the object table is still released
    // afterwards.
    EXPECT_EQ(CatchAtEdge([&] { splitter.split(u"p:/{:Images:}/a.jpg", true); return S_OK; }), E_ACCESSDENIED);
    EXPECT_TRUE(ObjectTableFixture::Alive().empty());
}

TEST_F(RegistryAwareSplitTest, AValueFillingTheWholeBufferWithoutTerminatorCountsAsTooLarge) {
    // 256 units with no terminator fill the whole buffer and read as empty. 255 units plus a
    // terminator fit. A short unterminated value is still read.
    Set(u"SOFTWARE\\Acme\\Paths", u"Full", REG_SZ, std::u16string(256, u'a'), false);
    Set(u"SOFTWARE\\Acme\\Paths", u"Longest", REG_SZ, std::u16string(255, u'b'));
    Set(u"SOFTWARE\\Acme\\Paths", u"Short", REG_SZ, u"cd", false);
    EXPECT_EQ(ReadRegistryText(u"SOFTWARE\\Acme\\Paths\\", u"Full"), u"");
    EXPECT_EQ(ReadRegistryText(u"SOFTWARE\\Acme\\Paths\\", u"Longest"), std::u16string(255, u'b'));
    EXPECT_EQ(ReadRegistryText(u"SOFTWARE\\Acme\\Paths\\", u"Short"), u"cd");
    Set(u"SOFTWARE\\Acme\\Paths", u"TooLong", REG_SZ, std::u16string(300, u'e'));
    // A value longer than the buffer reads as empty instead of being cut short.
    EXPECT_EQ(ReadRegistryText(u"SOFTWARE\\Acme\\Paths\\", u"TooLong"), u"");
}

}  // namespace
}  // namespace quorvine::test
