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

#include <cstdint>
#include <string>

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

    // A row's text is a part of what it was cut from.
    const std::u16string title = TitleRowText(moniker);
    FUZZ_REQUIRE(moniker.size() >= title.size() && moniker.compare(moniker.size() - title.size(), title.size(), title) == 0);
    if (!Has(moniker, u"WIA-")) FUZZ_REQUIRE(title == moniker);
    const std::u16string file = FileRowText(moniker);
    FUZZ_REQUIRE(moniker.compare(0, file.size(), file) == 0 && !Has(file, u"."));

    // A parameter word: a number, a colour or flags, never a failure for anything but a short colour.
    WPARAM param = 7;
    const HRESULT hr = ParseButtonParam(moniker.c_str(), &param);
    if (moniker.empty()) {
        FUZZ_REQUIRE(hr == E_INVALIDARG);
    } else {
        FUZZ_REQUIRE(hr == S_OK || (hr == E_FAIL && Has(moniker, u"RGB") && !(moniker[0] >= u'0' && moniker[0] <= u'9')));
        if (hr == E_FAIL) FUZZ_REQUIRE(param == 0);
        if (Has(moniker, u"RGB") && hr == S_OK && !(moniker[0] >= u'0' && moniker[0] <= u'9'))
            FUZZ_REQUIRE(param <= 0xFFFFFF);
    }
    return 0;
}
