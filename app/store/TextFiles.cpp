/*
 * Finds and reads the program's text files: it resolves typed paths against the program folder,
 * loads the help file cut to HelpLineLimit lines, tells whether an award-file path is usable, and
 * reads the viewer's files. A FileError becomes a flag or a message in the result instead of
 * leaving these functions.
 */
#include "store/TextFiles.h"

#include "store/FileError.h"
#include "store/Files.h"

#include <limits>
#include <unistd.h>

namespace zelk {

namespace {
std::string ParentFolder(const std::string& path)
{
    auto slash = path.find_last_of('/');
    // A path with no slash lies in the current folder, and "/x" has the root as its parent.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string TypedPath(const std::string& programFolder, const std::string& typed)
{
    if (typed.empty()) return typed;
    return ResolvePath(typed.front() == '/' ? typed : JoinPath(programFolder, typed));
}

HelpText ReadHelpText(const std::string& programFolder)
{
    HelpText help;
    try {
        help.lines = ReadTextLines(FindFile(programFolder, HelpFileName), LineEnds::Program,
                                   std::numeric_limits<std::size_t>::max());
        help.found = true;
    } catch (const FileError& e) {
        help.problem = Describe(e);
    }
    // The file is read with no limit and cut afterwards, so a long help file still shows its first
    // 600 lines.
    if (help.lines.size() > HelpLineLimit) help.lines.resize(HelpLineLimit);
    return help;
}

FileState AwardFileState(const std::string& path)
{
    // The existence test opens the file: one that cannot be read is no file to list.
    if (FileExists(path)) return ::access(path.c_str(), R_OK) == 0 ? FileState::Present : FileState::Unopenable;
    // A path counts as Missing only when it could be created: a name without a trailing slash that
    // is no folder and whose parent folder exists. Anything else is Unopenable.
    if (!path.empty() && path.back() != '/' && !FolderExists(path) && FolderExists(ParentFolder(path)))
        return FileState::Missing;
    return FileState::Unopenable;
}

ViewerText ReadViewerText(const std::string& path)
{
    ViewerText text;
    try {
        text.lines = ReadTextLines(path);
    } catch (const FileError& e) {
        // Only NotFound sets missing; any other error leaves missing false and the lines empty.
        text.missing = e.kind() == FileError::Kind::NotFound;
    }
    return text;
}

int ViewerFontSize(const std::string& programFolder, const std::string& filePath)
{
    return filePath == JoinPath(programFolder, "ZELKBANDQSOS.TXT") ? 9 : 11;
}

}  // namespace zelk
