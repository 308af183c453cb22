// The texts a catalog item carries into the control: its moniker, split with its registry references
// expanded (the registry's value is outside text too), its title and file name cut into a row, and a
// button's parameter words.
//
// Input: a flags byte (bit 0: split with a machine part), then the moniker, a 0 byte, and the texts the
// registry answers, in turn, one for each read (the last again when they run out), parted by 0xFF bytes;
// one character a byte, a 0 byte in an answer a null character.
#include "Check.h"

#include "ButtonHelper.h"
#include "ListRules.h"
#include "RegistryAwareMonikerSplitter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace quorvine;

namespace {

bool Has(const std::u16string& text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

// Everything a split hands back: a refusal (its message, or a raised result), the registry reads on the way,
// the result, the moniker's parts and indexes, the path's queries and components, and the compositions.
struct Split {
    enum Refusal { None, Message, Raised };
    Refusal refusal = None;
    std::string message;
    std::vector<std::pair<std::u16string, std::u16string>> reads;  // subkey, value name
    bool result = false;
    std::vector<std::u16string> parts;  // machine, prefix, key: those there are, in that order
    int prefixIndex = -1, keyIndex = -1;
    bool pathSplit = false;  // the path was reached, so its queries answer
    int count = 0, leading = 0, trailing = 0;
    bool rooted = false, network = false, hasFileName = false, hasPath = false;
    std::vector<std::u16string> components;
    std::u16string fileName, all, dirsAndName, prefixAndKey;

    bool operator==(const Split&) const = default;
};

constexpr int DirsAndNameBackslashed = ULQMonikerSplitter::Directories | ULQMonikerSplitter::FileName |
                                       ULQMonikerSplitter::Backslashes;
constexpr int PrefixAndKey = ULQMonikerSplitter::Prefix | ULQMonikerSplitter::Key;

// The registry's answer to the read of that number.
using Answers = std::vector<std::u16string>;
const std::u16string& Answer(const Answers& answers, std::size_t read) {
    return answers[std::min(read, answers.size() - 1)];
}

// What the registry-aware splitter hands back for one moniker, every query asked.
Split Observe(const std::u16string& moniker, bool withMachine, const Answers& answers) {
    Split seen;
    ULQRegistryAwareMonikerSplitter splitter([&](const std::u16string& subkey, const char16_t* valueName) {
        FUZZ_REQUIRE(valueName);
        seen.reads.emplace_back(subkey, valueName);
        return Answer(answers, seen.reads.size() - 1);
    });
    try {
        seen.result = splitter.split(moniker.c_str(), withMachine);
    } catch (const MessageFailure& failure) {
        seen.refusal = Split::Message;
        seen.message = failure.what();
        return seen;
    } catch (const RaisedResult& raised) {
        FUZZ_REQUIRE(Failed(raised.code));
        seen.refusal = Split::Raised;
        return seen;
    }
    seen.prefixIndex = splitter.prefixindex();
    seen.keyIndex = splitter.keyindex();
    for (int i = 0;; ++i) {
        try {
            seen.parts.emplace_back(splitter.component(i));
        } catch (const MessageFailure&) {  // past the last part
            break;
        }
    }
    try {
        seen.count = splitter.count();
        seen.pathSplit = true;
    } catch (const MessageFailure& failure) {  // a fresh splitter that never reached its path
        FUZZ_REQUIRE(std::string(failure.what()) == "ULQStringSplitterBase: not valid");
        return seen;
    }
    seen.leading = splitter.nleading();
    seen.trailing = splitter.trailingsep();
    seen.rooted = splitter.isrooted();
    seen.network = splitter.isnetwork();
    seen.hasFileName = splitter.hasfilename();
    seen.hasPath = splitter.haspath();
    for (int i = 0; i < seen.count; ++i) seen.components.emplace_back(splitter.path().component(i));
    if (seen.hasFileName) seen.fileName = splitter.pfilename();
    seen.all = splitter.Compose(0x1F);
    seen.dirsAndName = splitter.Compose(DirsAndNameBackslashed);
    seen.prefixAndKey = splitter.Compose(PrefixAndKey);
    return seen;
}

// The reference, written out.

// A path: up to two leading separators, then the names between separators until an empty one, where the
// rest is one last name; a separator closing the last name is a trailing one.
UNTRACED void PlainPath(const std::u16string& path, Split& split) {
    std::size_t at = 0;
    while (split.leading < 2 && at < path.size() && path[at] == u'/') ++split.leading, ++at;
    while (at < path.size()) {
        const std::size_t slash = path.find(u'/', at);
        if (slash == std::u16string::npos || slash == at) {
            split.components.push_back(path.substr(at));
            at = path.size();
            break;
        }
        split.components.push_back(path.substr(at, slash - at));
        at = slash + 1;
        if (at == path.size()) split.trailing = 1;
    }
    split.count = int(split.components.size());
    split.rooted = split.leading > 0;
    split.network = split.leading == 2;
    split.hasFileName = split.count > 0 && split.trailing == 0;
    split.hasPath = split.count >= (split.hasFileName ? 2 : 1);
    if (split.hasFileName) split.fileName = split.components.back();
}

UNTRACED std::u16string Slashed(std::u16string text) {
    std::replace(text.begin(), text.end(), u'\\', u'/');
    return text;
}

// A moniker, backslashes read as slashes: [machine ":"], then "<" key ">:", or prefix "<" key ">:" (the
// prefix is everything before the first "<"), or prefix ":", or nothing; then the path. Every part is
// at least one character.
UNTRACED Split PlainMoniker(const std::u16string& moniker, bool withMachine) {
    const std::u16string text = Slashed(moniker);
    Split split;
    std::size_t at = 0;
    if (withMachine) {
        const std::size_t colon = text.find(u':');
        if (colon == std::u16string::npos || colon == 0) return split;
        split.parts.push_back(text.substr(0, colon));
        at = colon + 1;
    }
    const std::size_t open = text.find(u'<', at);
    if (open != std::u16string::npos) {
        if (open > at) {
            split.prefixIndex = int(split.parts.size());
            split.parts.push_back(text.substr(at, open - at));
        }
        const std::size_t close = text.find(u'>', open + 1);
        if (close == std::u16string::npos || close == open + 1) return split;
        split.keyIndex = int(split.parts.size());
        split.parts.push_back(text.substr(open + 1, close - open - 1));
        if (close + 1 >= text.size() || text[close + 1] != u':') return split;
        at = close + 2;
    } else {
        const std::size_t colon = text.find(u':', at);
        if (colon != std::u16string::npos && colon > at) {
            split.prefixIndex = int(split.parts.size());
            split.parts.push_back(text.substr(at, colon - at));
            at = colon + 1;
        }
    }
    split.pathSplit = true;
    PlainPath(text.substr(at), split);
    split.result = split.count > 0 || split.leading == 1;

    // The compositions, from the parts.
    const std::u16string machine = withMachine ? split.parts[0] + u":" : u"";
    std::u16string prefixAndKey;
    if (split.prefixIndex != -1) prefixAndKey += split.parts[std::size_t(split.prefixIndex)];
    if (split.keyIndex != -1) prefixAndKey += u"<" + split.parts[std::size_t(split.keyIndex)] + u">:";
    else if (split.prefixIndex != -1) prefixAndKey += u":";
    const int directories = split.hasFileName ? split.count - 1 : split.count;
    std::u16string slashed(std::size_t(split.leading), u'/'), backslashed(std::size_t(split.leading), u'\\');
    for (int i = 0; i < directories; ++i) {
        slashed += split.components[std::size_t(i)] + u"/";
        backslashed += split.components[std::size_t(i)] + u"\\";
    }
    split.all = machine + prefixAndKey + slashed + split.fileName;
    split.dirsAndName = backslashed + split.fileName;
    split.prefixAndKey = prefixAndKey;
    return split;
}

// The moniker with every registry reference "{:" key ":}" replaced by the value read for it. A key ends
// before its first ":" or before a character that "}" follows; the two characters there close it (or the
// one, at the text's end). An opening that never ends is literal text to the end. Each piece joins the text
// so far without a doubled "/" at the join, and a value ends at its first null. A key is one to 255
// characters, a path without "<" and not "//"-led; one with directories is read as its last name from the
// directories joined by backslashes, one without from the toolkit's root key, which there is none of here.
UNTRACED Split PlainSplit(const std::u16string& moniker, bool withMachine, const Answers& answers) {
    std::u16string expanded;
    const auto join = [&expanded](std::u16string piece) {
        if (!expanded.empty() && expanded.back() == u'/' && !piece.empty() && piece[0] == u'/') piece.erase(0, 1);
        expanded += piece.substr(0, piece.find(u'\0'));
    };
    std::vector<std::pair<std::u16string, std::u16string>> reads;
    const auto refused = [&reads](Split::Refusal refusal, const char* message) {
        Split split;
        split.refusal = refusal;
        split.message = message;
        split.reads = reads;
        return split;
    };
    std::u16string literal;
    std::size_t at = 0;
    while (at < moniker.size()) {
        if (moniker.compare(at, 2, u"{:") != 0) {
            literal += moniker[at++];
            continue;
        }
        std::size_t end = at + 2;
        while (end < moniker.size() && moniker[end] != u':' && !(end + 1 < moniker.size() && moniker[end + 1] == u'}'))
            ++end;
        if (end == moniker.size()) {
            literal += moniker.substr(at);
            break;
        }
        join(literal);
        literal.clear();
        const std::u16string key = Slashed(moniker.substr(at + 2, end - at - 2));
        if (key.empty()) return refused(Split::Message, "ULQRegistryAwareMonikerSplitter::split: Key empty");
        if (key.size() >= 256) return refused(Split::Message, "ULQRegistryAwareMonikerSplitter::split: Key too big");
        Split path;
        PlainPath(key, path);
        if (key.find(u'<') != std::u16string::npos || path.leading == 2) return refused(Split::Message, "ULQRegistryAwareMonikerSplitter::split: Invalid key");
        if (!path.hasPath) return refused(Split::Raised, "");
        if (!path.hasFileName) return refused(Split::Message, "ULQStringSplitterBase: pfilename without filename");
        std::u16string subkey(std::size_t(path.leading), u'\\');
        for (int i = 0; i + 1 < path.count; ++i) subkey += path.components[std::size_t(i)] + u"\\";
        reads.emplace_back(subkey, path.fileName);
        join(Answer(answers, reads.size() - 1));
        at = std::min(end + 2, moniker.size());
    }
    join(literal);
    Split split = PlainMoniker(expanded, withMachine);
    split.reads = reads;
    return split;
}

// The C library's way with a leading number: white space, a sign, digits, held to 32 bits.
std::int64_t PlainInt(const std::u16string& t)
{
    std::size_t p = 0;
    while (p < t.size() && (t[p] == u' ' || (t[p] >= u'\t' && t[p] <= u'\r'))) ++p;
    bool negative = false;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) negative = t[p++] == u'-';
    std::int64_t v = 0;
    for (; p < t.size() && t[p] >= u'0' && t[p] <= u'9'; ++p) v = std::min<std::int64_t>(v * 10 + (t[p] - u'0'), 1LL << 40);
    v = negative ? -v : v;
    return std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX);
}

