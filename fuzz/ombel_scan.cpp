// Member file 5 as any editor or copy may leave it: the Canadian-provinces scan on every band choice.
#include "Check.h"

#include "awards/geo/OmbelAward.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace zelk;

namespace {

// The shape every list has, whatever the member lines hold.
void CheckList(const ProvincesWorked& w, std::string_view band)
{
    FUZZ_REQUIRE(w.list.size() == ProvincesWorkedLines);
    FUZZ_REQUIRE(w.count >= 0 && w.count <= ProvinceCount);
    int worked = 0;
    for (int p = 1; p <= ProvinceCount; ++p) {
        const std::string& line = w.list[static_cast<std::size_t>(p + 3)];
        FUZZ_REQUIRE(line.starts_with(ProvinceRow(p)));
        if (line.size() == 28) continue;
        ++worked;
        // Row, call, number, MM-DD-20YY and the band label, each in its columns.
        FUZZ_REQUIRE(line.size() >= 65 && line.size() <= 67);
        FUZZ_REQUIRE(line.substr(28, 2) == "  " && line.substr(41, 2) == "  " && line.substr(49, 2) == "  ");
        FUZZ_REQUIRE(line[53] == '-' && line[56] == '-' && line.substr(57, 2) == "20" && line.substr(61, 2) == "  ");
        const std::string label = line.substr(63);
        if (band != OmbelAllBands) FUZZ_REQUIRE(label == band);
    }
    FUZZ_REQUIRE(worked == w.count);
    FUZZ_REQUIRE(w.list[16] == "TOTAL WORKED:  " + std::to_string(w.count) + "      BY: K1ABC    ZELK#: 1234");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> lines;
    if (!SplitLineViews(text, LineEnds::Program, lines, MaxLines)) return 0;

    for (const char* band : {" ", "160M", "6M", "2M", "", "2m"}) {
        const ProvincesWorked tested = ScanProvinces(lines, band, true, "K1ABC", "1234");
        const ProvincesWorked untested = ScanProvinces(lines, band, false, "K1ABC", "1234");
        CheckList(tested, band);
        CheckList(untested, band);
        // A date that counts with the test counts without it; a band worked is worked on all bands.
        FUZZ_REQUIRE(untested.count >= tested.count);
        if (std::string_view(band) != OmbelAllBands)
            FUZZ_REQUIRE(ScanProvinces(lines, " ", false, "K1ABC", "1234").count >= untested.count);
        if (std::string_view(band) == "" || std::string_view(band) == "2m") FUZZ_REQUIRE(untested.count == 0);
    }

    // The same bytes as member file 5 of a folder without ZELK.CFG scan the same.
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WritePlain(JoinPath(folder, MemberFileName(5)), text);
    const ProvincesWorked fromFile = ScanProvincesIn(folder, " ", true);
    const ProvincesWorked inMemory = ScanProvinces(lines, " ", true, "", "");
    FUZZ_REQUIRE(fromFile.list == inMemory.list);
    return 0;
}
