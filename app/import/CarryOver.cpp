#include "import/CarryOver.h"

#include "db/Backup.h"
#include "import/FileConverter.h"
#include "store/CopyLock.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <cstdint>

namespace zelk {

namespace {

constexpr CarryRow Date6(std::size_t col) { return {col, 6, 6, col, 6}; }

constexpr CarryMap Ver4Map = {Date6(62),  Date6(68),  Date6(74),  Date6(80),  Date6(86),
                              Date6(92),  Date6(98),  Date6(104), Date6(110), CarryRow{128, 7, 7, 134, 7},
                              CarryRow{135, 80, 74, 141, 74}, Date6(215), Date6(221), Date6(227)};
constexpr CarryMap Ver5Map = {Date6(62),  Date6(68),  Date6(74),  Date6(80),  Date6(86),
                              Date6(92),  Date6(98),  Date6(104), Date6(110), CarryRow{134, 7, 7, 134, 7},
                              CarryRow{141, 74, 74, 141, 74}, Date6(215), Date6(221), Date6(227)};

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

const CarryMap& Ver4CarryMap() { return Ver4Map; }
const CarryMap& Ver5CarryMap() { return Ver5Map; }

namespace {

// The carry of one old line into a new line held in place (a line in an output buffer): it keeps its length.
void CopyBlankFieldsAt(std::string_view oldLine, char* newLine, std::size_t newSize, const CarryMap& map)
{
    for (const CarryRow& row : map) {
        const std::size_t oldEnd = row.oldCol + row.testWidth - 1;
        // A field the old line's end cuts short counts as filled.
        const bool oldFilled =
            oldLine.size() < oldEnd || !Blank(oldLine.substr(row.oldCol - 1, row.testWidth));
        if (!oldFilled) continue;
        const std::size_t newEnd = row.newCol + row.width - 1;
        if (newSize < newEnd || !Blank(std::string_view(newLine + row.newCol - 1, row.width))) continue;
        if (oldLine.size() < row.oldCol) continue;
        const std::size_t n = std::min(row.copyWidth, oldLine.size() - row.oldCol + 1);
        oldLine.copy(newLine + row.newCol - 1, n, row.oldCol - 1);
    }
}

// The first new line of each callsign (columns 1-11, blank-padded), looked up by the old lines. The
// callsign columns are never carried into, so the keys may point into the lines being carried into.
class CallIndex {
public:
    // Empties the index for a file of this many lines, keeping its memory for the next file.
    void Reset(std::size_t lines)
    {
        std::size_t cap = 16;
        while (cap < lines * 2) cap *= 2;
        slots_.assign(cap, Empty);
        keys_.clear();
        keys_.reserve(lines);
    }
    void AddFirst(std::string_view line, std::size_t index)
    {
        const Key key = KeyOf(line);
        std::size_t s = Hash(key) & (slots_.size() - 1);
        while (slots_[s] != Empty) {
            if (keys_[slots_[s]].call == key) return;  // a later line of the same callsign
            s = (s + 1) & (slots_.size() - 1);
        }
        slots_[s] = static_cast<std::uint32_t>(keys_.size());
        keys_.push_back({key, index});
    }
    // The line's index, or npos.
    std::size_t Find(std::string_view line) const
    {
        const Key key = KeyOf(line);
        std::size_t s = Hash(key) & (slots_.size() - 1);
        while (slots_[s] != Empty) {
            if (keys_[slots_[s]].call == key) return keys_[slots_[s]].index;
            s = (s + 1) & (slots_.size() - 1);
        }
        return std::string_view::npos;
    }

private:
    using Key = std::array<char, 11>;
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;
    struct Entry {
        Key call;
        std::size_t index;
    };
    static Key KeyOf(std::string_view line)
    {
        Key key;
        key.fill(' ');
        line.copy(key.data(), key.size());
        return key;
    }
    static std::size_t Hash(const Key& key)
    {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    std::vector<std::uint32_t> slots_;
    std::vector<Entry> keys_;
};

// Carries the old lines into new lines held in place.
template <class Lines, class At>
void CarryInto(const Lines& oldLines, std::size_t newCount, At&& newLineAt, const CarryMap& map, CallIndex& firstOf)
{
    firstOf.Reset(newCount);
    for (std::size_t i = 0; i < newCount; ++i) firstOf.AddFirst(newLineAt(i), i);
    for (std::string_view oldLine : oldLines) {
        const std::size_t i = firstOf.Find(oldLine);
        if (i == std::string_view::npos) continue;
        const std::string_view line = newLineAt(i);
        CopyBlankFieldsAt(oldLine, const_cast<char*>(line.data()), line.size(), map);
    }
}

// The older set may be another copy's program folder, whose runs there take no copy lock. Looked at
// after it was read: a run that replaced some of its files before they were read and others after is
// marked there still, or has replaced one read (CopyLock.h's FileStamp). Empty when neither.
std::string OldSetChanged(const std::string& oldFolder, const ReadFiles& read)
{
    for (const MarkedRun& run : MarkedRuns(oldFolder))
        if (run.running && run.target.empty())
            return StillWritingText(oldFolder, run) + " Run COPY FILES again once it has finished.";
    if (ChangedSince(read))
        return ChangedWhileReadText(oldFolder, "COPY FILES") + " Run COPY FILES again once that has finished.";
    return {};
}

// Ver.3.xx and 4.xx wrote no line longer than 232 columns, so a longer one is of Ver.5.xx. They keep the
// age, two digits, "-" and the year, in 128-134, where Ver.5.xx keeps the 2M date (MMDDYY, no "-" in its
// third column) and the first column of its age; so in a set without a longer line, that age shows an older
// set. Nothing else tells them apart surely: both hold dates in 62-115 and 215-232, and the older one's
// 116-127 and notes may hold anything.
bool OlderLayoutAge(std::string_view line)
{
    if (line.size() < 134) return false;
    for (std::size_t k = 0; k < 7; ++k) {
        const char c = line[127 + k];
        if (k == 2 ? c != '-' : (c < '0' || c > '9')) return false;
    }
    return true;
}

// Why the old set's lines cannot be read with the chosen map, naming the first line that shows it; empty
// when they may be.
std::string WrongLayout(const std::array<std::string, 5>& paths, const std::array<LineTable, 5>& sets, const CarryMap& map)
{
    const bool olderChosen = map == Ver4CarryMap();
    if (!olderChosen && map != Ver5CarryMap()) return {};
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (std::size_t k = 0; k < sets[i].size(); ++k)
            if (sets[i][k].size() > Ver4LineWidth)
                return !olderChosen ? std::string()
                                    : paths[i] + " holds a line longer than a line of Ver.3.xx or Ver.4.xx can be (line " +
                                          std::to_string(k + 1) + ", " + std::to_string(sets[i][k].size()) +
                                          " columns of at most " + std::to_string(Ver4LineWidth) +
                                          "): these member files are of Ver.5.xx. Tick the box for Ver.5.xx and "
                                          "COPY FILES again.";
    if (olderChosen) return {};
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (std::size_t k = 0; k < sets[i].size(); ++k)
            if (OlderLayoutAge(sets[i][k]))
                return paths[i] + " holds an age in columns 128-134 (line " + std::to_string(k + 1) + ": " +
                       std::string(sets[i][k].substr(127, 7)) +
                       "), where Ver.3.xx and Ver.4.xx keep it and Ver.5.xx keeps the 2M date: these member files "
                       "are of Ver.3.xx or Ver.4.xx. Tick the box for Ver.3.xx or Ver.4.xx and COPY FILES again.";
    return {};
}

}  // namespace

void CopyBlankFields(std::string_view oldLine, std::string& newLine, const CarryMap& map)
{
    CopyBlankFieldsAt(oldLine, newLine.data(), newLine.size(), map);
}

void CarryLines(const std::vector<std::string>& oldLines, std::vector<std::string>& newLines, const CarryMap& map)
{
    CarryLines(std::vector<std::string_view>(oldLines.begin(), oldLines.end()), newLines, map);
}

void CarryLines(const std::vector<std::string_view>& oldLines, std::vector<std::string>& newLines, const CarryMap& map)
{
    CallIndex firstOf;
    CarryInto(oldLines, newLines.size(), [&](std::size_t i) { return std::string_view(newLines[i]); }, map, firstOf);
}

MergeOutcome MergeOldFiles(const std::string& oldFolder, const std::string& newFolder, const CarryMap& map,
                           const MergeProgress& progress, const std::string& programFolder)
{
    MergeOutcome outcome;
    std::array<LineTable, 5> oldSets;
    std::array<LineTable, 5> newSets;
    std::array<std::string, 5> newPaths;
    std::array<bool, 5> newExists{};
    // Held to the end, from before the files carried into are read: another run writing them meanwhile
    // would be undone, or leave a mix. The program folder has its own lock, which keeps every other copy out.
    CopyLock lock(newFolder, CopyLock::Use::Write);
    const bool intoProgramFolder = !programFolder.empty() && SameFolder(programFolder, newFolder);
    try {
        for (const std::string* folder : {&oldFolder, &newFolder}) {
            if (!FolderExists(*folder)) {
                outcome.message = MissingFolderText(*folder) + "\n\nNo file was changed.";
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
        if (!intoProgramFolder && !lock.Take()) {
            outcome.message = CopyLockBusyText(newFolder, lock.holderPid) + "\n\nNo file was changed.";
            return outcome;
        }
        // What a backup cut off without a mark in its program folder left here, no start clears (Backup.h).
        if (!intoProgramFolder) RemoveStaleTemporaries(newFolder);
        ReadFiles oldRead;
        std::array<std::string, 5> oldPaths;
        for (int n = 1; n <= 5; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            const std::string& oldPath = oldPaths[i] = FindFile(oldFolder, MemberFileName(n));
            oldRead.emplace_back(oldPath, StampOf(oldPath));
            if (FileExists(oldPath)) oldSets[i].Load(oldPath);
            newPaths[i] = FindFile(newFolder, MemberFileName(n));
            newExists[i] = FileExists(newPaths[i]);
            newSets[i].LoadOrEmpty(newPaths[i]);
            // The files carried into are rewritten: one no reader can decode stops the copy before any write.
            CheckMemberLines(newPaths[i], newSets[i]);
        }
        if (const std::string refused = OldSetChanged(oldFolder, oldRead); !refused.empty()) {
            outcome.message = refused + "\n\nNo file was changed.";
            return outcome;
        }
        // Carrying with the other layout's columns would put dates into ages and ages into notes.
        if (const std::string refused = WrongLayout(oldPaths, oldSets, map); !refused.empty()) {
            outcome.message = refused + "\n\nNo file was changed.";
            return outcome;
        }
    } catch (const FileError& e) {
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }

    std::vector<StagedFile> staged;
    FileBuffer out;  // each file's bytes in turn, staged before the next
    std::vector<std::size_t> starts;
    CallIndex firstOf;  // the line starts and the index, like the buffer, reused from file to file
    // Only several replacements can be cut off between two of them.
    const bool several = std::count(newExists.begin(), newExists.end(), true) > 1;
    RunMarker marker(newFolder, "COPY FILES from the older set", oldFolder);
    // The start reads only the program folder's mark: a copy into another folder is marked there too, from
    // before its first temporary, so that the start also clears what a killed one left in that folder.
    std::optional<RunMarker> markedAtStart;
    if (several && !programFolder.empty() && !SameFolder(programFolder, newFolder)) {
        markedAtStart.emplace(programFolder, "COPY FILES from the older set into " + newFolder, oldFolder, newFolder);
        try {
            markedAtStart->Begin();
        } catch (const FileError& e) {
            outcome.message = Describe(e) + "\n\nNo file was changed.";
            return outcome;
        }
    }
    auto endMarks = [&] {
        marker.End();
        if (markedAtStart) markedAtStart->End();
    };
    try {
        for (int n = 1; n <= 5; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            if (progress.file) progress.file(n);
            if (!newExists[i]) continue;  // a missing new file is not created
            // The new file's lines as they will be written, carried into in place: only the buffer
            // that is written is built, never a string per line.
            const LineTable& lines = newSets[i];
            const std::string_view bytes = JoinCrLfInto(out, lines);
            starts.resize(lines.size());
            for (std::size_t k = 0, at = 0; k < lines.size(); ++k) {
                starts[k] = at;
                at += lines[k].size() + 2;
            }
            CarryInto(oldSets[i], lines.size(),
                      [&](std::size_t k) { return std::string_view(out.data() + starts[k], lines[k].size()); }, map,
                      firstOf);
            staged.push_back(StageFile(newPaths[i], bytes));
            // The count steps every thousand lines and at each file's end; the page repaints at its own pace.
            for (std::size_t k = 0; k < lines.size(); ++k) {
                ++outcome.linesWritten;
                if (progress.written && (outcome.linesWritten % 1000 == 0 || k + 1 == lines.size()))
                    progress.written(outcome.linesWritten);
            }
        }
        if (several) marker.Begin();
        std::size_t placed = 0;
        try {
            CommitAllStaged(staged, placed);  // durable before the mark goes
        } catch (const FileError& e) {
            outcome.message = Describe(e);
            if (placed > 0) {
                outcome.message += "\n\nAlready carried over:";
                for (std::size_t j = 0; j < placed; ++j) outcome.message += "\n" + staged[j].path;
            } else {
                endMarks();
            }
            return outcome;
        }
    } catch (const FileError& e) {
        for (const StagedFile& s : staged) DiscardStaged(s);
        endMarks();
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }
    endMarks();
    outcome.ok = true;
    return outcome;
}

}  // namespace zelk
