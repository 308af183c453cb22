#pragma once
// Whole-file reads.
#include "store/FileBuffers.h"

#include <string>
#include <string_view>

namespace zelk {

std::string ReadWholeFile(const std::string& path);  // throws FileError

// A whole file read into out, reusing its memory (a kept block for a large file): the bytes as a view
// into it. The same FileErrors as ReadWholeFile.
std::string_view ReadWholeFileInto(FileBuffer& out, const std::string& path);

}  // namespace zelk
