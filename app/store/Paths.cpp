/*
 * Builds and splits slash-separated paths and finds files whose names differ only in letter case,
 * trying the exact spelling before listing the folder. FileExists and FolderExists follow links
 * through stat, while FindEntry and NotAFileThere use lstat so that a link is seen as itself. The
 * text functions turn st_mode values and stat errors into the sentences runs show.
 */
#include "store/Paths.h"

#include "store/FileError.h"
#include "store/Text.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace zelk {

std::string FolderOf(std::string_view path)
{
    // Only the last slash splits: "a/b/c" gives "a/b", and "a/b/" gives "a/b" too.
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    // A folder already ending in a slash, such as "/", gets no second one.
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
    // A folder that cannot be listed is treated like one holding no match, so the exact path is
    // returned.
    if (!dir) return exact;
    std::string want = Upper(name);
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        if (Upper(e->d_name) == want) {
            std::string candidate = JoinPath(folder, e->d_name);
            // FileExists follows links and wants a regular file, so a same-named folder is passed
            // over and the scan goes on.
            if (FileExists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : found;
}

std::string FindEntry(std::string_view folder, std::string_view name)
{
    // A name that cannot be looked at (a folder this user may list but not enter) may well be there.
    const auto there = [](const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) return true;
        if (errno == ENOENT) return false;  // removed since it was listed, or never there
        throw FileError(FileError::Kind::ReadFailed, path, std::strerror(errno));
    };
    std::string exact = JoinPath(folder, name);
    if (there(exact)) return exact;
    const std::string dirPath = folder.empty() ? "." : std::string(folder);
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) throw FileError(FileError::Kind::ReadFailed, dirPath, std::strerror(errno));
    const std::string want = Upper(name);
    std::string found;
    int err = 0;
    try {
        // readdir returns null both at the end and on failure, so errno is cleared before each
        // call and read only when no entry matched. The clearing after each turn undoes anything
        // the comparison or lstat left in errno.
        errno = 0;
        while (dirent* e = ::readdir(dir)) {
            if (Upper(e->d_name) == want && there(JoinPath(folder, e->d_name))) {
                found = JoinPath(folder, e->d_name);
                break;
            }
            errno = 0;
        }
        if (found.empty()) err = errno;
    } catch (...) {
        ::closedir(dir);
        throw;
    }
    ::closedir(dir);
    if (err != 0) throw FileError(FileError::Kind::ReadFailed, dirPath, std::strerror(err));
    return found;
}

std::string ResolvePath(std::string_view path)
{
    std::string p(path);
    if (FileExists(p)) return p;
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return FindFile("", p);
    // A path whose only slash is the first, such as "/x", searches the root "/"; a bare name
    // searches the current folder.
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
std::string NotAFolderText(const std::string& path, unsigned mode)
{
    return path + " is " + (S_ISREG(mode) ? std::string("a file") : NotRegularFileText(mode)) + ", not a folder.";
}
}  // namespace

std::string MissingFolderText(const std::string& folder)
{
    const std::string missing = "The folder " + folder + " does not exist.";
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? missing : NotAFolderText(folder, st.st_mode);
    const int err = errno;
    if (err == ENOENT) return missing;
    if (err == ENOTDIR) {
        // "/media/b/" names the file /media/b itself; a file further up ("/media/b/c") leaves the folder missing.
        const auto end = folder.find_last_not_of('/');
        // end is npos only for a path made of slashes alone; with no trailing slash, end + 1
        // equals the size.
        if (end == std::string::npos || end + 1 == folder.size()) return missing;
        const std::string named = folder.substr(0, end + 1);
        if (::stat(named.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return NotAFolderText(named, st.st_mode);
        return missing;
    }
    // A folder above it that this user may not enter, a loop of links: the folder may well be there.
    return "The folder " + folder + " cannot be reached: " + Lower(std::strerror(err)) + ".";
}

std::string NotRegularFileText(unsigned mode)
{
    // Block and character devices both read as "a device"; any other kind, a link among them,
    // reads as "not a file".
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a file";
}

std::string NotAFileThere(const std::string& path, bool linkToFile)
{
    struct stat st {};
    // lstat sees a link as itself; only with linkToFile is it followed, by stat, to judge what it
    // points at.
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (!S_ISLNK(st.st_mode)) return NotRegularFileText(st.st_mode);
    if (!linkToFile) return "a symbolic link";
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "a link to nothing" : "a link that cannot be followed";
    return S_ISREG(st.st_mode) ? std::string() : "a link to " + NotRegularFileText(st.st_mode);
}

}  // namespace zelk
