#pragma once
// File access for the program's own files: whole-file reads, atomic rewrites, case-insensitive names.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr std::size_t MaxLines = 20000;

enum class LineEnds {
    Program,  // CR LF or CR ends a line; LF alone does not (the program's own files)
    Outside,  // CR LF, CR or LF (logs and lists written by other tools)
};

std::string JoinPath(std::string_view folder, std::string_view name);

// The existing file in folder whose name equals name whatever the letter case (an exact match wins);
// folder/name when there is none, so that a new file gets the name as given.
std::string FindFile(std::string_view folder, std::string_view name);
// A path as typed: when the file does not exist as spelled, one in the same folder differing only in case.
std::string ResolvePath(std::string_view path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Every line of a file. Throws FileError: NotFound / PathNotFound when missing, TooManyLines past
// maxLines, ReadFailed on an I/O error. An empty file gives no lines.
std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends = LineEnds::Program,
                                       std::size_t maxLines = MaxLines);
// The same, but a missing file reads as no lines.
std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends = LineEnds::Program,
                                              std::size_t maxLines = MaxLines);
// Splits text into lines by the given rule (a last line without its end counts).
std::vector<std::string> SplitLines(std::string_view text, LineEnds ends);

std::string ReadWholeFile(const std::string& path);  // throws FileError

// Writes a temporary file beside path, flushes it and renames it over path; on failure path is untouched
// and FileError(WriteFailed) is thrown.
void WriteFileAtomic(const std::string& path, std::string_view bytes);
// Each line followed by CR LF, atomically.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
std::string JoinCrLf(const std::vector<std::string>& lines);
// Adds one line and CR LF at the end, creating the file when missing.
void AppendTextLine(const std::string& path, std::string_view line);

}  // namespace zelk
