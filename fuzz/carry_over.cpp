// An older folder's member file, as any older version or editor may have left it: carried into a newer
// set, and converted from the Ver4.xx layout.
#include "Check.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"
#include "import/CarryOver.h"
#include "import/FileConverter.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace zelk;

namespace {

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The search the carry-over is defined by.
void PlainCarry(const std::vector<std::string>& oldLines, std::vector<std::string>& newLines, const CarryMap& map)
{
    for (const std::string& oldLine : oldLines)
        for (std::string& newLine : newLines)
            if (Col(newLine, 1, 11) == Col(oldLine, 1, 11)) {
                CopyBlankFields(oldLine, newLine, map);
                break;
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> oldLines = SplitLines(text, LineEnds::Program);
    if (oldLines.size() > 256) oldLines.resize(256);

    // The same members in a newer set with every carried field blank, some lines cut short.
    std::vector<std::string> newLines;
    for (std::size_t i = 0; i < oldLines.size(); ++i) {
        std::string line = Col(oldLines[i], 1, 61) + std::string(member::LineWidth - 61, ' ');
        if (i % 3 == 1) line.resize(214);
        newLines.push_back(line);
    }
    for (const CarryMap* map : {&Ver4CarryMap(), &Ver5CarryMap()}) {
        auto indexed = newLines;
        CarryLines(oldLines, indexed, *map);
        auto plain = newLines;
        PlainCarry(oldLines, plain, *map);
        FUZZ_REQUIRE(indexed == plain);
        for (std::size_t i = 0; i < indexed.size(); ++i) {
            FUZZ_REQUIRE(indexed[i].size() == newLines[i].size());
            // Only carried columns change: not the head fields, the 60M/6M/2M dates or columns 233 on.
            FUZZ_REQUIRE(indexed[i].compare(0, 61, newLines[i], 0, 61) == 0);
            FUZZ_REQUIRE(Col(indexed[i], 116, 18) == Col(newLines[i], 116, 18));
            FUZZ_REQUIRE(ColRest(indexed[i], 233) == ColRest(newLines[i], 233));
        }
        // A filled field is never overwritten: carrying again changes nothing.
        auto again = indexed;
        CarryLines(oldLines, again, *map);
        FUZZ_REQUIRE(again == indexed);
    }

    for (const std::string& line : oldLines) {
        if (line.size() > Ver4LineWidth) continue;
        const std::string out = ConvertVer4Line(line);
        const bool moved = line.size() < 214 && !Blank(ColRest(line, 128).substr(0, 87));
        FUZZ_REQUIRE(out.size() == (moved ? 214 : line.size()));
        FUZZ_REQUIRE(out.compare(0, std::min<std::size_t>(53, line.size()), line, 0, std::min<std::size_t>(53, line.size())) == 0);
        FUZZ_REQUIRE(Col(out, 62, 54) == Col(line, 62, 54));
        FUZZ_REQUIRE(Blank(Col(out, 54, 8)) && Blank(Col(out, 116, 18)));
        if (moved || line.size() >= 214) {
            FUZZ_REQUIRE(Col(out, 134, 7) == Col(line, 128, 7));
            FUZZ_REQUIRE(Col(out, 141, 74) == Col(line, 135, 74));
        }
        FUZZ_REQUIRE(ColRest(out, 215) == ColRest(line, 215));
    }
    return 0;
}
