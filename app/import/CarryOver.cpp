#include "import/CarryOver.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace zelk {

namespace {

constexpr CarryRow Date6(std::size_t col) { return {col, 6, 6, col, 6}; }

constexpr CarryMap Ver4Map = {Date6(62),  Date6(68),  Date6(74),  Date6(80),  Date6(86),
                              Date6(92),  Date6(98),  Date6(104), Date6(110), CarryRow{128, 7, 7, 134, 7},
                              CarryRow{135, 80, 74, 141, 74}, Date6(215), Date6(221), Date6(227)};
constexpr CarryMap Ver5Map = {Date6(62),  Date6(68),  Date6(74),  Date6(80),  Date6(86),
                              Date6(92),  Date6(98),  Date6(104), Date6(110), CarryRow{134, 7, 7, 134, 7},
                              CarryRow{141, 74, 74, 141, 74}, Date6(215), Date6(221), Date6(227)};

// The lines of an old file as views into its bytes, which are only looked at (the store's line rules).
std::vector<std::string_view> ViewLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 200 + 1);
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string_view CallOf(std::string_view line, std::string& padded)
{
    if (line.size() >= 11) return line.substr(0, 11);
    padded = line;
    padded.resize(11, ' ');
    return padded;
}

}  // namespace

const CarryMap& Ver4CarryMap() { return Ver4Map; }
const CarryMap& Ver5CarryMap() { return Ver5Map; }

void CopyBlankFields(std::string_view oldLine, std::string& newLine, const CarryMap& map)
{
    for (const CarryRow& row : map) {
        const std::size_t oldEnd = row.oldCol + row.testWidth - 1;
        // A field the old line's end cuts short counts as filled.
        const bool oldFilled =
            oldLine.size() < oldEnd || !Blank(oldLine.substr(row.oldCol - 1, row.testWidth));
        if (!oldFilled) continue;
        const std::size_t newEnd = row.newCol + row.width - 1;
        if (newLine.size() < newEnd || !Blank(std::string_view(newLine).substr(row.newCol - 1, row.width))) continue;
        if (oldLine.size() < row.oldCol) continue;
        const std::size_t n = std::min(row.copyWidth, oldLine.size() - row.oldCol + 1);
        newLine.replace(row.newCol - 1, n, oldLine.substr(row.oldCol - 1, n));
    }
}

void CarryLines(const std::vector<std::string>& oldLines, std::vector<std::string>& newLines, const CarryMap& map)
{
    CarryLines(std::vector<std::string_view>(oldLines.begin(), oldLines.end()), newLines, map);
}

void CarryLines(const std::vector<std::string_view>& oldLines, std::vector<std::string>& newLines, const CarryMap& map)
{
    // The first new line of each callsign; later ones with the same callsign receive nothing.
    std::unordered_map<std::string_view, std::size_t> firstOf;
    firstOf.reserve(newLines.size() * 2);
    std::vector<std::string> shortKeys(newLines.size());
    for (std::size_t i = 0; i < newLines.size(); ++i) firstOf.try_emplace(CallOf(newLines[i], shortKeys[i]), i);
    std::string padded;
    for (std::string_view oldLine : oldLines) {
        auto it = firstOf.find(CallOf(oldLine, padded));
        if (it != firstOf.end()) CopyBlankFields(oldLine, newLines[it->second], map);
    }
}

MergeOutcome MergeOldFiles(const std::string& oldFolder, const std::string& newFolder, const CarryMap& map,
                           const MergeProgress& progress)
{
    MergeOutcome outcome;
    std::array<std::string, 5> oldBytes;
    std::array<std::vector<std::string_view>, 5> oldSets;
    std::array<std::vector<std::string>, 5> newSets;
    std::array<std::string, 5> newPaths;
    std::array<bool, 5> newExists{};
    try {
        for (const std::string* folder : {&oldFolder, &newFolder}) {
            if (!FolderExists(*folder)) {
                outcome.message = "The folder " + *folder + " does not exist.\n\nNo file was changed.";
                return outcome;
            }
            bool any = false;
            for (int n = 1; n <= 5 && !any; ++n) any = FileExists(FindFile(*folder, MemberFileName(n)));
            if (!any) {
                outcome.message = "The folder " + *folder +
                                  " holds none of the member files ZELKDB1.TXT to ZELKDB5.TXT.\n\nNo file was changed.";
                return outcome;
            }
        }
        for (int n = 1; n <= 5; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            const std::string oldPath = FindFile(oldFolder, MemberFileName(n));
            if (FileExists(oldPath)) {
                oldBytes[i] = ReadWholeFile(oldPath);
                oldSets[i] = ViewLines(oldBytes[i]);
                if (oldSets[i].size() > MaxLines) throw FileError(FileError::Kind::TooManyLines, oldPath);
            }
            newPaths[i] = FindFile(newFolder, MemberFileName(n));
            newExists[i] = FileExists(newPaths[i]);
            newSets[i] = ReadTextLinesOrEmpty(newPaths[i]);
        }
    } catch (const FileError& e) {
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }

    std::vector<StagedFile> staged;
    try {
        for (int n = 1; n <= 5; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            if (progress.file) progress.file(n);
            CarryLines(oldSets[i], newSets[i], map);
            if (!newExists[i]) continue;  // a missing new file is not created
            staged.push_back(StageFile(newPaths[i], JoinCrLf(newSets[i])));
            // The count steps once per line; the page repaints it at its own pace.
            for (std::size_t k = 0; k < newSets[i].size(); ++k) {
                ++outcome.linesWritten;
                if (progress.written) progress.written(outcome.linesWritten);
            }
        }
        FolderSyncBatch syncOnce;
        for (std::size_t k = 0; k < staged.size(); ++k) {
            try {
                CommitStaged(staged[k]);
            } catch (const FileError& e) {
                for (std::size_t j = k + 1; j < staged.size(); ++j) DiscardStaged(staged[j]);
                outcome.message = Describe(e);
                if (k > 0) {
                    outcome.message += "\n\nAlready carried over:";
                    for (std::size_t j = 0; j < k; ++j) outcome.message += "\n" + staged[j].path;
                }
                return outcome;
            }
        }
    } catch (const FileError& e) {
        for (const StagedFile& s : staged) DiscardStaged(s);
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace zelk
