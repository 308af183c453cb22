// The splitters, the moniker composer and the tokenizer, with the exact texts of their failures.
#include "StringUtilities.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quorvine {
namespace {

// Turns a null-terminated UTF-16 text into UTF-8 so gtest can print and compare it.
std::string Utf8(const char16_t* text) { return U16ToUtf8(U16View(text)); }

// The message a call fails with, or "" when it does not fail.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const MessageFailure& failure) {
        return failure.what();
    }
    return "";
}

// count() throws until the splitter has been set up, as the failure test shows, so this is called
// after split.
std::vector<std::string> Components(ULQStringSplitter& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.count(); ++i) out.push_back(Utf8(s.component(i)));
    return out;
}

TEST(StringSplitterTest, SplitsAtTheSeparator) {
    struct Case {
        const char16_t* text;
        bool result;
        std::vector<std::string> components;
        int leading, trailing;
        bool network, hasFileName, hasPath;
    };
    // Some rows worth tracing. "/a/b/" has 1 leading and 1 trailing separator, and no file name
    // because it ends in a separator. "//a" counts as network. "///a" counts only two leading
    // separators, so the third stays in the component "/a". "a//b" keeps the second slash in "/b".
    // "" and "//" fail while "/" succeeds with no components.
    const Case cases[] = {
        {u"a/b/c", true, {"a", "b", "c"}, 0, 0, false, true, true},
        {u"/a/b/", true, {"a", "b"}, 1, 1, false, false, true},
        {u"//a", true, {"a"}, 2, 0, true, true, false},
        {u"///a", true, {"/a"}, 2, 0, true, true, false},
        {u"a\\b", true, {"a", "b"}, 0, 0, false, true, true},
        {u"a//b", true, {"a", "/b"}, 0, 0, false, true, true},
        {u"", false, {}, 0, 0, false, false, false},
        {u"/", true, {}, 1, 0, false, false, false},
        {u"//", false, {}, 2, 0, true, false, false},
        {u"name", true, {"name"}, 0, 0, false, true, false},
        {u"dir/", true, {"dir"}, 0, 1, false, false, true},
    };
    // One splitter is reused for every case, so each split must clear what the previous case left.
    ULQStringSplitter s;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(s.split(c.text, u'/'), c.result);
        EXPECT_EQ(Components(s), c.components);
        EXPECT_EQ(s.nleading(), c.leading);
        EXPECT_EQ(s.trailingsep(), c.trailing);
        // A text is rooted exactly when it has at least one leading separator.
        EXPECT_EQ(s.isrooted(), c.leading > 0);
        EXPECT_EQ(s.isnetwork(), c.network);
        EXPECT_EQ(s.hasfilename(), c.hasFileName);
        EXPECT_EQ(s.haspath(), c.hasPath);
        if (c.hasFileName) {
            // The file name, when there is one, is the last component.
            EXPECT_EQ(Utf8(s.pfilename()), c.components.back());
        }
    }
}

// A backslash becomes '/' whatever separator is asked for. With '\\' as the separator, "x\\y" is
// therefore not split at all and yields one component, "x/y".
TEST(StringSplitterTest, BackslashesReadAsSlashWhateverTheSeparator) {
    ULQStringSplitter s;
    EXPECT_TRUE(s.split(u"a\\b@c", u'@'));
    EXPECT_EQ(Components(s), (std::vector<std::string>{"a/b", "c"}));
    EXPECT_TRUE(s.split(u"x\\y", u'\\'));
    EXPECT_EQ(Components(s), (std::vector<std::string>{"x/y"}));
}

TEST(StringSplitterTest, ManyComponentsGrowTheStartsAndAnotherSplitStartsAfresh) {
    std::u16string text;
    // Forty components, each followed by a separator, so the split ends with a trailing separator.
    for (int i = 0; i < 40; ++i) text += U16FromInt(i) + u"/";
    ULQStringSplitter s;
    ASSERT_TRUE(s.split(text.c_str(), u'/'));
    EXPECT_EQ(s.count(), 40);
    EXPECT_EQ(Utf8(s.component(39)), "39");
    EXPECT_EQ(s.trailingsep(), 1);
    // A second split replaces the component count and also the trailing-separator count.
    ASSERT_TRUE(s.split(u"one", u'/'));
    EXPECT_EQ(Components(s), std::vector<std::string>{"one"});
    EXPECT_EQ(s.trailingsep(), 0);
}

