// An older folder's member file, as any older version or editor may have left it: carried into a newer
// set, copied by COPY FILES, and converted from the Ver4.xx layout.
#include "Check.h"
#include "PlainFiles.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/CarryOver.h"
#include "import/FileConverter.h"

#include <cstdint>
#include <unistd.h>
#include <string>
#include <vector>

using namespace zelk;

namespace {

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The carried fields, written out once more here: old first column, old columns that must not all be
// blank, old columns copied, new first column, new columns that must all be blank.
struct Row {
    std::size_t oldCol, test, copy, newCol, width;
};
constexpr Row Ver4Rows[] = {{62, 6, 6, 62, 6},    {68, 6, 6, 68, 6},     {74, 6, 6, 74, 6},   {80, 6, 6, 80, 6},
                            {86, 6, 6, 86, 6},    {92, 6, 6, 92, 6},     {98, 6, 6, 98, 6},   {104, 6, 6, 104, 6},
                            {110, 6, 6, 110, 6},  {128, 7, 7, 134, 7},   {135, 80, 74, 141, 74},
                            {215, 6, 6, 215, 6},  {221, 6, 6, 221, 6},   {227, 6, 6, 227, 6}};
constexpr Row Ver5Rows[] = {{62, 6, 6, 62, 6},    {68, 6, 6, 68, 6},     {74, 6, 6, 74, 6},   {80, 6, 6, 80, 6},
                            {86, 6, 6, 86, 6},    {92, 6, 6, 92, 6},     {98, 6, 6, 98, 6},   {104, 6, 6, 104, 6},
                            {110, 6, 6, 110, 6},  {134, 7, 7, 134, 7},   {141, 74, 74, 141, 74},
                            {215, 6, 6, 215, 6},  {221, 6, 6, 221, 6},   {227, 6, 6, 227, 6}};

// One old line into one new line, field by field: a blank new field takes the old one when that is not
// blank (an old line that ends inside it counts as filled), as far as the old line reaches.
void PlainCopy(std::string_view oldLine, std::string& newLine, const Row (&rows)[14])
{
    for (const Row& r : rows) {
        bool filled = oldLine.size() < r.oldCol + r.test - 1;
        for (std::size_t k = 0; !filled && k < r.test; ++k) filled = oldLine[r.oldCol - 1 + k] != ' ';
        if (!filled || newLine.size() < r.newCol + r.width - 1) continue;
        bool blank = true;
        for (std::size_t k = 0; k < r.width; ++k) blank &= newLine[r.newCol - 1 + k] == ' ';
        if (!blank) continue;
        for (std::size_t k = 0; k < r.copy && r.oldCol - 1 + k < oldLine.size(); ++k)
            newLine[r.newCol - 1 + k] = oldLine[r.oldCol - 1 + k];
    }
}

// The search the carry-over is defined by: each old line into the first new line with its columns 1-11,
// both read as blank-padded (a line shorter than 11 columns has the blank call).
void PlainCarry(const std::vector<std::string>& oldLines, std::vector<std::string>& newLines, const Row (&rows)[14])
{
    for (const std::string& oldLine : oldLines)
        for (std::string& newLine : newLines)
            if (fuzz::PlainCol(newLine, 1, 11) == fuzz::PlainCol(oldLine, 1, 11)) {
                PlainCopy(oldLine, newLine, rows);
                break;
            }
}

// A Ver4.xx line converted, written out here: a line shorter than 214 columns with anything from column
// 128 on is first blank-padded to 214; then the age (128-134) and the notes' first 74 characters
// (135-208) are saved, columns 128-134, 135-214, 54-61 and 116-127 blanked, and the saved age written
// from 134 and the notes from 141. Every step writes only inside the line.
std::string PlainConvert(std::string line)
{
    if (line.size() < 214 && line.size() > 127 && !Blank(line.substr(127))) line.resize(214, ' ');
    auto held = [&](std::size_t col, std::size_t width) {
        return col > line.size() ? std::string() : line.substr(col - 1, width);
    };
    auto put = [&](std::size_t col, const std::string& text) {
        for (std::size_t k = 0; k < text.size() && col - 1 + k < line.size(); ++k) line[col - 1 + k] = text[k];
    };
    const std::string age = held(128, 7), notes = held(135, 74);
    put(128, std::string(7, ' '));
    put(135, std::string(80, ' '));
    put(54, std::string(8, ' '));
    put(116, std::string(12, ' '));
    put(134, age);
    put(141, notes);
    return line;
}

void CheckConvertFiles(std::string_view text)
{
    static const std::string folder = fuzz::ScratchSubfolder("convert");
    const std::string path = folder + "/ZELKDB1.TXT", copy = folder + "/ZELKDB1-V4.TXT";
    fuzz::WritePlain(path, text);
    ::unlink(copy.c_str());
    const std::vector<std::string> all = fuzz::PlainLines(text);
    std::size_t wide = 0;
    while (wide < all.size() && all[wide].size() <= 232) ++wide;
    const std::string why = wide == all.size() ? fuzz::PlainNotMemberLine(all) : std::string();
    const ConvertOutcome converted = ConvertVer4Files(folder);
    FUZZ_REQUIRE(converted.ok == (wide == all.size() && why.empty()));
    if (!converted.ok) {
        if (wide < all.size())
            FUZZ_REQUIRE(converted.message == path + " holds a line longer than a Ver4.xx line (line " + std::to_string(wide + 1) +
                                                  ", " + std::to_string(all[wide].size()) +
                                                  " columns): it is not in the Ver4.xx layout.\n\nNo file was changed.");
        else
            FUZZ_REQUIRE(converted.message == path + ": " + why + "\n\nNo file was changed.");
        FUZZ_REQUIRE(fuzz::PlainRead(path) == std::string(text) && !fuzz::PlainRead(copy));
    } else {
        std::vector<std::string> plain;
        for (const std::string& line : all) plain.push_back(PlainConvert(line));
        FUZZ_REQUIRE(converted.message.empty());
        FUZZ_REQUIRE(fuzz::PlainRead(path) == fuzz::PlainCrLf(plain) && fuzz::PlainRead(copy) == std::string(text));
    }
    FUZZ_REQUIRE(!fuzz::PlainRead(folder + "/ZELK.RESTORING"));
}

// Which layout the old lines show, written out here: a line longer than 232 columns is of Ver.5.xx; with
// none, a line whose columns 128-134 are two digits, "-" and four digits holds a Ver.3.xx/4.xx age. The
// refusal of the layout not chosen names the first such line; empty when the lines may be of the one chosen.
std::string PlainWrongLayout(const std::string& path, const std::vector<std::string>& lines, bool olderChosen)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].size() > 232) {
            if (!olderChosen) return {};
            return path + " holds a line longer than a line of Ver.3.xx or Ver.4.xx can be (line " + std::to_string(k + 1) +
                   ", " + std::to_string(lines[k].size()) +
                   " columns of at most 232): these member files are of Ver.5.xx. Tick the box for Ver.5.xx and COPY "
                   "FILES again.\n\nNo file was changed.";
        }
    if (olderChosen) return {};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        if (l.size() < 134) continue;
        const std::string age = l.substr(127, 7);
        const std::string pattern = "99-9999";
        bool isAge = true;
        for (std::size_t j = 0; j < 7; ++j)
            isAge = isAge && (pattern[j] == '-' ? age[j] == '-' : age[j] >= '0' && age[j] <= '9');
        if (isAge)
            return path + " holds an age in columns 128-134 (line " + std::to_string(k + 1) + ": " + age +
                   "), where Ver.3.xx and Ver.4.xx keep it and Ver.5.xx keeps the 2M date: these member files are of "
                   "Ver.3.xx or Ver.4.xx. Tick the box for Ver.3.xx or Ver.4.xx and COPY FILES again.\n\nNo file was "
                   "changed.";
    }
    return {};
}

