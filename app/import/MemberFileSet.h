#pragma once
// The five member files held in memory for one import run (a log's contacts, a roster list): each is read
// when the run first needs it, into one buffer with its lines as views, a member found through an index of
// callsigns instead of a search from the top, and the files written at most once, at the end, after every
// one of them was checked for being replaceable: a run that stops on a failure leaves every file as it was.
#include "store/FileError.h"
#include "store/Files.h"
#include "import/CallIndex.h"

#include <array>
#include <memory>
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
    // Throws FileError for an unreadable file, one of more than 20000 lines, or one holding a line no
    // member file holds (CheckMemberLines).
    const std::vector<std::string_view>& Lines(int fileNo);
    // Writes text over the columns from col on of a line read before, the line first padded with
    // blanks to padTo columns when it is shorter, as SetCol on a string would.
    void SetColumns(int fileNo, std::size_t index, std::size_t col, std::string_view text, std::size_t padTo);
    // Puts line in place of line index, which keeps its callsign columns (the index is not changed).
    void Replace(int fileNo, std::size_t index, std::string_view line);
    // Adds a line at the end and marks the file changed; throws FileError(TooManyLines) when the file
    // would pass 20000 lines.
    void Append(int fileNo, std::string_view line);
    // Index (0-based) of the first line whose columns 1-11 (blank-padded) equal call11 (11 characters).
    // A blank call finds nothing: neither a contact nor a list line without a call is a member's.
    std::optional<std::size_t> Find(int fileNo, std::string_view call11);

    struct Found {
        int fileNo;
        std::size_t index;
    };
    // The first line equal to call11 in files 1 to 5 searched in that order; a file is read only when
    // the files before it lack the call. For runs that append no lines.
    std::optional<Found> FindInOrder(std::string_view call11);
    // Hints that FindInOrder(call11), and then column col of a line found, will be wanted soon: a run
    // that names several ahead waits on memory for them together.
    void Prefetch(std::string_view call11) const;
    // The same for Find(fileNo, call11), once that file is indexed.
    void Prefetch(int fileNo, std::string_view call11) const;
    // Where a line lies is itself a fetch: hint that first, its columns after.
    void PrefetchLine(int fileNo, std::size_t index) const;
    void PrefetchColumn(int fileNo, std::size_t index, std::size_t col) const;

    void MarkChanged(int fileNo) { Table(fileNo).changed = true; }
    // The run named in the folder's marker while WriteChanged replaces more than one file.
    void NameRun(std::string name, std::string detail)
    {
        runName_ = std::move(name);
        runDetail_ = std::move(detail);
    }
    // Rewrites the marked files in file order; a file that did not exist is written only when lines
    // were appended to it. Every file it will replace is checked first: one the user may not write
    // throws its FileError before any is written. A failed write throws ImportWriteError naming the
    // files already written.
    std::vector<std::string> WriteChanged();

    std::string PathOf(int fileNo) const;

private:
    // A file is kept as it was read, its lines as views into that buffer; a line edited without
    // changing its length is edited there, so a run that only sets dates writes the buffer whole.
    struct File {
        bool loaded = false;
        bool existed = false;
        bool indexed = false;
        bool changed = false;
        bool appended = false;
        bool moved = false;  // a line lives outside the read buffer
        LineTable read;
        std::vector<std::string_view> lines;
        CallIndex index;
    };
    File& Table(int fileNo) { return files_[static_cast<std::size_t>(fileNo - 1)]; }
    const File& Table(int fileNo) const { return files_[static_cast<std::size_t>(fileNo - 1)]; }
    File& Load(int fileNo);
    bool FindsNothingFor(std::string_view call11) const;
    static bool Writes(const File& f) { return f.changed && (f.existed || f.appended); }
    // Room for a line that outgrew its place or was added, kept while the set lives: in large blocks,
    // not one by one.
    char* KeepRoom(std::size_t size);
    std::string_view Keep(std::string_view line);

    std::string folder_;
    std::array<File, 5> files_;
    CallIndex inOrder_;  // files 1 to inOrderFiles_, an earlier file's line first
    int inOrderFiles_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::size_t blockSize_ = 0;
    std::string runName_ = "An import";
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
