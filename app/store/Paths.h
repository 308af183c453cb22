#pragma once
// Paths and case-insensitive file names.
#include <string>
#include <string_view>

namespace zelk {

std::string JoinPath(std::string_view folder, std::string_view name);
// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(std::string_view path);

// The existing file in folder whose name equals name whatever the letter case (an exact match wins);
// folder/name when there is none, so that a new file gets the name as given.
std::string FindFile(std::string_view folder, std::string_view name);
// The entry of folder named name whatever the letter case and whatever it is (a link to nothing, a folder,
// a named pipe), as lstat sees it, an exact match first; empty when folder holds none. Throws FileError
// (ReadFailed, naming folder) when folder cannot be listed: whether it holds one cannot then be told.
std::string FindEntry(std::string_view folder, std::string_view name);
// A path as typed: when the file does not exist as spelled, one in the same folder differing only in case.
std::string ResolvePath(std::string_view path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Why a run that reads or writes a set of files in folder stops when it is no folder: "The folder <folder>
// does not exist.", or, when something else stands there (written with trailing slashes too: then named
// without them), "<folder> is a file, not a folder." ("a named pipe", "a device", "a socket" in place of
// "a file"), or, when it cannot be looked at, "The folder <folder> cannot be reached: permission denied."
// (the reason).
std::string MissingFolderText(const std::string& folder);
// What a file of this mode (st_mode) is when it is not a regular file: "a named pipe", "a device", "a socket".
std::string NotRegularFileText(unsigned mode);
// What stands at path in place of a file, found without opening it ("a named pipe", "a folder", "a link to
// a device", "a link to nothing"); empty when nothing is there, or a regular file (or, with linkToFile, a
// link to one), or when path cannot be looked at (its opener then says why).
std::string NotAFileThere(const std::string& path, bool linkToFile);

}  // namespace zelk
