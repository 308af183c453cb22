#pragma once
// The import procedures as first described: contact by contact, each member file read from disk for
// every contact and rewritten after every recorded one. The fast runs must leave the same bytes.
#include "import/AdifLog.h"
#include "import/CabrilloLog.h"

#include <string>
#include <vector>

namespace zelk::onebyone {

CabrilloResult Cabrillo(const std::string& folder, const std::string& logPath, const CabrilloRun& run);
AdifResult Adif(const std::string& folder, const std::vector<AdifRecord>& records, const AdifRun& run);

}  // namespace zelk::onebyone
