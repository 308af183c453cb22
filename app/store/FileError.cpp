/*
 * Builds a FileError's message once, in its constructor, from its kind, path and detail; Describe
 * hands back that text.
 */
#include "store/FileError.h"

namespace zelk {

namespace {
std::string KindText(FileError::Kind kind)
{
    switch (kind) {
    case FileError::Kind::NotFound: return "File not found";
    case FileError::Kind::PathNotFound: return "Path not found";
    case FileError::Kind::PastEnd: return "Input past end of file";
    case FileError::Kind::TooManyLines: return "File holds more than 20000 lines";
    case FileError::Kind::ReadFailed: return "File could not be read";
    case FileError::Kind::WriteFailed: return "File could not be written";
    case FileError::Kind::NotRegularFile: return "Not a regular file";
    case FileError::Kind::TooLarge: return "File too large";
    case FileError::Kind::NotMemberFile: return "Not a member file";
    }
    return "File error";
}

std::string Message(FileError::Kind kind, const std::string& path, const std::string& detail)
{
    // "/x/ZELKDB4.TXT: line 3 is not a member line: it holds NUL bytes.": the line is what the user looks for.
    if (kind == FileError::Kind::NotMemberFile && !detail.empty()) return path + ": " + detail;
    // Otherwise the kind leads, as in "File could not be read: /x/ZELK.CFG (Permission denied)". A
    // NotMemberFile without a detail reads "Not a member file: " followed by the path.
    return KindText(kind) + ": " + path + (detail.empty() ? "" : " (" + detail + ")");
}
}  // namespace

// The base is built before the members, so Message reads path before it is moved into path_.
FileError::FileError(Kind kind, std::string path, const std::string& detail)
    : std::runtime_error(Message(kind, path, detail)),
      kind_(kind), path_(std::move(path)), detail_(detail)
{
}

std::string Describe(const FileError& e) { return e.what(); }

}  // namespace zelk
