#pragma once
// The shared store: the line table, the configuration values and the values pages hand to each other.
#include "store/Config.h"
#include "store/Files.h"

#include <span>
#include <string>
#include <vector>

namespace zelk {

class Module1 : public ConfigValues {
public:
    explicit Module1(std::string folder);

    const std::string& Folder() const { return folder_; }
    // A file of the program folder, found whatever the letter case of its name.
    std::string ProgramFile(std::string_view name) const;
    std::string MemberFilePath(int fileNo) const;

    // The line table: Lines[1..LineCount]; element 0 is never used.
    std::vector<std::string> Lines;
    int LineCount = 0;
    int LineIndex = 0;
    std::string FilePath;
    int FileNo = 0;
    std::string KeyCall;

    bool RestoreMode = false;
    bool AddQsoHandOver = false;
    int CallerCode = 0;
    int BandIndex = 0;
    int WASVBandIndex = 0;
    std::string SelectedBand;
    bool WASVMode = false;
    int ListCount = 0;
    bool ShowFileFirst = false;

    void PickMemberFile();  // FilePath := member file for KeyCall
    void ReadLines();       // throws FileError; LineIndex untouched
    void WriteLines();      // atomic; LineIndex := LineCount + 1
    void AppendLine();      // Lines[LineCount] at the end of FilePath
    void ReadConfig();      // throws FileError; a short file leaves the missing values empty

    // The table's lines as a vector, and back.
    std::vector<std::string> TableLines() const;
    // The table's lines in place, without a copy.
    std::span<const std::string> Table() const { return {Lines.data() + 1, static_cast<std::size_t>(LineCount)}; }
    void SetTable(std::vector<std::string> lines);
    // Copies a file's lines in, reusing the table's strings: a re-read allocates nothing per line.
    void SetTable(const LineTable& lines);

private:
    std::string folder_;
};

}  // namespace zelk
