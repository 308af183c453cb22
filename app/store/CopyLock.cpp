#include "store/CopyLock.h"

#include "store/FileError.h"
#include "store/Paths.h"
#include "store/ReplaceHook.h"
#include "store/RunMarker.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace {

bool SameFile(int fd, const std::string& path)
{
    struct stat held {}, there {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

[[noreturn]] void Refuse(const std::string& path, const std::string& what)
{
    throw FileError(FileError::Kind::NotRegularFile, path,
                    what + ", where the program keeps a lock file: it must be removed");
}

[[noreturn]] void RefuseUnopened(const std::string& path, int err)
{
    throw FileError(FileError::Kind::ReadFailed, path,
                    std::string("it cannot be opened: ") + std::strerror(err) +
                        ". It is the lock file of BACKUP, RESTORE and COPY FILES, so whether one of them is using "
                        "the folder cannot be told: it must be removed once none is");
}

}  // namespace

CopyLock::CopyLock(const std::string& folder, Use use) : path_(JoinPath(folder, CopyLockName)), use_(use) {}

CopyLock::~CopyLock()
{
    if (fd_ < 0) return;
    // A reader that is the last holder removes the file too; the turn to a write lock lets go first, so
    // a run taking it meanwhile keeps it.
    if (use_ == Use::Write || ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        // Removed while held: a run that opened it meanwhile finds it gone once it has the lock, and opens again.
        if (SameFile(fd_, path_)) ::unlink(path_.c_str());
    }
    ::close(fd_);
}

bool CopyLock::Take()
{
    holderPid = 0;
    bool absentOnce = false;
    // Another holder may remove the file between its open and its lock here: a few turns settle that.
    for (int turn = 0; turn < 8; ++turn) {
        // A named pipe or a device is never opened: the open of one may wait for ever, or do something.
        if (const std::string what = NotAFileThere(path_, false); !what.empty()) Refuse(path_, what);
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        // A lock is taken on a file opened for reading too: another user's, or one on a read-only disk.
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            if (CopyLockOpenRefused) CopyLockOpenRefused(path_);
            fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        }
        if (fd < 0) {
            const int err = errno;
            if (err == ELOOP) Refuse(path_, "a symbolic link");
            // One there that this user cannot open may be held by a run of another user: going on would mix.
            struct stat there {};
            if (::lstat(path_.c_str(), &there) == 0) RefuseUnopened(path_, err);
            // Gone meanwhile: its holder ended, and the next turn makes it.
            if (!absentOnce) {
                absentOnce = true;
                continue;
            }
            return true;  // it cannot be made: the folder is missing or refuses writes
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            Refuse(path_, NotRegularFileText(st.st_mode));
        }
        if (::flock(fd, (use_ == Use::Write ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held) {
                // What the file says may be of a run long gone: one that may not write it cannot empty it.
                char text[256] = {};
                if (::pread(fd, text, sizeof text - 1, 0) > 0) holderPid = LiveProcessId(text);
            }
            ::close(fd);
            return !held;  // a file system without locks keeps no one out
        }
        if (!SameFile(fd, path_)) {
            ::close(fd);
            continue;
        }
        // What the file said was of a holder gone; a writer names itself, readers (there may be several) none.
        if (::ftruncate(fd, 0) == 0 && use_ == Use::Write) {
            const std::string self = ProcessText() + "\n";
            (void)!::pwrite(fd, self.data(), self.size(), 0);
        }
        fd_ = fd;
        return true;
    }
    return false;
}

void (*CopyLockOpenRefused)(const std::string& lockFile) = nullptr;

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return stamp;  // through a link: the file read
    stamp.there = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedSec = st.st_mtim.tv_sec;
    stamp.modifiedNsec = st.st_mtim.tv_nsec;
    stamp.changedSec = st.st_ctim.tv_sec;
    stamp.changedNsec = st.st_ctim.tv_nsec;
    return stamp;
}

bool ChangedSince(const ReadFiles& read)
{
    for (const auto& [path, stamp] : read)
        if (StampOf(path) != stamp) return true;
    return false;
}

std::string ChangedWhileReadText(const std::string& folder, const std::string& run)
{
    return "The files of " + folder + " changed while " + run +
           " read them: a program was writing there, so what was read may be a mix of older and newer files.";
}

std::string CopyLockBusyText(const std::string& folder, long long holderPid)
{
    return "The folder " + folder + " is in use by another BACKUP, RESTORE or COPY FILES" +
           (holderPid > 0 ? " (process " + std::to_string(holderPid) + ")" : std::string()) +
           ", which writes or reads its files: two at once would mix them. Run this one again once that has "
           "finished.";
}

}  // namespace zelk
