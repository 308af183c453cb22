#pragma once
// The five member files held in memory for one roster run. A file is read when the run first needs it,
// into one buffer with its lines as views (a changed or added line is kept beside them); a member is
// found through an index of callsigns (the first line of each, appended lines included) instead of a
// search from the top; the files are written only at the end, so a run that stops on a failure leaves
// every file as it was.
#include "store/Files.h"
#include "import/CallIndex.h"
#include "import/MemberFileSet.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class MemberTables {
public:
    explicit MemberTables(std::string folder);

    // The lines of member file fileNo (1-5), read on first use; a missing file holds none. Throws
    // FileError for an unreadable file or one of more than 20000 lines.
    const std::vector<std::string_view>& Lines(int fileNo);
    // Index (0-based) of the first line whose columns 1-11 (blank-padded) equal call11.
    std::optional<std::size_t> Find(int fileNo, std::string_view call11);
    void Replace(int fileNo, std::size_t index, std::string_view line);
    // Adds a line at the end; throws FileError(TooManyLines) when the file would pass 20000 lines.
    void Append(int fileNo, std::string_view line);

    void MarkChanged(int fileNo) { Table(fileNo).changed = true; }
    // The run named in the folder's marker while WriteChanged replaces more than one file.
    void NameRun(std::string name, std::string detail)
    {
        runName_ = std::move(name);
        runDetail_ = std::move(detail);
    }
    // Rewrites the marked files in file order; a file that did not exist is written only when lines
    // were appended to it. Every file is checked for being replaceable before the first is written; a
    // failed write throws ImportWriteError naming the files already written.
    std::vector<std::string> WriteChanged();

    std::string PathOf(int fileNo) const;

private:
    struct File {
        bool loaded = false;
        bool existed = false;
        bool indexed = false;
        bool changed = false;
        bool appended = false;
        LineTable read;
        std::vector<std::string_view> lines;
        CallIndex index;
    };
    // Keeps a copy of a changed or added line for as long as the tables live: lines are copied into
    // large blocks rather than allocated one by one.
    std::string_view Keep(std::string_view line);
    File& Table(int fileNo) { return files_[static_cast<std::size_t>(fileNo - 1)]; }
    File& Load(int fileNo);
    static bool Writes(const File& f) { return f.changed && (f.existed || f.appended); }

    std::string folder_;
    std::array<File, 5> files_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::size_t blockSize_ = 0;
    std::string runName_ = "A roster read";
    std::string runDetail_;
};

}  // namespace zelk
