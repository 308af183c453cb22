#pragma once
// Reading the text files the help page and the text viewer show.
#include <string>
#include <vector>

namespace zelk {

constexpr const char* HelpFileName = "ZELKHELP.TXT";
constexpr std::size_t HelpLineLimit = 600;

// A path the operator typed or a page proposed: as given, a relative one from the program folder, and
// a file whose name differs only in letter case is the same file.
std::string TypedPath(const std::string& programFolder, const std::string& typed);

struct HelpText {
    bool found = false;              // false: the folder has no help file (or it cannot be read)
    std::vector<std::string> lines;  // at most the first 600
    std::string problem;             // why there are no lines, when not found
};
HelpText ReadHelpText(const std::string& programFolder);

// What the award-file dialog's existence test finds at a path.
enum class FileState { Present, Missing, Unopenable };
FileState AwardFileState(const std::string& path);

struct ViewerText {
    bool missing = false;  // no such file: the viewer says so
    std::vector<std::string> lines;
};
// The lines the viewer lists; anything unreadable (a folder, more than 20000 lines) lists nothing.
ViewerText ReadViewerText(const std::string& path);

// The viewer's font size: 9 for the program folder's band-contact report (by exact path), else 11.
int ViewerFontSize(const std::string& programFolder, const std::string& filePath);

}  // namespace zelk
