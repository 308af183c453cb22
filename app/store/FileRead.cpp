#include "store/FileRead.h"
#include "store/FileReadParts.h"

#include "store/FileError.h"
#include "store/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace {

FileError OpenError(const std::string& path, int err)
{
    if (err == ENOENT) {
        return FolderExists(FolderOf(path)) ? FileError(FileError::Kind::NotFound, path)
                                            : FileError(FileError::Kind::PathNotFound, path);
    }
    if (err == ENOTDIR) return FileError(FileError::Kind::PathNotFound, path);
    return FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
}

}  // namespace

int OpenForReading(const std::string& path, std::size_t& size)
{
    // A read that stamps the access time dirties the inode, and a sort reading the next file while the
    // last one is being synced then waits on that sync; only the file's owner may skip the stamp.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw OpenError(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        throw FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileError(FileError::Kind::ReadFailed, path, "is a folder");
    }
    size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return fd;
}

std::string ReadWholeFile(const std::string& path)
{
    std::string out;
    out.resize(ReadInParts(
        path,
        [&out](std::size_t, std::size_t n) {
            out.resize(n);
            return out.data();
        },
        [](const char*, std::size_t, bool) { return true; }));
    return out;
}

std::string_view ReadWholeFileInto(FileBuffer& out, const std::string& path)
{
    const std::size_t size = ReadInParts(
        path, [&out](std::size_t used, std::size_t n) { return out.Reserve(used, n); },
        [](const char*, std::size_t, bool) { return true; });
    return {out.data(), size};
}

}  // namespace zelk
