#include "store/AtomicWrite.h"
#include "store/ReplaceHook.h"

#include "store/FileError.h"
#include "store/Paths.h"
#include "store/ProcessStat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

FileError WriteError(const std::string& path, int err)
{
    if (err == ENOENT || err == ENOTDIR) return FileError(FileError::Kind::PathNotFound, path);
    return FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
}

}  // namespace

bool FailedForRoom(const FileError& failure)
{
    const std::string& why = failure.detail();
    return failure.kind() == FileError::Kind::WriteFailed &&
           (why == std::strerror(ENOSPC) || why == std::strerror(EDQUOT));
}

namespace {

// Makes a rename or removal in folder survive a power cut, not only a killed process.
void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the new file the old one's owner, group and permission bits. The owner can only be given by a
// privileged process; the group where the user belongs to it. Owner first: a change of owner clears
// the set-id bits that the mode then puts back.
void KeepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Another user's group: the file gets the user's own, as any new file would.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

thread_local FolderSyncBatch* currentBatch = nullptr;

}  // namespace

FolderSyncBatch::FolderSyncBatch() : outer_(std::exchange(currentBatch, this)) {}

FolderSyncBatch::~FolderSyncBatch()
{
    currentBatch = outer_;
    for (const std::string& folder : folders_) SyncFolder(folder);
}

void FolderSyncBatch::Add(const std::string& folder)
{
    if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) return;
    try {
        folders_.push_back(folder);
    } catch (const std::bad_alloc&) {
        SyncFolder(folder);  // a rename already made is never left unsynced
    }
}

std::string WriteTarget(const std::string& path)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string link(PATH_MAX + 1, '\0');
        ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) throw FileError(FileError::Kind::WriteFailed, path, std::strerror(errno));
        if (static_cast<std::size_t>(n) >= link.size())
            throw FileError(FileError::Kind::WriteFailed, path, std::strerror(ENAMETOOLONG));
        link.resize(static_cast<std::size_t>(n));
        p = !link.empty() && link.front() == '/' ? link : JoinPath(FolderOf(p), link);
    }
    throw FileError(FileError::Kind::WriteFailed, path, std::strerror(ELOOP));
}

namespace {

// The checks before a rewrite; old receives the replaced file's state, when there is one.
bool CheckTarget(const std::string& path, const std::string& target, struct stat& old)
{
    if (::stat(target.c_str(), &old) != 0) return false;
    if (S_ISDIR(old.st_mode)) throw FileError(FileError::Kind::WriteFailed, path, "is a folder");
    // Renaming over a named pipe or a device would put a file in its place: only a file is replaced.
    if (!S_ISREG(old.st_mode)) throw FileError(FileError::Kind::NotRegularFile, path, NotRegularFileText(old.st_mode));
    // Renaming over a file needs only the folder's permission: the file's own is asked here.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw WriteError(path, errno);
    return true;
}

}  // namespace

void CheckReplaceable(const std::string& path)
{
    struct stat old {};
    CheckTarget(path, WriteTarget(path), old);
}

StagedFile StageFile(const std::string& path, std::string_view bytes, Durability durability)
{
    static unsigned long sequence = 0;
    StagedFile staged{path, WriteTarget(path), {}, durability};
    struct stat old {};
    const bool replacing = CheckTarget(path, staged.target, old);
    staged.temp = staged.target + ".zelk-tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence);

    // O_EXCL: a name someone placed there (a link above all) is never written through. A replacement is
    // made the owner's alone until it has the old file's owner, group and mode: a 0600 file's bytes are
    // never readable by others, not even through a descriptor opened in between.
    int fd = ::open(staged.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0644);
    if (fd < 0) throw WriteError(path, errno);
    if (TemporaryCreated) TemporaryCreated(staged.temp);
    if (replacing) KeepOwnerAndMode(fd, old);
    bool ok = WriteAll(fd, bytes) && (durability == Durability::Unsynced || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(staged.temp.c_str());
        throw FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
    }
    return staged;
}

void (*AfterReplace)(const std::string& target) = nullptr;
void (*TemporaryCreated)(const std::string& temp) = nullptr;

void CommitStaged(const StagedFile& staged)
{
    if (::rename(staged.temp.c_str(), staged.target.c_str()) != 0) {
        int err = errno;
        ::unlink(staged.temp.c_str());
        throw FileError(FileError::Kind::WriteFailed, staged.path, std::strerror(err));
    }
    if (staged.durability == Durability::Synced) {
        if (FolderSyncBatch* batch = currentBatch) batch->Add(FolderOf(staged.target));
        else SyncFolder(FolderOf(staged.target));
    }
    if (AfterReplace) AfterReplace(staged.target);
}

void DiscardStaged(const StagedFile& staged) noexcept
{
    if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
}

void CommitAllStaged(const std::vector<StagedFile>& staged, std::size_t& placed)
{
    FolderSyncBatch syncOnce;
    for (placed = 0; placed < staged.size(); ++placed) {
        try {
            CommitStaged(staged[placed]);
        } catch (const FileError&) {
            for (std::size_t j = placed + 1; j < staged.size(); ++j) DiscardStaged(staged[j]);
            throw;
        }
    }
}


void WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability)
{
    CommitStaged(StageFile(path, bytes, durability));
}

long TemporaryOwner(std::string_view name)
{
    for (std::string_view mark : {std::string_view(".zelk-tmp-"), std::string_view(".zelk-copy-")}) {
        auto at = name.rfind(mark);
        if (at == std::string_view::npos || at == 0) continue;
        std::string_view rest = name.substr(at + mark.size());
        auto dash = rest.find('-');
        std::string_view pid = rest.substr(0, dash);
        std::string_view seq = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
        auto digits = [](std::string_view d) {
            if (d.empty() || d.size() > 10) return false;
            for (char c : d)
                if (c < '0' || c > '9') return false;
            return true;
        };
        if (!digits(pid) || (dash != std::string_view::npos && !digits(seq))) return 0;
        long owner = std::stol(std::string(pid));
        return owner > 0 && owner <= INT_MAX ? owner : 0;
    }
    return 0;
}

void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    const long self = ::getpid();
    while (dirent* e = ::readdir(dir)) {
        long owner = TemporaryOwner(e->d_name);
        if (owner == 0) continue;
        // Our own id at start is a leftover of an earlier run that had the same id.
        bool running = owner != self && ProcessRuns(owner);
        if (!running) stale.push_back(JoinPath(folder, e->d_name));
    }
    ::closedir(dir);
    for (const std::string& path : stale) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    if (!stale.empty()) SyncFolder(folder);
}

}  // namespace zelk
