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
    }
    return "File error";
}
}  // namespace

FileError::FileError(Kind kind, std::string path, const std::string& detail)
    : std::runtime_error(KindText(kind) + ": " + path + (detail.empty() ? "" : " (" + detail + ")")),
      kind_(kind), path_(std::move(path)), detail_(detail)
{
}

std::string Describe(const FileError& e) { return e.what(); }

}  // namespace zelk
