#include "db/EraseQsos.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

namespace zelk {

std::string EraseQsosFromLine(std::string line)
{
    line.resize(member::LineWidth, ' ');
    line.replace(member::Bands.col - 1, member::Bands.width, member::Bands.width, ' ');
    line.replace(member::Notes.col - 1, member::Notes.width, member::Notes.width, ' ');
    return line;
}

EraseOutcome EraseAllQsos(const std::string& folder, const std::function<void(int)>& onFile)
{
    // A file the user may not write stops the erase before any file is rewritten.
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        try {
            CheckReplaceable(FindFile(folder, MemberFileName(fileNo)));
        } catch (const FileError& e) {
            EraseOutcome out;
            out.ok = false;
            out.failedFileNo = fileNo;
            out.message = Describe(e) + "\n\nNothing was erased: every member file was left as it was.";
            return out;
        }
    }
    FolderSyncBatch syncOnce;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        if (onFile) onFile(fileNo);
        std::string path = FindFile(folder, MemberFileName(fileNo));
        try {
            if (!FileExists(path) && !FolderExists(path)) continue;
            std::vector<std::string> lines = ReadTextLines(path);
            for (std::string& line : lines) line = EraseQsosFromLine(std::move(line));
            WriteTextLines(path, lines);
        } catch (const FileError& e) {
            EraseOutcome out;
            out.ok = false;
            out.failedFileNo = fileNo;
            out.message = Describe(e) + "\n\n";
            if (fileNo > 1) out.message += "The contacts of the member files before " + MemberFileName(fileNo) + " were erased; ";
            out.message += MemberFileName(fileNo) + " and the files after it were left as they were.";
            return out;
        }
    }
    return {};
}

}  // namespace zelk
