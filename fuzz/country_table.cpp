// A country table as the operator may have put it in the program folder: its items, and the matcher of
// both pages on callsigns made from them, against the character scan the award has always made.
#include "Check.h"

#include "awards/dx/CountryTable.h"
#include "awards/dx/DxCountries.h"
#include "db/Text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;

namespace {

std::optional<std::pair<std::string, std::string>> Scan(const std::string& entry, const std::string& line, DxVariant v)
{
    std::size_t tokenStart = 1, nameStart = 0, nameEnd = 0;
    bool matched = false;
    std::string prefx;
    for (std::size_t p = 1; p <= ScanWidth(v); ++p) {
        const char c = p <= entry.size() ? entry[p - 1] : '\0';
        if (c == '-' && (v == DxVariant::Application || !matched)) {
            const std::string token = Mid(entry, tokenStart, p - tokenStart);
            if (line.compare(0, token.size(), token) == 0) {
                prefx = token;
                matched = true;
            }
            tokenStart = p + 1;
        } else if (c == '<' && matched) {
            nameStart = p + 1;
        } else if (c == '>' && matched) {
            nameEnd = p;
            break;
        }
    }
    if (!matched || nameStart == 0 || nameEnd == 0) return std::nullopt;
    return std::make_pair(prefx, Mid(entry, nameStart, nameEnd - nameStart));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = ParseCountryItems(text);
    for (const std::string& item : items) FUZZ_REQUIRE(item.find_first_of("\r\n") == std::string::npos);
    if (text.empty()) FUZZ_REQUIRE(items.empty());

    // A table of the first items (the character scan below is slow), and calls that begin with their
    // first tokens, or are the items themselves.
    const std::vector<std::string> entries(items.begin(), items.begin() + static_cast<long>(std::min<std::size_t>(items.size(), 64)));
    std::vector<std::string> calls{""};
    for (std::size_t i = 0; i < entries.size() && i < 16; ++i) {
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
                if (auto m = Scan(entry, line, v)) expected.push_back(*m);
            FUZZ_REQUIRE(found == expected);
        }
    }
    return 0;
}
