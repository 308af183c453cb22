#pragma once
// Carrying band dates, age, notes and rank dates from an older set of member files into the blank
// fields of a newer set.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

struct CarryRow {
    std::size_t oldCol;
    std::size_t testWidth;  // old columns that must not all be blank
    std::size_t copyWidth;  // old columns copied
    std::size_t newCol;
    std::size_t width;      // new columns that must all be blank
    friend constexpr bool operator==(const CarryRow&, const CarryRow&) = default;
};
using CarryMap = std::array<CarryRow, 14>;

// Old files of versions 3 and 4 (the older line layout) and of version 5 (the current layout).
const CarryMap& Ver4CarryMap();
const CarryMap& Ver5CarryMap();

// Fills each blank new field from a filled old one, row by row; the new line keeps its length.
void CopyBlankFields(std::string_view oldLine, std::string& newLine, const CarryMap& map);

// Each old line carries into the first new line with the same columns 1-11; other lines stay as they are.
void CarryLines(const std::vector<std::string>& oldLines, std::vector<std::string>& newLines, const CarryMap& map);
void CarryLines(const std::vector<std::string_view>& oldLines, std::vector<std::string>& newLines, const CarryMap& map);

struct MergeOutcome {
    bool ok = false;
    std::string message;     // on failure: what stopped it, naming the folder or file
    long long linesWritten = 0;
};
struct MergeProgress {
    std::function<void(int fileNo)> file;            // as each member file is taken
    std::function<void(long long written)> written;  // lines written so far, over all five files
};
// COPY FILES: reads the five member files of both folders, then rewrites each new file that exists.
// Nothing is written when a folder is missing or holds none of the member files, or a file cannot be
// read or holds over 20000 lines, or while another run holds the copy lock (CopyLock.h) of a new folder
// other than programFolder, which this one holds to its end, or when a run of the old folder's own still
// works there or replaced one of its files while they were read, or when the old set's lines show the
// other map's layout: a line longer than the older layout's 232 columns is of the current layout; in a
// set without one, a line whose columns 128-134 hold an age as the older layout keeps it (two digits, "-",
// four digits), where the current one keeps the 2M date, is of the older; a set showing neither may be of
// either and is carried. The run is marked in the new folder and,
// when that is another, in programFolder too, where the program's start looks for runs cut off.
MergeOutcome MergeOldFiles(const std::string& oldFolder, const std::string& newFolder, const CarryMap& map,
                           const MergeProgress& progress = {}, const std::string& programFolder = {});

}  // namespace zelk
