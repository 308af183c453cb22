/*
 * Holds the program-wide values that pages pass to each other, with the current member file's line
 * table kept 1-based in Lines. PickMemberFile sets FilePath from KeyCall. ReadLines and SetTable
 * fill Lines[1..LineCount] from that file, and WriteLines or AppendLine put the lines back.
 */
#include "db/Module1.h"

#include "store/FileError.h"
#include "store/MemberLine.h"

namespace zelk {

// MaxLines + 1 slots make indices 1..MaxLines valid, with slot 0 unused.
Module1::Module1(std::string folder) : Lines(MaxLines + 1), folder_(std::move(folder)) {}

std::string Module1::ProgramFile(std::string_view name) const { return FindFile(folder_, name); }

std::string Module1::MemberFilePath(int fileNo) const { return ProgramFile(MemberFileName(fileNo)); }

void Module1::PickMemberFile() { FilePath = MemberFilePath(MemberFileNumber(KeyCall)); }

void Module1::ReadLines()
{
    // LineCount is zeroed first, so if the read throws, the table reads as empty instead of
    // holding the previous file's lines.
    LineCount = 0;
    SetTable(ReadLineTable(FilePath));
}

void Module1::WriteLines()
{
    const std::vector<std::string_view> lines(Lines.begin() + 1, Lines.begin() + 1 + LineCount);
    CheckMemberLines(FilePath, lines);
    WriteLineViews(FilePath, lines);
    LineIndex = LineCount + 1;
}

void Module1::AppendLine()
{
    // The file's current lines are checked before the append, and an absent file counts as empty;
    // with an empty table, an empty line is appended.
    CheckMemberLines(FilePath, ReadLineTableOrEmpty(FilePath));
    AppendTextLine(FilePath, LineCount >= 1 ? Lines[static_cast<std::size_t>(LineCount)] : std::string());
}

void Module1::ReadConfig()
{
    static_cast<ConfigValues&>(*this) = ReadConfigFile(folder_);
}

std::vector<std::string> Module1::TableLines() const
{
    return std::vector<std::string>(Lines.begin() + 1, Lines.begin() + 1 + LineCount);
}

void Module1::SetTable(std::vector<std::string> lines)
{
    // The check runs before any slot changes, so an oversized file leaves the table as it was.
    // Slots past the new LineCount keep old strings, which Table and TableLines never reach.
    if (lines.size() > MaxLines) throw FileError(FileError::Kind::TooManyLines, FilePath);
    for (std::size_t i = 0; i < lines.size(); ++i) Lines[i + 1] = std::move(lines[i]);
    LineCount = static_cast<int>(lines.size());
}

void Module1::SetTable(const LineTable& lines)
{
    if (lines.size() > MaxLines) throw FileError(FileError::Kind::TooManyLines, FilePath);
    for (std::size_t i = 0; i < lines.size(); ++i) Lines[i + 1].assign(lines[i]);
    LineCount = static_cast<int>(lines.size());
}

}  // namespace zelk
