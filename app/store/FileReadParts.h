#pragma once
// The store's one way of reading a whole file, for its readers (FileRead, LineTable): not for callers.
#include "store/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <unistd.h>

namespace zelk {

// Opens path for reading and gives its length and the size past which it is refused; throws FileError
// (NotFound, PathNotFound, ReadFailed, NotRegularFile, TooLarge).
int OpenForReading(const std::string& path, std::size_t& size, std::size_t& limit);
FileError TooLargeError(const std::string& path, std::size_t limit);

// Bytes read by one call; a part is split right after it is read, while it is still in cache. Smaller
// parts keep more of it in the closer caches, but each costs a system call and a page-cache lookup: a
// member file took about a tenth longer to read into its line table in 256 KB parts than in 2 MB ones.
constexpr std::size_t ReadPart = std::size_t{2048} << 10;

// Reads the whole file into a buffer sized from its length: one allocation at most, none when the
// buffer already holds enough, unless the file grew since. reserve(used, n) makes room for n bytes,
// keeping the first used, and returns where they start; arrived(data, used, last) is told after each
// part (last: the file has ended) and stops the read by returning false.
template <class Reserve, class Arrived>
std::size_t ReadInParts(const std::string& path, Reserve reserve, Arrived arrived)
{
    std::size_t length = 0;
    std::size_t limit = 0;
    int fd = OpenForReading(path, length, limit);
    // One byte more than the length, so a file read whole ends in a read of 0 without a regrowth.
    std::size_t capacity = length + 1;
    char* data = nullptr;
    std::size_t used = 0;
    try {
        data = reserve(0, capacity);
        for (;;) {
            if (used == capacity) {
                capacity = capacity * 2 + (1 << 16);
                data = reserve(used, capacity);
            }
            ssize_t n = ::read(fd, data + used, std::min(capacity - used, ReadPart));
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileError(FileError::Kind::ReadFailed, path, std::strerror(errno));
            }
            if (n == 0) {
                arrived(data, used, true);
                break;
            }
            used += static_cast<std::size_t>(n);
            if (used > limit) throw TooLargeError(path, limit);  // it grew while being read
            if (!arrived(data, used, false)) break;
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return used;
}

}  // namespace zelk
