/*
 * Builds the list of Canadian provinces worked for the Ombel leaf awards and the text of the award
 * application. ScanProvinces keeps Canadian member lines whose state field matches a province
 * code. For each province it records the first line with a counting date, on the chosen band or on
 * any band. The result is a fixed layout of heading rows, one row per province, a rule and a total
 * line. The level table maps band boxes and band names to output file names, and WithQrpMark adds
 * or removes the QRP mark in a file name.
 */
#include "awards/geo/OmbelAward.h"

#include "store/CallFileName.h"
#include "store/Files.h"
#include "store/Config.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <algorithm>

namespace zelk {

namespace {

// Characters 5-6 of each row are the province code that a member's state field must begin with.
constexpr std::string_view ProvinceRows[ProvinceCount] = {
    "VE1-NS  Novia Scotia        ", "VO1-NL  Newfoundland-Labador", "VE2-QC  Quebec              ",
    "VY2-PE  Prince Edward Island", "VE3-ON  Ontario             ", "VE4-MB  Manitoba            ",
    "VE5-SK  Saskatchewan        ", "VE6-AB  Alberta             ", "VE7-BC  British Columbia    ",
    "VE9-NB  New Brunswick       "};

// The first two characters of a member line are checked against these prefixes.
constexpr std::string_view CanadianPrefixes[] = {"VA", "VB", "VC", "VD", "VE", "VF", "VG", "VO",
                                                 "VY", "VX", "CF", "CG", "CH", "CI", "CJ", "CK",
                                                 "CY", "CZ", "XJ", "XK", "XL", "XM", "XN", "XO"};

// The label at the end of a province's line on all bands, by band (BandColumns order).
constexpr const char* AllBandsLabels[BandCount] = {"160M", " 80M", " 40M", " 30M", " 20M", " 17M",
                                                   " 15M", " 12M", " 10M", " 60M", " 6M",  " 2M"};

constexpr std::string_view ListTitle = "          ........CANADIAN ZELK PROVINCES WORKED........         ";
constexpr std::string_view ColumnHeads = "PREFIX  PROVINCE              CALLSIGN     ZELK    DATE        BAND";
constexpr std::string_view ColumnRule = "------- --------------------  -----------  ------  ----------  -----";

// Box 11 has no band, so only OmbelLevelOfBox finds it. No level has box 12, so
// OmbelLevelOfBox(12) returns null. Box 1 carries a blank band.
constexpr std::array<OmbelLevel, 14> Levels = {{
    {1, " ", "YellowOmbel.TXT", "                   YELLOW OMBEL LEAF - ALL BANDS     "},
    {2, "160M", "OrangeOmbel160M.TXT", "                   ORANGE OMBEL LEAF - 160 METERS    "},
    {3, "80M", "OrangeOmbel80M.TXT", "                   ORANGE OMBEL LEAF - 80 METERS     "},
    {4, "40M", "OrangeOmbel40M.TXT", "                   ORANGE OMBEL LEAF - 40 METERS     "},
    {5, "30M", "OrangeOmbel30M.TXT", "                   ORANGE OMBEL LEAF - 30 METERS     "},
    {6, "20M", "OrangeOmbel20M.TXT", "                   ORANGE OMBEL LEAF - 20 METERS     "},
    {7, "17M", "OrangeOmbel17M.TXT", "                   ORANGE OMBEL LEAF - 17 METERS     "},
    {8, "15M", "OrangeOmbel15M.TXT", "                   ORANGE OMBEL LEAF - 15 METERS     "},
    {9, "12M", "OrangeOmbel12M.TXT", "                   ORANGE OMBEL LEAF - 12 METERS     "},
    {10, "10M", "OrangeOmbel10M.TXT", "                   ORANGE OMBEL LEAF - 10 METERS     "},
    {13, "60M", "OrangeOmbel60M.TXT", "                   ORANGE OMBEL LEAF - 60 METERS     "},
    {14, "6M", "OrangeOmbel6M.TXT", "                   ORANGE OMBEL LEAF - 6 METERS     "},
    {15, "2M", "OrangeOmbel2M.TXT", "                   ORANGE OMBEL LEAF - 2 METERS     "},
    {11, nullptr, "RedOmbelALL.TXT", "            RED OMBEL LEAF - ALL BANDS/PROVINCES     "},
}};

bool Canadian(std::string_view line)
{
    if (line.size() < 2) return false;
    const std::string_view start = line.substr(0, 2);
    return std::find(std::begin(CanadianPrefixes), std::end(CanadianPrefixes), start) != std::end(CanadianPrefixes);
}

// 1..10 for a state field that begins with a province's code, else 0.
int ProvinceOf(std::string_view line)
{
    // Indices 51 and 52 hold the state field's first two characters, and lines shorter than 53
    // match no province. For example, a state field beginning "ON" matches row index 4, VE3-ON,
    // and gives 5.
    if (line.size() < 53) return 0;
    for (int p = 0; p < ProvinceCount; ++p)
        if (line[51] == ProvinceRows[p][4] && line[52] == ProvinceRows[p][5]) return p + 1;
    return 0;
}

// The six characters of a band's date; columns past the line's end read as blanks.
std::string_view DateAt(std::string_view line, int band, char (&padded)[6])
{
    // BandColumns holds 1-based columns, hence the - 1. A line that ends inside the six characters
    // is copied into padded with blanks, so the returned view points into the caller's buffer and
    // is valid only while that buffer lives.
    const std::size_t at = BandColumns[static_cast<std::size_t>(band)] - 1;
    if (line.size() >= at + 6) return line.substr(at, 6);
    for (std::size_t i = 0; i < 6; ++i) padded[i] = at + i < line.size() ? line[at + i] : ' ';
    return {padded, 6};
}

bool Counts(std::string_view mmddyy, bool dateTest)
{
    // Six blanks means no contact on that band.
    if (mmddyy == "      ") return false;
    if (!dateTest) return true;
    // "20" YY MM DD against the start day, compared as text, so a year 99 counts as 2099.
    const char key[8] = {'2', '0', mmddyy[4], mmddyy[5], mmddyy[0], mmddyy[1], mmddyy[2], mmddyy[3]};
    return std::string_view(key, 8) >= OmbelStartDate;
}

// Builds one province row from the province's 28-character row text, the call, the number, the
// date shown as MM-DD-20YY and then the band label.
std::string ProvinceLine(int province, std::string_view line, std::string_view mmddyy, std::string_view label)
{
    std::string s;
    s.reserve(68);
    s += ProvinceRows[province - 1];
    s.append(2, ' ');
    s += Col(line, member::Call.col, member::Call.width);
    s.append(2, ' ');
    s += Col(line, member::Number.col, member::Number.width);
    s.append(2, ' ');
    s.append(mmddyy.substr(0, 2)).append("-").append(mmddyy.substr(2, 2)).append("-20").append(mmddyy.substr(4, 2));
    s.append(2, ' ');
    s += label;
    return s;
}

// The band column a band choice names: -1 for all bands, -2 for a text that names no band.
int BandOfChoice(std::string_view band)
{
    if (band == OmbelAllBands) return -1;
    for (int b = 0; b < BandCount; ++b)
        if (band == BandNames[static_cast<std::size_t>(b)]) return b;
    return -2;
}

}  // namespace

// province counts from 1, so 1 gives the VE1-NS row.
std::string_view ProvinceRow(int province) { return ProvinceRows[province - 1]; }

ProvincesWorked ScanProvinces(std::span<const std::string_view> memberLines, std::string_view band, bool dateTest,
                              std::string_view myCall, std::string_view myNumber)
{
    std::array<std::string, ProvinceCount> lines;
    int count = 0;
    const int chosen = BandOfChoice(band);
    // One pass in file order: the first line a province accepts is where its own search would stop.
    if (chosen != -2) {
        for (std::string_view line : memberLines) {
            const int province = ProvinceOf(line);
            // A province already filled is skipped, so a later line never replaces an earlier one.
            if (province == 0 || !lines[static_cast<std::size_t>(province - 1)].empty() || !Canadian(line)) continue;
            char padded[6];
            // All bands tries each column in BandColumns order, takes the first counting date and
            // labels it from AllBandsLabels. A single band tries only its own column and is
            // labelled with the band text as given.
            const int first = chosen == -1 ? 0 : chosen, last = chosen == -1 ? BandCount - 1 : chosen;
            for (int b = first; b <= last; ++b) {
                const std::string_view date = DateAt(line, b, padded);
                if (!Counts(date, dateTest)) continue;
                lines[static_cast<std::size_t>(province - 1)] =
                    ProvinceLine(province, line, date, chosen == -1 ? std::string_view(AllBandsLabels[b]) : band);
                ++count;
                break;
            }
            // With all ten provinces filled, no further line can add one, so the scan stops.
            if (count == ProvinceCount) break;
        }
    }

    ProvincesWorked worked;
    worked.count = count;
    worked.list.reserve(ProvincesWorkedLines);
    worked.list.emplace_back(ListTitle);
    worked.list.emplace_back(" ");
    worked.list.emplace_back(ColumnHeads);
    worked.list.emplace_back(ColumnRule);
    for (int p = 1; p <= ProvinceCount; ++p) {
        std::string& l = lines[static_cast<std::size_t>(p - 1)];
        // A province never worked shows only its bare row text.
        worked.list.push_back(l.empty() ? std::string(ProvinceRows[p - 1]) : std::move(l));
    }
    // The closing rule is 68 dashes, the same length as the reserve for a province row.
    worked.list.emplace_back(68, '-');
    worked.list.emplace_back(" ");
    worked.list.push_back("TOTAL WORKED:  " + std::to_string(count) + "      BY: " + std::string(myCall) +
                          "    ZELK#: " + std::string(myNumber));
    return worked;
}

LineTable ReadProvinceMembers(const std::string& folder)
{
    // Member file 5 supplies the province members. An empty table gives a count of 0 with every
    // row bare.
    return ReadLineTableOrEmpty(FindFile(folder, MemberFileName(5)));
}

ProvincesWorked ScanProvincesIn(const std::string& folder, std::string_view band, bool dateTest)
{
    const ConfigValues config = ReadConfigOrEmpty(folder);
    const LineTable members = ReadProvinceMembers(folder);
    return ScanProvinces(members.Views(), band, dateTest, config.MyCall, config.MyNumber);
}

const std::array<OmbelLevel, 14>& OmbelLevels() { return Levels; }

const OmbelLevel* OmbelLevelOfBox(int box)
{
    for (const OmbelLevel& l : Levels)
        if (l.box == box) return &l;
    return nullptr;
}

const OmbelLevel* OmbelLevelOfBand(std::string_view band)
{
    for (const OmbelLevel& l : Levels)
        if (l.band && band == l.band) return &l;
    return nullptr;
}

std::string OmbelFileName(std::string_view myCall, const OmbelLevel& level, bool qrp)
{
    // For example, the OrangeOmbel20M.TXT level with qrp set gives the call's file-name form
    // followed by OrangeOmbel20MQRP.TXT.
    return WithQrpMark(CallForFileName(myCall) + level.fileName, qrp);
}

std::string WithQrpMark(std::string_view path, bool qrp)
{
    // The ending test upper-cases the path's tail, but the inserted mark is always upper case. For
    // example, "x.txt" with qrp becomes "xQRP.txt", and "xQRP.TXT" without qrp drops the three
    // characters before .TXT. A name not ending in .TXT is returned unchanged.
    auto endsWith = [&](std::string_view end) {
        return path.size() >= end.size() && Upper(path.substr(path.size() - end.size())) == end;
    };
    std::string out(path);
    if (qrp && endsWith(".TXT") && !endsWith("QRP.TXT"))
        out.insert(out.size() - 4, "QRP");
    else if (!qrp && endsWith("QRP.TXT"))
        out.erase(out.size() - 7, 3);
    return out;
}

std::vector<std::string> OmbelApplicationLines(const OmbelForm& form, std::string_view levelLine,
                                               const ProvincesWorked& worked)
{
    std::vector<std::string> lines;
    // 22 is the seven heading lines plus 15 lines of the worked list. Its 17 lines are four heads,
    // ten provinces, the rule, a blank and the total, and the first two are dropped.
    lines.reserve(22);
    // The title is centred in 68 characters: 18 + 33 + 17.
    lines.push_back(std::string(18, ' ') + "ZELK OMBEL LEAF AWARD APPLICATION" + std::string(17, ' '));
    lines.emplace_back(levelLine);
    lines.emplace_back(" ");
    lines.push_back("Name: " + form.name + "     Call: " + form.call + "     ZELK#: " + form.number);
    lines.emplace_back(" ");
    lines.push_back("Address: " + form.address);
    lines.emplace_back(" ");
    // The worked list's title and the blank after it are dropped, so the application starts at the
    // column heads and runs through the total line.
    lines.insert(lines.end(), worked.list.begin() + 2, worked.list.end());
    return lines;
}

}  // namespace zelk
