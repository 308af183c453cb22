/*
 * Blanks the band-date and notes columns of every line in the five member files of a folder. All
 * files are first checked as writable, then read whole and checked as member lines, so any failure
 * there returns before a single write. When more than one file is to be rewritten, a run marker is
 * begun before the writes and ended after them. The files are rewritten one by one in file order,
 * each replaced whole.
 */
#include "db/EraseQsos.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zelk {

std::string EraseQsosFromLine(std::string line)
{
    // Padding first keeps both blanked column ranges inside the string, and cuts any longer line
    // to the width.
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
        // Only a path that is neither a file nor a folder is skipped; a folder goes on to the
        // read.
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
    // Each file is replaced whole, but a run cut off between two leaves some erased and some not.
    RunMarker marker(folder, EraseRunName, "");
    // With a single file to write there is no mix to record, so no marker is begun; with files 2
    // and 4 present, toWrite is 2 and it is.
    const auto toWrite = std::count_if(files.begin(), files.end(), [](const auto& f) { return f.has_value(); });
    if (toWrite > 1) {
        try {
            marker.Begin();
        } catch (const FileError& e) {
            const auto first = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.has_value(); });
            // Blames the first file to be written: file 1 missing and file 2 present gives
            // failedFileNo 2.
            return refuse(static_cast<int>(first - files.begin()) + 1, Describe(e));
        }
    }
    {
        FolderSyncBatch syncOnce;  // ends before the mark goes: the renames are durable first
        bool erased = false;
        for (int fileNo = 1; fileNo <= 5; ++fileNo) {
            auto& lines = files[static_cast<std::size_t>(fileNo - 1)];
            if (!lines) continue;
            std::string path = FindFile(folder, MemberFileName(fileNo));
            try {
                for (std::string& line : *lines) line = EraseQsosFromLine(std::move(line));
                WriteTextLines(path, *lines);
                lines.reset();
                erased = true;
            } catch (const FileError& e) {
                // After a file was erased the marker is left in place, since the folder now holds
                // a mix.
                if (!erased) marker.End();  // nothing erased yet: no mix
                EraseOutcome out;
                out.ok = false;
                out.failedFileNo = fileNo;
                out.message = Describe(e) + "\n\n";
                if (fileNo > 1) out.message += "The contacts of the member files before " + MemberFileName(fileNo) + " were erased; ";
                out.message += MemberFileName(fileNo) + " and the files after it were left as they were.";
                return out;
            }
        }
    }
    marker.End();
    return {};
}

}  // namespace zelk
