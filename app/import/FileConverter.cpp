#include "import/FileConverter.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <algorithm>

#include <array>
#include <cstdio>
#include <string_view>

namespace zelk {

namespace {

constexpr std::size_t Ver4Width = 214;  // through the notes

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The columns col..col+width-1 the line holds.
std::string_view Held(const std::string& line, std::size_t col, std::size_t width)
{
    if (col > line.size()) return {};
    return std::string_view(line).substr(col - 1, width);
}

// Overwrites from col on, inside the line only.
void Overwrite(std::string& line, std::size_t col, std::string_view text)
{
    if (col > line.size()) return;
    line.replace(col - 1, std::min(text.size(), line.size() - col + 1), text.substr(0, line.size() - col + 1));
}

}  // namespace

std::string Ver4CopyName(int fileNo) { return "ZELKDB" + std::to_string(fileNo) + "-V4.TXT"; }

std::string ConvertVer4Line(std::string line)
{
    if (line.size() < Ver4Width && !Blank(Held(line, 128, Ver4Width - 127))) line.resize(Ver4Width, ' ');
    // Saved in fixed buffers: a full set is 100000 lines, and each allocation costs here.
    const std::string_view heldAge = Held(line, 128, 7);
    const std::string_view heldNotes = Held(line, 135, 74);
    char age[7];
    char notes[74];
    heldAge.copy(age, sizeof age);
    heldNotes.copy(notes, sizeof notes);
    const std::string_view savedAge(age, heldAge.size());
    const std::string_view savedNotes(notes, heldNotes.size());
    static const std::string blanks(80, ' ');
    Overwrite(line, 128, std::string_view(blanks).substr(0, 7));
    Overwrite(line, 135, std::string_view(blanks).substr(0, 80));
    Overwrite(line, 54, std::string_view(blanks).substr(0, 8));
    Overwrite(line, 116, std::string_view(blanks).substr(0, 12));
    Overwrite(line, 134, savedAge);
    Overwrite(line, 141, savedNotes);
    return line;
}

ConvertOutcome ConvertVer4Files(const std::string& programFolder, const std::function<void(int fileNo)>& progress)
{
    ConvertOutcome outcome;
    struct Set {
        int fileNo;
        std::string path;
        std::string copy;
        std::string bytes;
        std::vector<std::string> lines;
    };
    std::vector<Set> sets;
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
            Set s{n, FindFile(programFolder, MemberFileName(n)), FindFile(programFolder, Ver4CopyName(n)), {}, {}};
            if (!FileExists(s.path)) continue;
            s.bytes = ReadWholeFile(s.path);
            s.lines = SplitLines(s.bytes, LineEnds::Program);
            if (s.lines.size() > MaxLines) throw FileError(FileError::Kind::TooManyLines, s.path);
            for (std::size_t i = 0; i < s.lines.size(); ++i) {
                if (s.lines[i].size() > Ver4LineWidth) {
                    outcome.message = s.path + " holds a line longer than a Ver4.xx line (line " + std::to_string(i + 1) +
                                      ", " + std::to_string(s.lines[i].size()) +
                                      " columns): it is not in the Ver4.xx layout.\n\nNo file was changed.";
                    return outcome;
                }
            }
            sets.push_back(std::move(s));
        }
    } catch (const FileError& e) {
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }

    // Copies first, then the converted files; a copy that fails takes the earlier copies away again, so
    // that they do not stop a later run.
    std::vector<std::string> copies;
    try {
        for (const Set& s : sets) {
            WriteFileAtomic(s.copy, s.bytes);
            copies.push_back(s.copy);
        }
    } catch (const FileError& e) {
        for (const std::string& c : copies) std::remove(c.c_str());
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }
    std::vector<StagedFile> staged;
    try {
        for (Set& s : sets) {
            if (progress) progress(s.fileNo);
            for (std::string& line : s.lines) line = ConvertVer4Line(std::move(line));
            staged.push_back(StageFile(s.path, JoinCrLf(s.lines)));
        }
    } catch (const FileError& e) {
        for (const StagedFile& f : staged) DiscardStaged(f);
        for (const std::string& c : copies) std::remove(c.c_str());
        outcome.message = Describe(e) + "\n\nNo file was changed.";
        return outcome;
    }
    FolderSyncBatch syncOnce;
    for (std::size_t k = 0; k < staged.size(); ++k) {
        try {
            CommitStaged(staged[k]);
        } catch (const FileError& e) {
            for (std::size_t j = k + 1; j < staged.size(); ++j) DiscardStaged(staged[j]);
            outcome.message = Describe(e) + "\n\nThe copies ZELKDB1-V4.TXT to ZELKDB5-V4.TXT hold the files as they were.";
            return outcome;
        }
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace zelk
