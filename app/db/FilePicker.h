#pragma once
// The file picker's rules: which page's box receives a pick for each CallerCode, and the texts it
// delivers.
#include <optional>
#include <string>

namespace zelk {

struct PickerTarget {
    const char* page;  // object name of the asking page
    const char* box;   // object name of its path box
    bool folderOnly;   // the folder is delivered, not the file
    bool takesFocus;   // the box receives the focus
};

// The receiving box of a CallerCode; nothing for a code without one.
std::optional<PickerTarget> PickerTargetFor(int callerCode);

// Whether a pick for this code stays with its page until another page shows the picker: the low-power
// and one-hour pages set mode codes while the picker is open, some of which are other pages' codes.
bool KeepsPickerTarget(int callerCode);

// A folder as the picker shows and delivers it: its real letter case, ending in "/".
std::string FolderText(const std::string& folder);
// The selection after a file click: the folder text and the file's name as listed, or the folder text
// alone for the folder codes.
std::string PickedText(const std::string& folderText, const std::string& fileName, int callerCode);

}  // namespace zelk
