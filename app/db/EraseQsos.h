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

// Erases the five member files of folder in turn, each read whole before it is rewritten (atomically).
// A missing file is skipped; the run stops at the first file that cannot be read or written.
EraseOutcome EraseAllQsos(const std::string& folder, const std::function<void(int fileNo)>& onFile = {});

}  // namespace zelk
