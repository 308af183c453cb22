/*
 * Saves one edited member line. It re-reads the member's file and finds the line the page read,
 * first at its index and then by equal text. It then either replaces that line in place or, when
 * the new callsign belongs to another member file, appends it there and erases it from the old
 * file. FindCall looks for a callsign among lines, and SameFile decides whether the target and the
 * source are one file. CheckReplaceable runs on every file to be written before any write starts.
 */
#include "entry/MemberSave.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zelk {

namespace {

// Returns the 1-based index of the first line whose Call field equals call, or 0 when none does.
// skip is a 1-based line to leave out (0 leaves out none): lines {A, B, A} with call A and skip 1
// give 3.
int FindCall(const std::vector<std::string>& lines, const std::string& call, int skip = 0)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (static_cast<int>(i + 1) != skip && Get(lines[i], member::Call) == call) return static_cast<int>(i + 1);
    return 0;
}

// Equal strings count as the same file without touching the disk. Otherwise any error from
// std::filesystem::equivalent counts as different files.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

SaveResult SaveMember(const std::string& folder, const MemberRef& ref, const std::string& newLine,
                      const std::function<bool(const std::string& call)>& confirmDuplicate)
{
    SaveResult result;
    std::vector<std::string> lines = ReadTextLines(ref.filePath);
    CheckMemberLines(ref.filePath, lines);
    // The old callsign comes from the line the page read, not from the file, so it can still be
    // looked for after that line is gone.
    const std::string oldCall = Get(ref.originalLine, member::Call);
    int index = ref.lineIndex;
    // An index out of range, or one whose line differs from the original, sends the search to the
    // text of the line.
    if (index < 1 || index > static_cast<int>(lines.size()) ||
        lines[static_cast<std::size_t>(index - 1)] != ref.originalLine) {
        // Lines added or removed before it move it; any other difference is someone else's change.
        auto same = std::find(lines.begin(), lines.end(), ref.originalLine);
        if (same == lines.end()) {
            result.filePath = ref.filePath;
            // The status is left at its default NotFound unless some line still carries the old
            // callsign.
            if (FindCall(lines, oldCall) != 0) result.status = SaveResult::Status::Changed;
            return result;
        }
        index = static_cast<int>(same - lines.begin()) + 1;
    }

    const std::string newCall = Get(newLine, member::Call);
    // The member file is chosen from the new callsign, so a callsign edit can move the member to
    // another file.
    const std::string targetPath = FindFile(folder, MemberFileName(MemberFileNumber(newCall)));
    const bool move = !SameFile(targetPath, ref.filePath);
    std::vector<std::string> target = move ? ReadTextLinesOrEmpty(targetPath) : std::vector<std::string>{};
    CheckMemberLines(targetPath, target);
    // callFile is where a duplicate of the new callsign would stand: the target when moving, the
    // source file otherwise.
    std::vector<std::string>& callFile = move ? target : lines;

    // Checked only when the callsign changed. In place, the member's own line is skipped so it
    // never counts as its own duplicate. An empty confirmDuplicate lets the duplicate through.
    if (newCall != oldCall && FindCall(callFile, newCall, move ? 0 : index) != 0 && confirmDuplicate &&
        !confirmDuplicate(Trim(newCall))) {
        result.status = SaveResult::Status::Declined;
        return result;
    }

    // A file the user may not write stops the save before either file is rewritten.
    CheckReplaceable(ref.filePath);
    if (move) CheckReplaceable(targetPath);
    result.status = SaveResult::Status::Saved;
    // In place there is one write, and the result keeps the member's index.
    if (!move) {
        lines[static_cast<std::size_t>(index - 1)] = newLine;
        WriteTextLines(ref.filePath, lines);
        result.filePath = ref.filePath;
        result.lineIndex = index;
        result.lines = std::move(lines);
        return result;
    }

    // The new file first: should the old one then fail, the member stands twice rather than nowhere.
    if (target.size() >= MaxLines) throw FileError(FileError::Kind::TooManyLines, targetPath);
    target.push_back(newLine);
    WriteTextLines(targetPath, target);
    lines.erase(lines.begin() + (index - 1));
    // A failure here is not thrown, because the member already stands in the target. The result
    // reports OldFileKept with the error text and still points at the target.
    try {
        WriteTextLines(ref.filePath, lines);
    } catch (const FileError& e) {
        result.status = SaveResult::Status::OldFileKept;
        result.error = Describe(e);
    }
    result.filePath = targetPath;
    // The appended line is the last one, so its 1-based index is the target's new size.
    result.lineIndex = static_cast<int>(target.size());
    result.lines = std::move(target);
    return result;
}

}  // namespace zelk
