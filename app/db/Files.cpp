#include "db/Files.h"

#include "db/FileError.h"
#include "db/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk {

namespace {

std::string ParentOf(std::string_view path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

FileError OpenError(const std::string& path, int err)
{
    if (err == ENOENT) {
        return FolderExists(ParentOf(path)) ? FileError(FileError::Kind::NotFound, path)
                                            : FileError(FileError::Kind::PathNotFound, path);
    }
    if (err == ENOTDIR) return FileError(FileError::Kind::PathNotFound, path);
    return FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
}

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

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string FindFile(std::string_view folder, std::string_view name)
{
    std::string exact = JoinPath(folder, name);
    if (FileExists(exact)) return exact;
    std::string dirPath = folder.empty() ? "." : std::string(folder);
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) return exact;
    std::string want = Upper(name);
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        if (Upper(e->d_name) == want) {
            std::string candidate = JoinPath(folder, e->d_name);
            if (FileExists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : found;
}

std::string ResolvePath(std::string_view path)
{
    std::string p(path);
    if (FileExists(p)) return p;
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return FindFile("", p);
    return FindFile(p.substr(0, slash == 0 ? 1 : slash), p.substr(slash + 1));
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

int OpenForReading(const std::string& path, std::size_t& size)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

// Reads the whole file into a buffer sized from its length: one allocation, unless the file grew since.
// Buffer is std::string or std::unique_ptr<char[]>.
template <class Buffer, class Grow, class Data>
std::size_t ReadAll(const std::string& path, Buffer& buffer, Grow grow, Data data)
{
    std::size_t capacity = 0;
    int fd = OpenForReading(path, capacity);
    // One byte more than the length, so a file read whole ends in a read of 0 without a regrowth.
    capacity += 1;
    grow(buffer, 0, capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            std::size_t bigger = capacity * 2 + (1 << 16);
            grow(buffer, used, bigger);
            capacity = bigger;
        }
        ssize_t n = ::read(fd, data(buffer) + used, capacity - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return used;
}

}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::string out;
    std::size_t used = ReadAll(
        path, out, [](std::string& b, std::size_t, std::size_t n) { b.resize(n); },
        [](std::string& b) { return b.data(); });
    out.resize(used);
    return out;
}

bool SplitLineViews(std::string_view text, LineEnds ends, std::vector<std::string_view>& out, std::size_t limit)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    if (ends == LineEnds::Program) {
        while (start < end) {
            auto* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(end - start)));
            if (!cr) break;
            if (out.size() >= limit) return false;
            out.emplace_back(start, static_cast<std::size_t>(cr - start));
            start = cr + 1;
            if (start < end && *start == '\n') ++start;
        }
    } else {
        // The next CR and the next LF are each looked up once and reused until passed.
        const char* cr = begin;
        const char* lf = begin;
        auto next = [end](const char* from, char c) {
            auto* p = static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
            return p ? p : end;
        };
        cr = next(begin, '\r');
        lf = next(begin, '\n');
        while (start < end) {
            const char* stop = cr < lf ? cr : lf;
            if (stop == end) break;
            if (out.size() >= limit) return false;
            out.emplace_back(start, static_cast<std::size_t>(stop - start));
            start = stop + 1;
            if (*stop == '\r' && start < end && *start == '\n') ++start;
            if (cr < start) cr = start < end ? next(start, '\r') : end;
            if (lf < start) lf = start < end ? next(start, '\n') : end;
        }
    }
    if (start < end) {
        if (out.size() >= limit) return false;
        out.emplace_back(start, static_cast<std::size_t>(end - start));
    }
    return true;
}

std::vector<std::string> SplitLines(std::string_view text, LineEnds ends)
{
    std::vector<std::string_view> views;
    SplitLineViews(text, ends, views);
    return {views.begin(), views.end()};
}

LineTable ReadLineTable(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    LineTable table;
    table.bytes_ = ReadAll(
        path, table.buffer_,
        [](std::unique_ptr<char[]>& b, std::size_t used, std::size_t n) {
            auto bigger = std::make_unique_for_overwrite<char[]>(n);
            if (used > 0) std::memcpy(bigger.get(), b.get(), used);
            b = std::move(bigger);
        },
        [](std::unique_ptr<char[]>& b) { return b.get(); });
    // Member lines are 244 columns; the guess only saves regrowing the table.
    table.lines_.reserve(std::min(maxLines, table.bytes_ / 200 + 16));
    if (!SplitLineViews(table.Bytes(), ends, table.lines_, maxLines))
        throw FileError(FileError::Kind::TooManyLines, path);
    return table;
}

LineTable ReadLineTableOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    try {
        return ReadLineTable(path, ends, maxLines);
    } catch (const FileError& e) {
        if (e.kind() == FileError::Kind::NotFound) return {};
        throw;
    }
}

std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    return ReadLineTable(path, ends, maxLines).Strings();
}

std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    return ReadLineTableOrEmpty(path, ends, maxLines).Strings();
}

namespace {
template <class Lines>
std::string JoinLines(const Lines& lines)
{
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out(size, '\0');
    char* p = out.data();
    for (const auto& l : lines) {
        if (!l.empty()) std::memcpy(p, l.data(), l.size());
        p += l.size();
        *p++ = '\r';
        *p++ = '\n';
    }
    return out;
}
}  // namespace

std::string JoinCrLf(std::span<const std::string_view> lines) { return JoinLines(lines); }

void WriteLineViews(const std::string& path, std::span<const std::string_view> lines)
{
    WriteFileAtomic(path, JoinLines(lines));
}

std::string JoinCrLf(const std::vector<std::string>& lines) { return JoinLines(lines); }

void WriteFileAtomic(const std::string& path, std::string_view bytes)
{
    std::string tmp = path + ".zelk-tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) throw FileError(FileError::Kind::PathNotFound, path);
        throw FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
    }
    // Keep the old file's permissions when replacing it.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
    }
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    WriteFileAtomic(path, JoinCrLf(lines));
}

void AppendTextLine(const std::string& path, std::string_view line)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) throw FileError(FileError::Kind::PathNotFound, path);
        throw FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
    }
    std::string bytes(line);
    bytes += "\r\n";
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) throw FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
}

}  // namespace zelk
