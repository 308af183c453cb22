#pragma once
#include <stdexcept>
#include <string>

namespace zelk {

// A failure of a file routine; the page that started the action catches it and says what went wrong.
class FileError : public std::runtime_error {
public:
    enum class Kind {
        NotFound,
        PathNotFound,
        PastEnd,
        TooManyLines,
        ReadFailed,
        WriteFailed,
        NotRegularFile,  // a named pipe, a device, a socket: reading one may never end
        TooLarge,        // larger than any file of its kind can be
        NotMemberFile,   // holds a line no member file holds; the detail names the line and why
    };

    FileError(Kind kind, std::string path, const std::string& detail = {});

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }  // the reason, e.g. "Permission denied"; may be empty

private:
    Kind kind_;
    std::string path_;
    std::string detail_;
};

// "File not found: /x/ZELKDB1.TXT" and the like, for message boxes.
std::string Describe(const FileError& e);

}  // namespace zelk
