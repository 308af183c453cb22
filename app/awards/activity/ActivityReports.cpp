#include "awards/activity/ActivityReports.h"

#include "awards/activity/ActivityBands.h"
#include "awards/activity/AllContacts.h"
#include "awards/activity/StrForm.h"
#include "db/MemberLine.h"
#include "db/MemberSearch.h"
#include "db/Text.h"

namespace zelk {

namespace {

std::string OwnerLine(const ConfigValues& config)
{
    return "     " + config.MyCall + "   " + config.MyName + "   " + "ZELK#: " + config.MyNumber;
}

}  // namespace

std::string BandQsosLine(std::string_view memberLine, std::int32_t& bands)
{
    std::string pad;
    const std::string_view line = PaddedTo(memberLine, 133, pad);
    std::string out;
    out.reserve(132);
    out.append(line.substr(0, 11));
    out += ' ';
    out.append(line.substr(11, 6));
    out += ' ';
    bands = 0;
    for (std::size_t i = 0; i < BandDisplayOrder.size(); ++i) {
        const std::string_view date = line.substr(BandDisplayOrder[i] - 1, 6);
        if (i > 0) out += ' ';
        AppendShownDate(out, date);
        if (!IsBlank(date)) ++bands;
    }
    out += "  ";
    out += StrForm(bands);
    return out;
}

std::string MembersWorkedLine(std::int32_t k, std::string_view line)
{
    const std::string number = StrForm(k);
    return (number.size() >= 6 ? number : PadRight(number, 6)) + " " + Col(line, 1, 11) + " " + Col(line, 12, 6) + " " +
           Col(line, 18, 10) + " " + Col(line, 28, 24) + " " + Col(line, 52, 10);
}

std::vector<std::string> BandQsosReport(const std::string& folder, const ConfigValues& config, const Date& today)
{
    std::vector<std::string> lines = {
        "     ZELK QSOs ON ALL BANDS         ",
        " ",
        OwnerLine(config),
        " ",
        "     DATE CREATED: " + MmDdYyyy(today) + std::string(53, ' ') + "ALL DATES: MM-DD-YY",
        " ",
        "Callsign    ZELK#  160M     80M      60M      40M      30M      20M      17M      15M      12M      10M      6M       2M       BANDS",
        "----------- ------ -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -----",
    };
    std::int32_t members = 0;
    std::int32_t total = 0;
    ScanMemberLines(folder, [&](std::string_view line) {
        if (!MemberWorked(line)) return true;
        std::int32_t bands = 0;
        lines.push_back(BandQsosLine(line, bands));
        total += bands;
        ++members;
        return true;
    });
    lines.push_back(" ");
    lines.push_back("TOTAL MEMBERS WORKED: " + StrForm(members) + std::string(55, ' ') + "TOTAL BAND-QSOS: " + StrForm(total));
    return lines;
}

std::vector<std::string> MembersWorkedReport(const std::string& folder, const ConfigValues& config, const Date& today)
{
    std::vector<std::string> lines = {
        "     ZELK MEMBERS WORKED         ",
        " ",
        OwnerLine(config),
        " ",
        "     DATE CREATED: " + MmDdYyyy(today),
        " ",
        "Number Callsign    ZELK#  Name       QTH                      STATE",
        "------ ----------- ------ ---------- ------------------------ ----------",
    };
    std::int32_t members = 0;
    ScanMemberLines(folder, [&](std::string_view line) {
        if (MemberWorked(line)) lines.push_back(MembersWorkedLine(++members, line));
        return true;
    });
    return lines;
}

}  // namespace zelk
