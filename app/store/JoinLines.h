#pragma once
// Lines joined with CR LF: into one buffer, or written as a whole file.
#include "store/FileBuffers.h"
#include "store/LineTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Each line followed by CR LF, in one buffer.
std::string JoinCrLf(std::span<const std::string_view> lines);
// The same into out, reusing its memory; the bytes as a view into it.
std::string_view JoinCrLfInto(FileBuffer& out, std::span<const std::string_view> lines);
std::string_view JoinCrLfInto(FileBuffer& out, const LineTable& lines);
std::string JoinCrLf(const std::vector<std::string>& lines);
// Each line followed by CR LF, atomically.
void WriteLineViews(const std::string& path, std::span<const std::string_view> lines);
void WriteLineTable(const std::string& path, const LineTable& lines);
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// Adds one line and CR LF at the end, creating the file when missing; a last line without its line end
// gets one first. The file is rewritten atomically, so a failure (a full disk) leaves it as it was
// rather than holding a cut line.
void AppendTextLine(const std::string& path, std::string_view line);

}  // namespace zelk
