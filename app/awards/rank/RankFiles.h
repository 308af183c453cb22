#pragma once
// The rank award application file names, which every rank page and writer shares.
#include "db/Config.h"
#include "db/MemberSearch.h"  // ForEachMemberLine
#include "db/Text.h"          // Mid
#include "db/TextFiles.h"     // TypedPath

#include <string>
#include <string_view>

namespace zelk {

enum class RankAward { Valdorian, Dessane, Halvern };

// MyCall as the first part of an award file name: a "/" or "\" becomes "_", so a portable call never
// names a folder that does not exist.
std::string CallInFileName(std::string_view myCall);

// "K1ABC-VALDORIAN160.TXT": MyCall (as CallInFileName gives it), the award, the band suffix.
std::string RankAwardFileName(std::string_view myCall, RankAward award, int bandIndex);
// That file in the program folder (an existing file is found whatever the letter case of its name).
std::string RankAwardFilePath(const std::string& folder, std::string_view myCall, RankAward award, int bandIndex);

}  // namespace zelk
