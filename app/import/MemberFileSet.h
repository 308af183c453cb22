#pragma once
// The five member files held in memory for one log run: each is read when a contact first needs it and
// written at most once, at the end, so a run that stops on a failure leaves every file as it was.
#include "store/FileError.h"
#include "import/CallIndex.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

namespace zelk {

class MemberFileSet {
public:
    explicit MemberFileSet(std::string folder);

    // The lines of member file fileNo (1-5), read on first use; a missing file holds none.
    // Throws FileError for an unreadable file or one of more than 20000 lines.
    std::vector<std::string>& Lines(int fileNo);
    // Index (0-based) of the first line whose columns 1-11 equal call11 (11 characters); none for an
    // all-blank call.
    std::optional<std::size_t> Find(int fileNo, std::string_view call11);

    struct Found {
        int fileNo;
        std::size_t index;
    };
    // The first line equal to call11 in files 1 to 5 searched in that order; a file is read only when
    // the files before it lack the call.
    std::optional<Found> FindInOrder(std::string_view call11);

    void MarkChanged(int fileNo) { changed_[static_cast<std::size_t>(fileNo - 1)] = true; }
    // The run named in the folder's marker while WriteChanged replaces more than one file.
    void NameRun(std::string name, std::string detail)
    {
        runName_ = std::move(name);
        runDetail_ = std::move(detail);
    }
    // Rewrites every marked file, in file order. A failed write throws ImportWriteError.
    std::vector<std::string> WriteChanged();

    std::string PathOf(int fileNo) const;

private:
    struct File {
        bool loaded = false;
        bool indexed = false;
        std::vector<std::string> lines;
        CallIndex index;
    };
    File& Load(int fileNo);

    std::string folder_;
    std::array<File, 5> files_;
    std::array<bool, 5> changed_{};
    CallIndex inOrder_;  // files 1 to inOrderFiles_, an earlier file's line first
    int inOrderFiles_ = 0;
    std::string runName_ = "A log import";
    std::string runDetail_;
};

// A member file could not be written at the end of a run; written holds the files already rewritten.
class ImportWriteError : public FileError {
public:
    ImportWriteError(const FileError& e, std::vector<std::string> written)
        : FileError(e), written_(std::move(written))
    {
    }
    const std::vector<std::string>& written() const { return written_; }

private:
    std::vector<std::string> written_;
};

// The 11 characters compared with a member line's callsign columns.
inline bool IsBlankCall(std::string_view call11) { return call11.find_first_not_of(' ') == std::string_view::npos; }

// Contact keys compare as text by character code, so blanks come before every digit.
std::string KeyOfBandDate(std::string_view mmddyy);  // "MMDDYY" -> "YYMMDD"

}  // namespace zelk