TEST(StringSplitterTest, FailuresCarryTheirMessages) {
    ULQStringSplitter s;
    // A fresh splitter has not been set up, so count, component and splitnext all throw "not
    // valid". A null text is rejected by both setup and split.
    EXPECT_EQ(MessageOf([&] { s.count(); }), "ULQStringSplitterBase: not valid");
    EXPECT_EQ(MessageOf([&] { s.component(0); }), "ULQStringSplitterBase: not valid");
    EXPECT_EQ(MessageOf([&] { s.splitnext(u'/'); }), "ULQStringSplitterBase: not valid");
    EXPECT_EQ(MessageOf([&] { s.setup(nullptr); }), "ULQStringSplitterBase: setup NULL");
    EXPECT_EQ(MessageOf([&] { s.split(nullptr, u'/'); }), "ULQStringSplitterBase: setup NULL");
    ASSERT_TRUE(s.split(u"/a/", u'/'));
    // "/a/" ends in a separator, so it has no file name. Its one component makes -1 and 1 bad
    // indexes while 0 is fine.
    EXPECT_EQ(MessageOf([&] { s.pfilename(); }), "ULQStringSplitterBase: pfilename without filename");
    EXPECT_EQ(MessageOf([&] { s.component(-1); }), "ULQStringSplitterBase: bad index");
    EXPECT_EQ(MessageOf([&] { s.component(1); }), "ULQStringSplitterBase: bad index");
    EXPECT_EQ(MessageOf([&] { s.component(0); }), "");
    // A null text leaves the last split in place.
    EXPECT_EQ(MessageOf([&] { s.setup(nullptr); }), "ULQStringSplitterBase: setup NULL");
    EXPECT_EQ(Utf8(s.component(0)), "a");
}

TEST(MonikerSplitterTest, SplitsMachinePrefixKeyAndPathAndComposesThemAgain) {
    ULQMonikerSplitter m;
    // Passing true reads "mach" as the machine part, which makes it component 0. The prefix and
    // key are then found through their own indexes.
    ASSERT_TRUE(m.split(u"mach:pfx<key>:/dir/file.txt", true));
    EXPECT_EQ(Utf8(m.component(0)), "mach");
    ASSERT_NE(m.prefixindex(), -1);
    ASSERT_NE(m.keyindex(), -1);
    EXPECT_EQ(Utf8(m.component(m.prefixindex())), "pfx");
    EXPECT_EQ(Utf8(m.component(m.keyindex())), "key");
    EXPECT_EQ(m.nleading(), 1);
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(Utf8(m.path().component(0)), "dir");
    EXPECT_EQ(Utf8(m.pfilename()), "file.txt");

    // The flag-to-text pairs are expected outputs. 0x1F gives the whole moniker back. 0x10 gives
    // only the file name, with or without 0x1000. 0x1008 gives the directories with backslashes at
    // both ends. 0x1 gives only the machine part with its colon.
    const std::pair<int, const char*> composed[] = {
        {0x1F, "mach:pfx<key>:/dir/file.txt"},
        {0x10, "file.txt"},
        {0x1010, "file.txt"},
        {0x1008, "\\dir\\"},
        {0x1, "mach:"},
        {0x6, "pfx<key>:"},
        {0x4, "<key>:"},
        {0x2, "pfx:"},  // a prefix gets its ":" without the key part
        {0x0, ""},
    };
    for (auto& [flags, text] : composed) EXPECT_EQ(Utf8(m.Compose(flags)), text) << flags;
}

