#include "db/EraseQsos.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <array>
#include <optional>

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
    const auto refuse = [](int fileNo, const std::string& why) {
        EraseOutcome out;
        out.ok = false;
        out.failedFileNo = fileNo;
        out.message = why + "\n\nNothing was erased: every member file was left as it was.";
        return out;
    };
    // A file the user may not write stops the erase before any file is rewritten.
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        try {
            CheckReplaceable(FindFile(folder, MemberFileName(fileNo)));
        } catch (const FileError& e) {
            return refuse(fileNo, Describe(e));
        }
    }
    std::array<std::optional<std::vector<std::string>>, 5> files;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        if (onFile) onFile(fileNo);
        const std::string path = FindFile(folder, MemberFileName(fileNo));
        if (!FileExists(path) && !FolderExists(path)) continue;
        std::vector<std::string> lines;
        try {
            lines = ReadTextLines(path);
            CheckMemberLines(path, lines);
        } catch (const FileError& e) {
            return refuse(fileNo, Describe(e));
        }
        files[static_cast<std::size_t>(fileNo - 1)] = std::move(lines);
    }
    FolderSyncBatch syncOnce;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        auto& lines = files[static_cast<std::size_t>(fileNo - 1)];
        if (!lines) continue;
        std::string path = FindFile(folder, MemberFileName(fileNo));
        try {
            for (std::string& line : *lines) line = EraseQsosFromLine(std::move(line));
            WriteTextLines(path, *lines);
            lines.reset();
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
