#include "store/FileRead.h"
#include "store/FileReadParts.h"

#include "store/Config.h"
#include "store/FileError.h"
#include "store/LineTable.h"
#include "store/MemberLine.h"
#include "store/Paths.h"
#include "store/RunMarker.h"
#include "store/Text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

static_assert(MaxMemberFileBytes == MaxLines * (LongestMemberLine + 2));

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

std::size_t ReadLimit(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    const std::string name = Upper(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (int fileNo = 1; fileNo <= 5; ++fileNo)
        if (name == MemberFileName(fileNo)) return MaxMemberFileBytes;
    if (name == ConfigFileName || name == RestoreMarkerName) return MaxMemberFileBytes;
    return static_cast<std::size_t>(-1);
}

int OpenForReading(const std::string& path, std::size_t& size, std::size_t& limit)
{
    // Without O_NONBLOCK the open of a named pipe waits for a writer, for ever. O_NOCTTY: a terminal
    // opened here must not become the program's.
    constexpr int Flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    // A read that stamps the access time dirties the inode, and a sort reading the next file while the
    // last one is being synced then waits on that sync; only the file's owner may skip the stamp.
    int fd = ::open(path.c_str(), Flags | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), Flags);
    if (fd < 0) throw OpenError(path, errno);
    // The checks look at what was opened, not at the name, which may since name something else.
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
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(FileError::Kind::NotRegularFile, path, NotRegularFileText(st.st_mode));
    }
    size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    limit = ReadLimit(path);
    if (size > limit) {
        ::close(fd);
        throw TooLargeError(path, limit);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        int err = errno;
        ::close(fd);
        throw FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
    }
    return fd;
}

FileError TooLargeError(const std::string& path, std::size_t limit)
{
    return FileError(FileError::Kind::TooLarge, path, "more than " + std::to_string(limit) + " bytes");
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
