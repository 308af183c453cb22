#pragma once
// One copy of the program per program folder: the toolkit's lock file in the folder, held while the
// program runs. A copy that crashed or was killed leaves the file behind but not the lock: the next
// start sees that its process is gone and takes the lock over.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLockFile;

namespace zelk {

inline constexpr std::string_view FolderLockName = "ZELK.LOCK";

// The lock file, the one its stale-lock removal makes beside it for a moment, or the lock file of a copy
// run (CopyLock.h): nothing to pick or copy.
bool IsFolderLockFile(std::string_view name);

// The toolkit opens whatever stands at the lock file's name, and the open of a named pipe waits for ever:
// what stands there (or beside it, for the stale-lock removal) in place of a file, looked at without
// opening it; a link to a file is read through as the file. Empty when both are files or absent.
struct NotALockFile {
    std::string path;
    std::string what;  // "a named pipe", "a folder", "a link to nothing", ...
};
std::optional<NotALockFile> FolderLockNotAFile(const std::string& folder);

class FolderLock {
public:
    enum class Outcome {
        Taken,
        Held,       // a live copy of the program holds it; holderPid and holderHost say which where known
        NotAFile,   // notAFile says what stands there; it must be removed before any copy can start
        Impossible  // the folder cannot hold the file (reason): no copy can take it, none is kept out
    };
    explicit FolderLock(const std::string& folder);
    ~FolderLock();  // lets go of a lock taken
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome Take();
    std::string Path() const { return path_; }
    long long holderPid = 0;  // 0: not known
    QString holderHost;       // empty: this machine
    QString reason;
    NotALockFile notAFile;

private:
    std::string path_;
    std::unique_ptr<QLockFile> file_;
};

// The process id of the live copy of the program holding folder's lock (this copy's own included), or
// nothing when none holds it; 0 when one does whose id cannot be read. A lock left by a copy that is
// gone is removed on the way. A lock file that is no file is not looked into: nothing.
std::optional<long long> FolderLockHolder(const std::string& folder);

// A run that writes into a folder other than its own program folder refuses one that a running copy of
// the program works on, which would not see its files change, and one whose lock file is no file, which
// cannot tell: the refusal naming the folder and the copy or the file, or empty when no copy holds the folder.
std::string HeldByAnotherCopy(const std::string& folder);

}  // namespace zelk
