#pragma once
// The roster procedures as first described: each list line searches its member table from the top. The
// fast runs must leave the same files.
#include "import/RankDates.h"

#include <string>

namespace zelk::reference {

long RosterData(const std::string& folder, const std::string& listPath);
long RosterList(const std::string& folder, const std::string& listPath);
// Reloads the member file for every list line and rewrites it for every member found.
void RankDates(const std::string& folder, const std::string& listPath, RankList list);

}  // namespace zelk::reference
