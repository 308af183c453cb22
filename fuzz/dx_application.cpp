// A DX country application as the display and editor read it back, perhaps changed by hand: the search,
// the field overwrite and the delete with renumbering keep the heading and every line they do not act on.
#include "Check.h"

#include "awards/dx/DxApplication.h"
#include "awards/dx/DxApplicationEdit.h"
#include "db/Files.h"
#include "db/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace zelk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = SplitLines(text, LineEnds::Program);
    for (std::string& l : lines) {
        l = Upper(l);
        FUZZ_REQUIRE(l.find_first_of("\r\n") == std::string::npos);
    }

    // Calls to look for: the start of each line's callsign field, and one that no line holds.
    std::vector<std::string> calls{"", "NOSUCHCALL"};
    for (std::size_t i = 0; i < lines.size() && calls.size() < 12; ++i)
        if (const std::string c = Trim(Col(lines[i], 36, 11)); !c.empty()) calls.push_back(c.substr(0, 1 + i % c.size()));

    for (const std::string& call : calls) {
        const auto found = FindDxCall(lines, call);
        if (!found) continue;
        FUZZ_REQUIRE(!call.empty() && *found >= DxApplicationHeadingLines && *found < lines.size());
        FUZZ_REQUIRE(Mid(lines[*found], 36, call.size()) == call);

        std::vector<std::string> edited = lines;
        std::string newCall = call + "  x";
        DxEditFields fields = DxFieldsOf(lines[*found]);
        fields.country += "A NAME LONGER THAN ITS FIELD";
        ApplyDxEdit(edited[*found], newCall, fields);
        FUZZ_REQUIRE(edited.size() == lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (i != *found) FUZZ_REQUIRE(edited[i] == lines[i]);
        FUZZ_REQUIRE(edited[*found].size() >= 81 && edited[*found].size() == std::max<std::size_t>(lines[*found].size(), 81));
        FUZZ_REQUIRE(Col(edited[*found], 36, 11) == PadRight(newCall, 11) && newCall.size() <= 11);
        FUZZ_REQUIRE(fields.country.size() == 24);

        std::vector<std::string> deleted = lines;
        DeleteDxLine(deleted, *found);
        FUZZ_REQUIRE(deleted.size() + 1 == lines.size());
        for (std::size_t i = 0; i < *found; ++i) FUZZ_REQUIRE(deleted[i] == lines[i]);
        for (std::size_t i = *found; i < deleted.size(); ++i) {
            // Only a line's number changes, and only on a line that has one.
            FUZZ_REQUIRE(ColRest(deleted[i], 6) == ColRest(lines[i + 1], 6));
            if (Trim(Col(lines[i + 1], 1, 5)).empty()) FUZZ_REQUIRE(deleted[i] == lines[i + 1]);
        }
    }
    return 0;
}