// COPY FILES with the input as member file 4 of both folders, carried into itself (a later line of a call
// fills the first one's blanks), with each layout chosen. Refused, naming the first line no member file
// holds, else the first that shows the other layout, and changing nothing; otherwise the file rewritten as
// its lines with CR LF.
void CheckCopyFiles(std::string_view text)
{
    static const std::string oldFolder = fuzz::ScratchSubfolder("copy/old"), newFolder = fuzz::ScratchSubfolder("copy/new");
    const std::string oldPath = oldFolder + "/ZELKDB4.TXT", newPath = newFolder + "/ZELKDB4.TXT";
    const std::vector<std::string> lines = fuzz::PlainLines(text);
    const std::string why = fuzz::PlainNotMemberLine(lines);
    for (bool older : {true, false}) {
        fuzz::WritePlain(oldPath, text);
        fuzz::WritePlain(newPath, text);
        const MergeOutcome out = MergeOldFiles(oldFolder, newFolder, older ? Ver4CarryMap() : Ver5CarryMap());
        const std::string refusal =
            why.empty() ? PlainWrongLayout(oldPath, lines, older) : newPath + ": " + why + "\n\nNo file was changed.";
        FUZZ_REQUIRE(out.ok == refusal.empty());
        FUZZ_REQUIRE(out.message == refusal);
        if (refusal.empty()) {
            std::vector<std::string> carried = lines;
            PlainCarry(lines, carried, older ? Ver4Rows : Ver5Rows);
            FUZZ_REQUIRE(fuzz::PlainRead(newPath) == fuzz::PlainCrLf(carried));
        } else {
            FUZZ_REQUIRE(fuzz::PlainRead(newPath) == std::string(text));
        }
        FUZZ_REQUIRE(!fuzz::PlainRead(newFolder + "/ZELK.RESTORING"));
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
    for (int version : {4, 5}) {
        const CarryMap* map = version == 4 ? &Ver4CarryMap() : &Ver5CarryMap();
        auto indexed = newLines;
        CarryLines(oldLines, indexed, *map);
        auto plain = newLines;
        PlainCarry(oldLines, plain, version == 4 ? Ver4Rows : Ver5Rows);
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

    // CONVERT FILES over the input as member file 1: refused, naming the first line longer than a Ver4.xx
    // line (232 columns), else the first holding a NUL byte, and changing nothing; otherwise a copy of the file as it was beside it and each
    // line converted, with CR LF. (Every line, not only the first 256.) A run writes and renames files and
    // searches the folder for the five copies: one input in four, its length a multiple of 4, takes it,
    // as the seeds for it are made.
    if (size % 4 == 0) CheckConvertFiles(text);
    // COPY FILES likewise, over the inputs two bytes longer than a multiple of 4.
    if (size % 4 == 2) CheckCopyFiles(text);
    for (const std::string& line : oldLines) {
        if (line.size() > 232) continue;
        const std::string out = ConvertVer4Line(line);
        FUZZ_REQUIRE(out == PlainConvert(line));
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
