#pragma once
#include "db/TextFiles.h"  // TypedPath
// What every rank award page and writer shares: the application file names, the operator's
// configuration as it stands on disk, the walk over the member files and the typed path.
#include "db/Config.h"

#include <functional>
#include <string>
#include <string_view>

namespace zelk {

enum class RankAward { Valdorian, Dessane, Halvern };

// "K1ABC-VALDORIAN160.TXT": MyCall, the award, the band suffix. A "/" or "\" in the call becomes "_",
// so a portable call never names a folder that does not exist.
std::string RankAwardFileName(std::string_view myCall, RankAward award, int bandIndex);
// That file in the program folder (an existing file is found whatever the letter case of its name).
std::string RankAwardFilePath(const std::string& folder, std::string_view myCall, RankAward award, int bandIndex);

// ZELK.CFG as it stands; a missing, unreadable or short file gives empty values.
ConfigValues ReadConfigOrEmpty(const std::string& folder);


// Visits the lines of ZELKDB1-5 in file order until visit returns false. A missing member file counts
// as empty; an unreadable one, or one over 20000 lines, throws FileError.
void ForEachMemberLine(const std::string& folder, const std::function<bool(const std::string&)>& visit);

// Characters start..start+length-1 (1-based) of s, shorter or empty where s ends.
std::string Mid(std::string_view s, std::size_t start, std::size_t length);

}  // namespace zelk
