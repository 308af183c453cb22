/*
 * Builds a new member's fixed-column line from the add page's boxes, adds it to a member file, and
 * removes a member's line by callsign. AddMember reads the raw bytes, checks the lines, and
 * refuses a duplicate callsign or a full file. Otherwise it rewrites the whole file atomically
 * with the new line at the end. DeleteMember re-reads the lines, drops the first match and
 * rewrites the rest with CR LF ends.
 */
#include "db/MemberEdit.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

namespace zelk {

std::string NewMemberBoxText(std::string_view typed) { return Trim(Upper(OneLine(typed))); }

std::string JoinDateField(std::string_view typed)
{
    const std::string blanks(6, ' ');
    if (typed == "MM-DD-YY") return blanks;
    std::string date(typed);
    // The separators are dropped by position, whatever they are: 01-05-24 gives 010524.
    if (date.size() == 8) date = date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2);
    return date.size() == 6 && AllDigits(date) ? date : blanks;
}

std::string NewMemberLine(const NewMemberFields& f)
{
    std::string line(member::NewLineWidth, ' ');
    Put(line, member::Call, f.call);
    Put(line, member::Number, f.number);
    Put(line, member::Name, f.name);
    Put(line, member::Qth, f.qth);
    Put(line, member::State, f.state);
    Put(line, member::Notes, f.comments);
    Put(line, member::JoinDate, JoinDateField(f.joinDate));
    return line;
}

int FindDuplicateCall(const std::vector<std::string>& lines, std::string_view call)
{
    // Get returns all 11 stored columns, so the call is padded to compare exactly;
    // FindMemberToDelete trims both sides instead.
    const std::string key = PadRight(call, 11);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Get(lines[i], member::Call) == key) return static_cast<int>(i + 1);
    return 0;
}

namespace {

// The file's bytes, empty when it does not exist.
std::string ReadIfPresent(const std::string& path)
{
    try {
        return ReadWholeFile(path);
    } catch (const FileError& e) {
        // Only a missing file reads as empty; a missing folder or a read error still throws.
        if (e.kind() == FileError::Kind::NotFound) return {};
        throw;
    }
}

}  // namespace

AddResult AddMember(const std::string& path, const NewMemberFields& fields)
{
    std::string bytes = ReadIfPresent(path);
    auto lines = SplitLines(bytes, LineEnds::Program);
    // The bytes are read whole so that they can be rewritten, and the line limit is applied here
    // instead.
    if (lines.size() > MaxLines) throw FileError(FileError::Kind::TooManyLines, path);
    CheckMemberLines(path, lines);
    // This is checked before the size limit, so a full file still reports a duplicate.
    if (FindDuplicateCall(lines, fields.call) != 0) return {AddOutcome::Duplicate, std::move(lines)};
    // A file of exactly MaxLines lines is full; one with more lines has already thrown above.
    if (lines.size() >= MaxLines) return {AddOutcome::FileFull, std::move(lines)};

    std::string line = NewMemberLine(fields);
    // A last line without its line end would otherwise swallow the new member.
    const bool ended = bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n';
    // The whole file is rewritten rather than appended to: a failure (a full disk) then leaves it as it
    // was, instead of holding a cut line that the next ADD takes for a duplicate.
    if (!ended) bytes += "\r\n";
    bytes += line;
    bytes += "\r\n";
    WriteFileAtomic(path, bytes);
    lines.push_back(std::move(line));
    return {AddOutcome::Added, std::move(lines)};
}

int FindMemberToDelete(const std::vector<std::string>& lines, std::string_view call)
{
    const std::string key = Trim(call);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (GetTrim(lines[i], member::Call) == key) return static_cast<int>(i + 1);
    return 0;
}

std::pair<std::string, std::string> DeleteSummary(std::string_view line)
{
    // The QTH is trimmed so that the comma follows it directly.
    return {Get(line, member::Call) + "  ZELK#: " + Get(line, member::Number) + "    " + Get(line, member::Name),
            GetTrim(line, member::Qth) + ", " + Get(line, member::State)};
}

DeleteResult DeleteMember(const std::string& path, std::string_view call)
{
    auto lines = ReadTextLinesOrEmpty(path);
    CheckMemberLines(path, lines);
    int index = FindMemberToDelete(lines, call);
    if (index == 0) return {false, std::move(lines)};
    // FindMemberToDelete counts from 1.
    lines.erase(lines.begin() + (index - 1));
    WriteTextLines(path, lines);
    return {true, std::move(lines)};
}

}  // namespace zelk
