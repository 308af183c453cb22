#pragma once
// Erasing every recorded contact: the band dates and notes of each member line go blank.
#include <functional>
#include <string>

namespace zelk {

// The line cut or blank-padded to 244 columns, with columns 62-133 and 141-214 blank.
std::string EraseQsosFromLine(std::string line);

struct EraseOutcome {
    bool ok = true;         // every member file was done (missing ones are skipped)
    int failedFileNo = 0;   // the file that stopped the run; earlier ones are erased, it and later ones untouched
    std::string message;    // what went wrong, naming the file
};

// Erases the five member files of folder: every file is read whole, and each line checked to be a member
// line, before any is rewritten (atomically, one by one). A missing file is skipped. A file that cannot
// be read, or holds a line no member file holds, stops the run with nothing written; a failed write stops
// it there.
EraseOutcome EraseAllQsos(const std::string& folder, const std::function<void(int fileNo)>& onFile = {});

}  // namespace zelk
