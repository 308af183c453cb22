#include "import/FileConverter.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"

#include <algorithm>

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace zelk {

namespace {

constexpr std::size_t Ver4Width = 214;  // through the notes

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A line being converted, in place in the output: it only grows by the padding before any change.
struct LineAt {
    char* data;
    std::size_t size;

    // The columns col..col+width-1 the line holds.
    std::string_view Held(std::size_t col, std::size_t width) const
    {
        if (col > size) return {};
        return std::string_view(data + col - 1, std::min(width, size - col + 1));
    }
    // Overwrites from col on, inside the line only.
    void Overwrite(std::size_t col, std::string_view text) const
    {
        if (col > size) return;
        text.copy(data + col - 1, std::min(text.size(), size - col + 1));
    }
};

// Writes the converted line at `at`, which has room for the longer of the line and Ver4Width, without its
// line end; returns its length.
std::size_t ConvertInto(char* at, std::string_view line)
{
    if (!line.empty()) line.copy(at, line.size());
    std::size_t size = line.size();
    if (size < Ver4Width && !Blank(LineAt{at, size}.Held(128, Ver4Width - 127))) {
        std::memset(at + size, ' ', Ver4Width - size);
        size = Ver4Width;
    }
    const LineAt l{at, size};
    // Saved in fixed buffers: a full set is 100000 lines, and each allocation costs here.
    const std::string_view heldAge = l.Held(128, 7);
    const std::string_view heldNotes = l.Held(135, 74);
    char age[7];
    char notes[74];
    heldAge.copy(age, sizeof age);
    heldNotes.copy(notes, sizeof notes);
    const std::string_view savedAge(age, heldAge.size());
    const std::string_view savedNotes(notes, heldNotes.size());
    static const std::string blanks(80, ' ');
    l.Overwrite(128, std::string_view(blanks).substr(0, 7));
    l.Overwrite(135, std::string_view(blanks).substr(0, 80));
    l.Overwrite(54, std::string_view(blanks).substr(0, 8));
    l.Overwrite(116, std::string_view(blanks).substr(0, 12));
    l.Overwrite(134, savedAge);
    l.Overwrite(141, savedNotes);
    return size;
}

}  // namespace

std::string Ver4CopyName(int fileNo) { return "ZELKDB" + std::to_string(fileNo) + "-V4.TXT"; }

std::string ConvertVer4Line(std::string line)
{
    std::string out(std::max(line.size(), Ver4Width), ' ');
    out.resize(ConvertInto(out.data(), line));
    return out;
}

ConvertOutcome ConvertVer4Files(const std::string& programFolder, const std::function<void(int fileNo)>& progress)
{
    ConvertOutcome outcome;
    struct Set {
        int fileNo;
        std::string path;
        std::string copy;
        LineTable lines;
    };
    std::vector<Set> sets;
    sets.reserve(5);
    try {
        for (int n = 1; n <= 5; ++n) {
            const std::string copy = FindFile(programFolder, Ver4CopyName(n));
            if (FileExists(copy)) {
                outcome.message = "The copy " + copy +
                                  " of an earlier conversion exists: the member files are already converted.\n\n"
                                  "No file was changed.";
                return outcome;
            }
        }
        for (int n = 1; n <= 5; ++n) {
            std::string path = FindFile(programFolder, MemberFileName(n));
            if (!FileExists(path)) continue;
            sets.push_back({n, std::move(path), FindFile(programFolder, Ver4CopyName(n)), {}});
            Set& s = sets.back();
            s.lines.Load(s.path);
            for (std::size_t i = 0; i < s.lines.size(); ++i) {
                if (s.lines[i].size() > Ver4LineWidth) {
                    outcome.message = s.path + " holds a line longer than a Ver4.xx line (line " + std::to_string(i + 1) +
                                      ", " + std::to_string(s.lines[i].size()) +
                                      " columns): it is not in the Ver4.xx layout.\n\nNo file was changed.";
                    return outcome;
                }
            }
            CheckMemberLines(s.path, s.lines);  // a NUL byte no later reader would take back
        }
    } catch (const FileError& e) {
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }

    // Copies first, then the converted files; a copy that fails takes the earlier copies away again, so
    // that they do not stop a later run.
    std::vector<std::string> copies;
    // From the first copy to the last replacement: a run cut off there leaves copies that refuse a second
    // run, and perhaps some files converted and some not, which the next start reports.
    RunMarker marker(programFolder, ConvertRunName, "");
    try {
        if (sets.size() > 0) marker.Begin();
        FolderSyncBatch copiesSyncOnce;  // the copies are durable, one folder sync for all, before any file is replaced
        for (const Set& s : sets) {
            WriteFileAtomic(s.copy, s.lines.Bytes());
            copies.push_back(s.copy);
        }
    } catch (const FileError& e) {
        for (const std::string& c : copies) std::remove(c.c_str());
        marker.End();
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }
    std::vector<StagedFile> staged;
    FileBuffer out;  // one kept block for every file: no fresh memory to fault in on each run
    try {
        for (Set& s : sets) {
            if (progress) progress(s.fileNo);
            // Each line converted straight into the bytes written: no string per line.
            char* p = out.Reserve(0, s.lines.Bytes().size() + s.lines.size() * (Ver4Width + 2));
            std::size_t used = 0;
            for (std::string_view line : s.lines) {
                used += ConvertInto(p + used, line);
                p[used++] = '\r';
                p[used++] = '\n';
            }
            staged.push_back(StageFile(s.path, std::string_view(p, used)));
        }
    } catch (const FileError& e) {
        for (const StagedFile& f : staged) DiscardStaged(f);
        for (const std::string& c : copies) std::remove(c.c_str());
        marker.End();
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }
    std::size_t placed = 0;
    try {
        CommitAllStaged(staged, placed);  // durable before the mark goes
    } catch (const FileError& e) {
        outcome.message = Describe(e) + "\n\nThe copies ZELKDB1-V4.TXT to ZELKDB5-V4.TXT hold the files as they were.";
        return outcome;
    }
    marker.End();
    outcome.ok = true;
    return outcome;
}

}  // namespace zelk
