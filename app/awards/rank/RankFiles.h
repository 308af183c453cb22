#pragma once
// The rank award application file names, which every rank page and writer shares.
#include "store/CallFileName.h"
#include "store/Config.h"
#include "db/MemberSearch.h"  // ForEachMemberLine
#include "store/Text.h"          // Mid
#include "store/TextFiles.h"     // TypedPath

#include <string>
#include <string_view>

namespace zelk {

enum class RankAward { Valdorian, Dessane, Halvern };

// "K1ABC-VALDORIAN160.TXT": MyCall, the award, the band suffix. A "/" or "\" in the call becomes "_",
// so a portable call never names a folder that does not exist.
std::string RankAwardFileName(std::string_view myCall, RankAward award, int bandIndex);
// That file in the program folder (an existing file is found whatever the letter case of its name).
std::string RankAwardFilePath(const std::string& folder, std::string_view myCall, RankAward award, int bandIndex);

}  // namespace zelk
