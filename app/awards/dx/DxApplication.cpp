/*
 * Builds the DX country application's lines and file name from the applicant, the sorted country
 * lines of a run and the selected band.
 */
#include "awards/dx/DxApplication.h"

#include "awards/dx/DxCountries.h"
#include "store/CallFileName.h"
#include "store/MemberLine.h"
#include "store/Text.h"

namespace zelk {

std::vector<std::string> DxApplicationLines(const DxApplicant& a, const std::vector<std::string>& countries)
{
    std::vector<std::string> lines{
        std::string(23, ' ') + "ZELK DX COUNTRY AWARD APPLICATION ",
        std::string(22, ' ') + std::string(35, '='),
        " ",
        "  Name: " + a.name + "    Call: " + a.call + "     ZELK#: " + a.number,
        " ",
        "  Address: " + a.address,
        " ",
        "Qso# Prefx Country                   Call       ZELK#   Name        QSO Date   Band",
        "---- ----- -----------------------   ---------- ------- ----------- ---------- ----",
    };
    lines.reserve(lines.size() + countries.size());
    // Each country line is numbered from 1, the number padded to 5 columns so the line's own text
    // starts under "Prefx".
    for (std::size_t i = 0; i < countries.size(); ++i) lines.push_back(PadRight(std::to_string(i + 1), 5) + countries[i]);
    return lines;
}

std::string DxApplicationFileName(std::string_view myCall, std::string_view selectedBand)
{
    // A negative band means the text names no band, which gives the all-bands name.
    const int band = DxBandOf(selectedBand);
    return CallForFileName(myCall) + "DXCountry" +
           (band >= 0 ? std::string(BandNames[static_cast<std::size_t>(band)]) : std::string("AllBands")) + ".TXT";
}

}  // namespace zelk
