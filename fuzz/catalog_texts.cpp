// The texts a catalog item carries into the control: its moniker, split with its registry references
// expanded (the registry's value is outside text too), its title and file name cut into a row, and a
// button's parameter words.
//
// Input: a flags byte (bit 0: split with a machine part), then the moniker, a 0 byte, and the text the
// registry answers for every reference; one character a byte.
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

// The split's result and full composition, or nothing when it was refused with a message or a result code.
struct Outcome {
    bool refused = false;
    bool result = false;
    std::u16string composed;
};

Outcome Split(ULQMonikerSplitter& splitter, const std::u16string& text, bool withMachine) {
    Outcome outcome;
    try {
        outcome.result = splitter.split(text.c_str(), withMachine);
        if (outcome.result) {
            const char16_t* composed = splitter.Compose(0x1F);
            outcome.composed = composed ? composed : u"";
        }
    } catch (const MessageFailure&) {
        outcome.refused = true;
    } catch (const RaisedResult&) {  // a one-name key's root key: no toolkit here
        outcome.refused = true;
    }
    return outcome;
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
    std::u16string moniker, value;
    bool inValue = false;
    for (std::size_t i = 1; i < size; ++i) {
        if (!inValue && data[i] == 0) {
            inValue = true;
            continue;
        }
        (inValue ? value : moniker).push_back(char16_t(data[i] ? data[i] : 1));
    }

    int reads = 0;
    ULQRegistryAwareMonikerSplitter expanding([&](const std::u16string& subkey, const char16_t* valueName) {
        ++reads;
        // The value is read from a subkey path that ends in a backslash, under a name that is not empty.
        FUZZ_REQUIRE(!subkey.empty() && subkey.back() == u'\\');
        FUZZ_REQUIRE(valueName && *valueName);
        return value;
    });
    const Outcome expanded = Split(expanding, moniker, withMachine);

    // Without a reference the expansion changes nothing: the plain splitter gives the same answer.
    if (!Has(moniker, u"{:")) {
        FUZZ_REQUIRE(reads == 0);
        ULQMonikerSplitter plain;
        const Outcome direct = Split(plain, moniker, withMachine);
        FUZZ_REQUIRE(direct.refused == expanded.refused);
        FUZZ_REQUIRE(direct.result == expanded.result);
        FUZZ_REQUIRE(direct.composed == expanded.composed);
    }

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