TEST(MonikerSplitterTest, FormsWithoutMachineKeyOrPrefix) {
    struct Case {
        const char16_t* text;
        bool withMachine;
        bool result;
        const char* prefix;  // null: none
        const char* key;
        const char* all;     // Compose(0x1F), when the split succeeds
    };
    // "c:\\dir\\f.txt" reads "c" as a prefix and composes with slashes. In "m:x\\<y>:z", the
    // backslash has already become '/' when the prefix "x/" is taken. An unclosed key, a key with
    // no ':' after it, or a requested machine part with no colon all make split fail.
    const Case cases[] = {
        {u"pfx:/a/b", false, true, "pfx", nullptr, "pfx:/a/b"},
        {u"<k>:a/b", false, true, nullptr, "k", "<k>:a/b"},
        {u"/a/b", false, true, nullptr, nullptr, "/a/b"},
        {u"c:\\dir\\f.txt", false, true, "c", nullptr, "c:/dir/f.txt"},
        {u"m:x\\<y>:z", true, true, "x/", nullptr, nullptr},
        {u"pfx<key/x", false, false, nullptr, nullptr, nullptr},
        {u"pfx<key>/x", false, false, nullptr, nullptr, nullptr},
        {u"nomachine", true, false, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        ULQMonikerSplitter m;
        ASSERT_EQ(m.split(c.text, c.withMachine), c.result);
        if (!c.result) continue;
        if (c.prefix) {
            ASSERT_NE(m.prefixindex(), -1);
            EXPECT_EQ(Utf8(m.component(m.prefixindex())), c.prefix);
        } else {
            EXPECT_EQ(m.prefixindex(), -1);
        }
        if (c.key) {
            EXPECT_EQ(Utf8(m.component(m.keyindex())), c.key);
        }
        if (c.all) {
            EXPECT_EQ(Utf8(m.Compose(0x1F)), c.all);
        }
    }
}

TEST(MonikerSplitterTest, ExcludeListLeavesOutDirectoriesInOrder) {
    ULQMonikerSplitter m;
    ASSERT_TRUE(m.split(u"//srv/a/b/c/f", false));
    // The exclude list ends at -1 and holds directory indexes. Skipping 0 and 2 of srv, a, b, c
    // leaves a and c.
    const int skipFirstAndThird[] = {0, 2, -1};
    EXPECT_EQ(Utf8(m.Compose(0x18, skipFirstAndThird)), "//a/c/f");
    const int none[] = {-1};
    // With an empty exclude list every directory is kept, and 0x1008 writes the leading pair of
    // separators as backslashes too.
    EXPECT_EQ(Utf8(m.Compose(0x1008, none)), "\\\\srv\\a\\b\\c\\");
    // Without a file name every component is a directory.
    ASSERT_TRUE(m.split(u"a/b/", false));
    EXPECT_EQ(Utf8(m.Compose(0x18)), "a/b/");
}

TEST(MonikerSplitterTest, ComposeFailures) {
    ULQMonikerSplitter m;
    EXPECT_EQ(MessageOf([&] { m.Compose(0x10); }), "ULQStringSplitterBase: not valid");
    ASSERT_TRUE(m.split(u"a/b", false));
    // A null exclude list is rejected, which is not the same as leaving the argument out.
    EXPECT_EQ(MessageOf([&] { m.Compose(0x10, nullptr); }), "ULQMonikerSplitter: NULL exclude list");
    EXPECT_EQ(MessageOf([&] { m.split(nullptr, false); }), "ULQStringSplitterBase: setup NULL");
}

TEST(StrTokTest, TokensOmitEmptyStretchesAndOutOfRangeIsNull) {
    // Runs of delimiters yield no empty tokens, so ",,a,,b," has two tokens.
    CULQStrTok t(u",,a,,b,", u",");
    ASSERT_EQ(t.TokenCount(), 2);
    EXPECT_EQ(Utf8(t.GetToken(0)), "a");
    EXPECT_EQ(Utf8(t.GetToken(1)), "b");
    // An index out of range returns nullptr rather than throwing.
    EXPECT_EQ(t.GetToken(-1), nullptr);
    EXPECT_EQ(t.GetToken(2), nullptr);

    // Null arguments leave the tokens as they were; a new text replaces them.
    t.Tokenize(nullptr, u",");
    t.Tokenize(u"x", nullptr);
    EXPECT_EQ(t.TokenCount(), 2);
    // Every character of the delimiter text separates tokens, so both ';' and ',' split "1;2,3".
    t.Tokenize(u"1;2,3", u";,");
    EXPECT_EQ(t.TokenCount(), 3);
    EXPECT_EQ(Utf8(t.GetToken(2)), "3");
    t.Clear();
    EXPECT_EQ(t.TokenCount(), 0);
    EXPECT_EQ(t.GetToken(0), nullptr);

    // A null text in the constructor gives zero tokens.
    CULQStrTok none(nullptr, u",");
    EXPECT_EQ(none.TokenCount(), 0);
}

TEST(AutoGrowArrayTest, GrowsByDoublingFillsAndShrinks) {
    AutoGrowArray a;
    // Capacity starts at 5, and highest is -1 while nothing has been written.
    EXPECT_EQ(a.capacity(), 5);
    EXPECT_EQ(a.highest(), -1);
    // Writing index 12 doubles the capacity from 5 to 10 and then to 20, the first doubling that
    // holds index 12.
    a.at(12) = 7;
    EXPECT_EQ(a.capacity(), 20);
    EXPECT_EQ(a.highest(), 12);
    // Reading an index does not raise highest.
    EXPECT_EQ(a.at(3), -1) << "never written: the fill value";
    EXPECT_EQ(a.highest(), 12);
    // growto must be asked for more than the current capacity, so 20 at capacity 20 throws.
    EXPECT_EQ(MessageOf([&] { a.growto(20); }), "AutoGrowArray::growto: newsize <= sz");
    // shrink sets the capacity to the value given. Going down to 10 cuts highest to 9, and going
    // up to 30 adds slots that read -1.
    a.shrink(10);
    EXPECT_EQ(a.capacity(), 10);
    EXPECT_EQ(a.highest(), 9);
    a.shrink(30);
    EXPECT_EQ(a.capacity(), 30);
    EXPECT_EQ(a.at(25), -1);
    EXPECT_NE(MessageOf([&] { a.at(-1); }), "");
}

}  // namespace
}  // namespace quorvine
