#include "db/Files.h"

#include "db/FileError.h"
#include "db/Text.h"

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

std::string ReadWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw OpenError(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileError(FileError::Kind::ReadFailed, path, "is a folder");
    }
    std::string out;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

std::vector<std::string> SplitLines(std::string_view text, LineEnds ends)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else if (c == '\n' && ends == LineEnds::Outside) {
            lines.emplace_back(text.substr(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    auto lines = SplitLines(ReadWholeFile(path), ends);
    if (lines.size() > maxLines) throw FileError(FileError::Kind::TooManyLines, path);
    return lines;
}

std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    try {
        return ReadTextLines(path, ends, maxLines);
    } catch (const FileError& e) {
        if (e.kind() == FileError::Kind::NotFound) return {};
        throw;
    }
}

std::string JoinCrLf(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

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
