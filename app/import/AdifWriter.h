#pragma once
// The ADIF text of one member file: one record for each worked band of each member line.
#include "store/Date.h"

#include <string>
#include <vector>

namespace zelk {

std::string AdifFileName(int fileNo);  // "QXVuroduz_ZELKDB1.ADI" ..

struct AdifText {
    std::string bytes;     // every line ended by CR LF, "<EOF>" last
    long long records = 0;
};
// Dates are written as stored, unchecked; values are the stored bytes trimmed of blanks, lengths in bytes.
AdifText BuildAdifText(const std::vector<std::string>& memberLines, int fileNo, const Date& today);

// Reads the program folder's member file fileNo (missing reads as empty) and only then replaces its ADI
// file atomically. Throws FileError naming the member file (unreadable, over 20000 lines) or the ADI
// file (not written), which then stays as it was. The number of records.
long long WriteAdifFile(const std::string& programFolder, int fileNo, const Date& today);

}  // namespace zelk
