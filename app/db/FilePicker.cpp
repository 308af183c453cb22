/*
 * Maps each caller code to the page box a pick goes to and builds the delivered text; PickedText
 * reads the same table, so a code's folderOnly flag decides whether the file name is appended.
 */
#include "db/FilePicker.h"

namespace zelk {

std::optional<PickerTarget> PickerTargetFor(int callerCode)
{
    // Codes 12, 13 and any other unlisted value have no target.
    switch (callerCode) {
    case 1: return PickerTarget{"frmAddCabrillo", "Text1", false, true};
    case 2: return PickerTarget{"frmZelkListReader", "Text1", false, true};
    case 3: return PickerTarget{"frmBackup", "Text1", true, true};
    case 4: return PickerTarget{"frmFindValdorianFile", "Text1", false, true};
    case 5: return PickerTarget{"frmTextFileReader", "Text1", false, true};
    case 6: return PickerTarget{"frmTextValdReader", "Text2", false, true};
    case 7: return PickerTarget{"frmADIF", "Text1", false, true};
    case 8: return PickerTarget{"frmCorrectQRP", "Text1", false, true};
    case 9: return PickerTarget{"frmTextDessReader", "Text2", false, false};
    case 10: return PickerTarget{"frmGetOldFiles", "Text1", true, true};
    case 11: return PickerTarget{"frmGetOldFiles", "Text2", true, true};
    case 14: return PickerTarget{"frmHalvernReadList", "Text2", false, true};
    default: return std::nullopt;
    }
}

bool KeepsPickerTarget(int callerCode) { return callerCode == 8; }

std::string FolderText(const std::string& folder)
{
    // An empty folder gives "/"; "a/" stays as it is, "a" becomes "a/".
    if (!folder.empty() && folder.back() == '/') return folder;
    return folder + "/";
}

std::string PickedText(const std::string& folderText, const std::string& fileName, int callerCode)
{
    auto target = PickerTargetFor(callerCode);
    // Codes 3, 10 and 11 deliver the folder alone; a code without a target still gets the file
    // name appended.
    if (target && target->folderOnly) return folderText;
    return folderText + fileName;
}

}  // namespace zelk
