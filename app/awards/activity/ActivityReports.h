#pragma once
// The band-contact report ZELKBANDQSOS.TXT and the members-worked report ZELKMBRSWORKED.TXT.
#include "store/Config.h"
#include "store/Date.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr const char* BandQsosFileName = "ZELKBANDQSOS.TXT";
constexpr const char* MembersWorkedFileName = "ZELKMBRSWORKED.TXT";

// A worked member's line of the band-contact report; bands receives the number of bands worked.
std::string BandQsosLine(std::string_view line, std::int32_t& bands);
// The k-th worked member's line of the members-worked report (72 characters).
std::string MembersWorkedLine(std::int32_t k, std::string_view line);

// The whole reports over ZELKDB1-5 in file order, built in memory. Throw FileError for a member file
// that cannot be read.
std::vector<std::string> BandQsosReport(const std::string& folder, const ConfigValues& config, const Date& today);
std::vector<std::string> MembersWorkedReport(const std::string& folder, const ConfigValues& config, const Date& today);
// The band-contact report written to path (atomically), the same bytes as BandQsosReport's lines with CR LF.
void WriteBandQsosReport(const std::string& path, const std::string& folder, const ConfigValues& config,
                         const Date& today);

}  // namespace zelk
