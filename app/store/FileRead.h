#pragma once
// Whole-file reads.
#include "store/FileBuffers.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zelk {

// Every read opens without waiting and reads a regular file only: a named pipe, a device or a socket is
// refused (NotRegularFile) before a byte is read, as reading one may never end.

// The most a member file can hold: 20000 lines of the longest member line, each with CR LF. A member file,
// ZELK.CFG or ZELK.RESTORING (known by name, whatever the letter case) larger than this is refused
// (TooLarge) before it is read; logs, lists and award files may be larger and are read whatever their size.
constexpr std::size_t MaxMemberFileBytes = 20000 * (400 + 2);
// The size past which a read of path is refused.
std::size_t ReadLimit(std::string_view path);

std::string ReadWholeFile(const std::string& path);  // throws FileError

// A whole file read into out, reusing its memory (a kept block for a large file): the bytes as a view
// into it. The same FileErrors as ReadWholeFile.
std::string_view ReadWholeFileInto(FileBuffer& out, const std::string& path);

}  // namespace zelk
