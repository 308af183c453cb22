/*
 * Takes and probes the one lock file of a program folder through QLockFile. Every path to the lock
 * first passes FolderLockNotAFile, so nothing opens a pipe or folder standing at the lock's name.
 * Take keeps its QLockFile in file_ for as long as the FolderLock lives. FolderLockHolder makes
 * the same attempt but lets go at once. HeldByAnotherCopy turns both checks into the refusal a run
 * shows.
 */
#include "platform/FolderLock.h"

#include "store/CopyLock.h"
#include "store/Files.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace zelk {

namespace {

// The toolkit's name for the lock it takes while it removes a stale lock file.
constexpr std::string_view StaleRemovalSuffix = ".rmlock";

// Each call makes a fresh QLockFile: Take keeps its one in file_, while FolderLockHolder's probe
// is destroyed on return.
std::unique_ptr<QLockFile> LockFileOf(const std::string& path)
{
    auto file = std::make_unique<QLockFile>(QString::fromStdString(path));
    // Held for hours, so its age says nothing: only a holder that is gone makes it stale.
    file->setStaleLockTime(0);
    return file;
}

}  // namespace

bool IsFolderLockFile(std::string_view name)
{
    // Three names match: the lock name, the copy-run lock name, and the lock name followed by the
    // suffix. "ZELK.LOCK.rmlock" matches, but "ZELK.LOCKX" does not: it starts with the lock name,
    // yet "X" is not the suffix.
    return name == FolderLockName || name == CopyLockName ||
           (name.starts_with(FolderLockName) && name.substr(FolderLockName.size()) == StaleRemovalSuffix);
}

std::optional<NotALockFile> FolderLockNotAFile(const std::string& folder)
{
    const std::string path = JoinPath(folder, FolderLockName);
    // The lock path is looked at before its removal sibling, so when both are wrong the report
    // names the lock file itself.
    for (const std::string& at : {path, path + std::string(StaleRemovalSuffix)})
        if (std::string what = NotAFileThere(at, true); !what.empty()) return NotALockFile{at, std::move(what)};
    return std::nullopt;
}

FolderLock::FolderLock(const std::string& folder) : path_(JoinPath(folder, FolderLockName)) {}

FolderLock::~FolderLock() = default;

FolderLock::Outcome FolderLock::Take()
{
    // This runs before the toolkit opens the path, so a pipe standing there cannot block the
    // start.
    if (auto bad = FolderLockNotAFile(FolderOf(path_))) {
        notAFile = std::move(*bad);
        return Outcome::NotAFile;
    }
    file_ = LockFileOf(path_);
    // One attempt, with no wait; any failure is sorted below by the toolkit's error.
    if (file_->tryLock(0)) return Outcome::Taken;
    const QLockFile::LockError error = file_->error();
    // Another holder: its details are read where possible, and when they cannot be read holderPid
    // stays 0 and holderHost stays empty.
    if (error == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, appName;
        if (file_->getLockInfo(&pid, &host, &appName)) {
            holderPid = pid;
            // The host is kept only when it is another machine's, matching holderHost's rule that
            // empty means this machine.
            if (!host.isEmpty() && host != QSysInfo::machineHostName()) holderHost = host;
        }
        file_.reset();
        return Outcome::Held;
    }
    // Any other error (denied, or the file could not be made) leaves the folder unable to hold a
    // lock.
    reason = error == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                 : QStringLiteral("it could not be created");
    file_.reset();
    return Outcome::Impossible;
}

std::optional<long long> FolderLockHolder(const std::string& folder)
{
    const std::string path = JoinPath(folder, FolderLockName);
    // An absent or non-file lock is never opened.
    if (!QFileInfo::exists(QString::fromStdString(path)) || FolderLockNotAFile(folder)) return std::nullopt;
    std::unique_ptr<QLockFile> probe = LockFileOf(path);
    if (probe->tryLock(0)) {
        probe->unlock();  // it was a gone copy's
        return std::nullopt;
    }
    if (probe->error() != QLockFile::LockFailedError) return std::nullopt;
    qint64 pid = 0;
    QString host, appName;
    // A held lock whose details cannot be read gives 0, not nothing.
    return probe->getLockInfo(&pid, &host, &appName) ? pid : 0;
}

std::string HeldByAnotherCopy(const std::string& folder)
{
    // The non-file check comes first, because such a lock cannot be probed for a holder.
    if (const auto bad = FolderLockNotAFile(folder))
        return "The lock file " + bad->path + " is " + bad->what +
               ", not a file: whether a copy of the program runs on the folder " + folder +
               " cannot be told. It must be removed before anything is written there.\n\nNo file was changed.";
    const std::optional<long long> holder = FolderLockHolder(folder);
    if (!holder) return {};
    // The process id is added only when known: a holder of 4321 adds " (process 4321)", while 0
    // adds nothing.
    return "The folder " + folder + " is the program folder of a copy of the program that is running" +
           (*holder > 0 ? " (process " + std::to_string(*holder) + ")" : std::string()) +
           ", which would not see its files change. Close that copy first, or choose another folder.\n\nNo file "
           "was changed.";
}

}  // namespace zelk
