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

// The lock file, or the one its stale-lock removal makes beside it for a moment: nothing to pick or copy.
bool IsFolderLockFile(std::string_view name);

class FolderLock {
public:
    enum class Outcome {
        Taken,
        Held,       // a live copy of the program holds it; holderPid and holderHost say which where known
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

private:
    std::string path_;
    std::unique_ptr<QLockFile> file_;
};

// The process id of the live copy of the program holding folder's lock (this copy's own included), or
// nothing when none holds it; 0 when one does whose id cannot be read. A lock left by a copy that is
// gone is removed on the way.
std::optional<long long> FolderLockHolder(const std::string& folder);

// A run that writes into a folder other than its own program folder refuses one that a running copy of
// the program works on, which would not see its files change: the refusal naming the folder and the
// copy, or empty when no copy holds the folder.
std::string HeldByAnotherCopy(const std::string& folder);

}  // namespace zelk
