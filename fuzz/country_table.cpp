// A country table as the operator may have put it in the program folder: its items, and the matcher of
// both pages on callsigns made from them, against the character scan the award has always made.
#include "Check.h"
#include "DxScan.h"
#include "PlainText.h"

#include "awards/dx/CountryTable.h"
#include "awards/dx/DxCountries.h"
#include "store/Text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = ParseCountryItems(text);
    // Each line's items by the comma-and-quote rule, in file order.
    std::vector<std::string> expected;
    for (const std::string& line : fuzz::PlainLines(text))
        for (std::string& item : fuzz::PlainCommaFields(line)) expected.push_back(std::move(item));
    FUZZ_REQUIRE(items == expected);

    // A table of the first items (the character scan below is slow), and calls that begin with their
    // first tokens, or are the items themselves.
    const std::vector<std::string> entries(items.begin(), items.begin() + static_cast<long>(std::min<std::size_t>(items.size(), 32)));
    std::vector<std::string> calls{""};
    for (std::size_t i = 0; i < entries.size() && i < 12; ++i) {
        calls.push_back(entries[i]);
        const std::size_t dash = entries[i].find('-');
        if (dash != std::string::npos) calls.push_back(entries[i].substr(0, dash) + "1ABC");
    }
    for (DxVariant v : {DxVariant::Menu, DxVariant::Application}) {
        const auto malformed = MalformedEntries(entries, v);
        for (const std::string& e : malformed)
            FUZZ_REQUIRE(!e.empty() && std::find(entries.begin(), entries.end(), e) != entries.end());
        const CountryTable table(entries, v);
        for (const std::string& call : calls) {
            const std::string line = PadRight(call, 244);
            std::vector<std::pair<std::string, std::string>> found, expected;
            table.MatchCountry(line, [&](const CountryMatch& m) {
                found.emplace_back(m.prefx, m.name);
                FUZZ_REQUIRE(WorkedCountryLine(m, line, 4).size() == WorkedLineWidth);
            });
            for (const std::string& entry : entries)
                if (auto m = fuzz::ReferenceScan(entry, line, v)) expected.push_back(*m);
            FUZZ_REQUIRE(found == expected);
        }
    }
    return 0;
}
