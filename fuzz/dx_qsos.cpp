// A country table and a member file as the operator may have them, through the DX contact list: the
// list in both layouts against the character scan and list search the award has always made, and the
// application written from it.
#include "Check.h"
#include "DxScan.h"

#include "awards/dx/DxQsos.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/MemberSearch.h"
#include "db/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;

namespace {

std::vector<std::string> PlainList(const std::vector<std::string>& lines, const std::vector<std::string>& entries,
                                   const std::string& own, DxQsoLayout layout)
{
    const bool app = layout == DxQsoLayout::Application;
    std::vector<std::string> list;
    for (const std::string& line : lines) {
        if (IsBlank(Col(line, 62, 66))) continue;
        for (const std::string& entry : entries) {
            auto m = fuzz::ReferenceScan(entry, line, DxVariant::Application);
            if (!m || (!own.empty() && m->second == own)) continue;
            if (!PassesEntityStateRules(line, DxVariant::Application, WpStates::PrOnly)) continue;
            std::string key;
            int band = -1;
            for (int b = 0; b < BandCount && band < 0; ++b) {
                const std::string d = Col(line, BandColumns[static_cast<std::size_t>(b)], 6);
                if (d == "      ") continue;
                key = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
                if (key > "2009-06-13") band = b;
            }
            if (band < 0) continue;
            const std::string name = BandNames[static_cast<std::size_t>(band)];
            const std::string l = PadRight(m->first, 6) + PadRight(m->second, app ? 30 : 24) + Col(line, 1, 11) +
                                  Col(line, 12, 6) + "  " + Col(line, 18, 10) + "  " + key + (app ? "  " : "   ") +
                                  std::string(4 - name.size(), ' ') + name;
            if (std::find(list.begin(), list.end(), l) == list.end()) list.push_back(l);
        }
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j].substr(0, 6) < list[i].substr(0, 6)) std::swap(list[i], list[j]);
    return list;
}

}  // namespace

// The input is the country table, a NUL byte, then the member file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(input.find('\0'), input.size());
    std::vector<std::string> entries = ParseCountryItems(input.substr(0, cut));
    if (entries.size() > 32) entries.resize(32);  // the plain scan is slow
    const std::string_view members = cut < input.size() ? input.substr(cut + 1) : std::string_view();

    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WritePlain(JoinPath(folder, MemberFileName(1)), members);
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(JoinPath(folder, MemberFileName(1)));
    } catch (const FileError&) {
        return 0;  // over 20000 lines: the run refuses it too, as the member file tests check
    }
    if (lines.size() > 64) return 0;

    const CountryTable table(entries, DxVariant::Application);
    // The operator's call: the first member's, so that its own country is often one the file holds.
    const std::string myCall = lines.empty() ? std::string("G3XYZ") : TrimRight(Col(lines[0], 1, 11));
    const std::string own = FindOwnCountry(table, myCall);
    for (DxQsoLayout layout : {DxQsoLayout::List, DxQsoLayout::Application}) {
        const DxQsoLines list = DxQsoList(folder, table, own, layout);
        FUZZ_REQUIRE(list.Strings() == PlainList(lines, entries, own, layout));
        for (std::size_t i = 0; i < list.size(); ++i) FUZZ_REQUIRE(list[i].size() == DxQsoLineWidth(layout));
        const std::string text = DxQsoApplicationText({"N", myCall, "1", "A"}, list);
        const std::vector<std::string> written = SplitLines(text, LineEnds::Program);
        FUZZ_REQUIRE(written.size() == DxApplicationHeadingLines + list.size());
        FUZZ_REQUIRE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    }
    return 0;
}