// Words between any of the separators, empty ones skipped.
std::vector<std::u16string> PlainWords(const std::u16string& t, std::u16string_view separators)
{
    std::vector<std::u16string> words{u""};
    for (char16_t c : t) {
        if (separators.find(c) == std::u16string_view::npos) words.back() += c;
        else if (!words.back().empty()) words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// A button's parameter word: a number when it begins with a digit; else a colour "RGB r|g|b" (its second
// word, three parts, each cut to a byte); else the flags whose names its words hold, the first in the
// table's order for each word.
std::pair<HRESULT, WPARAM> PlainParam(const std::u16string& t)
{
    if (t.empty()) return {E_INVALIDARG, 0};
    if (t[0] >= u'0' && t[0] <= u'9') return {S_OK, WPARAM(intptr_t(PlainInt(t)))};
    if (Has(t, u"RGB")) {
        const auto words = PlainWords(t, u" ");
        if (words.size() < 2) return {E_FAIL, 0};
        const auto parts = PlainWords(words[1], u"|");
        if (parts.size() < 3) return {E_FAIL, 0};
        return {S_OK, WPARAM(PlainInt(parts[0]) & 0xFF) | WPARAM(PlainInt(parts[1]) & 0xFF) << 8 |
                          WPARAM(PlainInt(parts[2]) & 0xFF) << 16};
    }
    static const std::pair<const char16_t*, WPARAM> flags[] = {
        {u"FOF_Images", 0x1},     {u"FOF_Layouts", 0x2}, {u"FOF_Albums", 0x4},
        {u"FOF_SlideShows", 0x8}, {u"FOF_Media", 0x10},  {u"FOF_AllSupported", 0x40},
        {u"FOF_All", 0x20},       {u"FOF_ExplicitLPARAM", 0x80000000u}, {u"FOF_Default", 0x40000000u}};
    WPARAM value = 0;
    for (const std::u16string& word : PlainWords(t, u" |"))
        for (const auto& [name, bit] : flags)
            if (Has(word, name)) {
                value |= bit;
                break;
            }
    return {S_OK, value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool withMachine = data[0] & 1;
    std::u16string moniker;
    Answers answers{u""};
    bool inAnswers = false;
    for (std::size_t i = 1; i < size; ++i) {
        if (!inAnswers) {
            if (data[i] == 0) inAnswers = true;
            else moniker.push_back(char16_t(data[i]));
        } else if (data[i] == 0xFF) {
            answers.emplace_back();
        } else {
            answers.back().push_back(char16_t(data[i]));
        }
    }

    const Split seen = Observe(moniker, withMachine, answers);
    const Split plain = PlainSplit(moniker, withMachine, answers);
    FUZZ_REQUIRE(seen.refusal == plain.refusal);
    FUZZ_REQUIRE(seen.message == plain.message);
    FUZZ_REQUIRE(seen.reads == plain.reads);
    FUZZ_REQUIRE(seen.result == plain.result);
    FUZZ_REQUIRE(seen.parts == plain.parts);
    FUZZ_REQUIRE(seen.prefixIndex == plain.prefixIndex && seen.keyIndex == plain.keyIndex);
    FUZZ_REQUIRE(seen.pathSplit == plain.pathSplit);
    FUZZ_REQUIRE(seen.count == plain.count && seen.leading == plain.leading && seen.trailing == plain.trailing);
    FUZZ_REQUIRE(seen.rooted == plain.rooted && seen.network == plain.network);
    FUZZ_REQUIRE(seen.hasFileName == plain.hasFileName && seen.hasPath == plain.hasPath);
    FUZZ_REQUIRE(seen.components == plain.components && seen.fileName == plain.fileName);
    FUZZ_REQUIRE(seen.all == plain.all);
    FUZZ_REQUIRE(seen.dirsAndName == plain.dirsAndName);
    FUZZ_REQUIRE(seen.prefixAndKey == plain.prefixAndKey);
    FUZZ_REQUIRE(seen == plain);

    // A row's title is what follows the first "WIA-", or the whole text; a file name up to its first dot.
    const std::size_t marker = moniker.find(u"WIA-");
    FUZZ_REQUIRE(TitleRowText(moniker) == (marker == std::u16string::npos ? moniker : moniker.substr(marker + 4)));
    FUZZ_REQUIRE(FileRowText(moniker) == moniker.substr(0, moniker.find(u'.')));

    // A parameter word.
    WPARAM param = 7;
    const HRESULT hr = ParseButtonParam(moniker.c_str(), &param);
    const auto [plainHr, plainParam] = PlainParam(moniker);
    FUZZ_REQUIRE(hr == plainHr);
    if (hr != E_INVALIDARG) FUZZ_REQUIRE(param == plainParam);
    return 0;
}
