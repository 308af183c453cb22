#pragma once
// The DX country application: a nine-line heading with the applicant, then one numbered line per country.
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr std::size_t DxApplicationHeadingLines = 9;

struct DxApplicant {
    std::string name;
    std::string call;
    std::string number;
    std::string address;
};

// The file's lines for the sorted country lines of a run.
std::vector<std::string> DxApplicationLines(const DxApplicant& applicant, const std::vector<std::string>& countries);

// "K1ABCDXCountryAllBands.TXT" for SelectedBand " ", "K1ABCDXCountry160M.TXT" for a band; the call as
// the rank award files take it. Any other band text gives the all-bands name.
std::string DxApplicationFileName(std::string_view myCall, std::string_view selectedBand);

}  // namespace zelk
