#pragma once
// The roster procedures as first described: each list line searches its member table from the top. The
// fast runs must leave the same files.
#include <string>

namespace zelk::reference {

long RosterData(const std::string& folder, const std::string& listPath);

}  // namespace zelk::reference
