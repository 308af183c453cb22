/*
 * Formats fields of a fixed-column member line for the member page, and finds members in two ways:
 * by exact callsign columns within one loaded table, or by a reduced member number across the five
 * member files. FallbackNumberScan runs both the typed text and every stored number through
 * ReduceMemberNumber, so the two sides are compared in the same form. On a match it hands back the
 * whole file it matched in.
 */
#include "db/MemberView.h"

#include "store/Files.h"
#include "store/Text.h"

namespace zelk {

std::string DateLabelText(std::string_view line, Field date)
{
    std::string shown = ShowBandDate(Get(line, date));
    // The formatted placeholder "MM-DD-YY" and the formatted blank field "  -  -  " both become
    // one blank; any other result is returned as formatted.
    if (shown == "MM-DD-YY" || shown == "  -  -  ") return " ";
    return shown;
}

std::string BandBoxText(std::string_view line, int band)
{
    std::string date = Get(line, BandField(band));
    // Eight blanks match the width of the MM-DD-YY form, and a blank date is never passed to
    // ShowBandDate.
    return IsBlank(date) ? std::string(8, ' ') : ShowBandDate(date);
}

std::string NotFoundLine(std::string_view call)
{
    const std::string twenty(20, ' ');
    // Trailing blanks of the call are cut, so "K1AB   " gives twenty blanks, "<<< K1AB is not in
    // the files! >>>" and twenty blanks.
    return twenty + "<<< " + TrimRight(call) + " is not in the files! >>>" + twenty;
}

int FindCallColumns(std::span<const std::string> lines, std::string_view call11)
{
    if (call11.size() != member::Call.width) return 0;  // columns 1-11 never equal another length
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Only the first Call.width columns of a longer line are compared. For example, a line
        // "K1AB" matches "K1AB" padded with blanks to eleven characters, and an empty line matches
        // an all-blank call11.
        std::string_view head = line.substr(0, std::min(line.size(), member::Call.width));
        // A short line reads as blank-padded.
        if (call11.substr(0, head.size()) == head &&
            call11.find_first_not_of(' ', head.size()) == std::string_view::npos)
            return static_cast<int>(i + 1);
    }
    return 0;
}

std::string ReduceMemberNumber(std::string_view number)
{
    std::string n = Trim(number);
    // Any final character whose code is at or above 'A' is dropped, lowercase letters and bytes
    // above 127 included. Example: " 00012A " trims to "00012A", loses the "A", and the "000" rule
    // then leaves "2"; "0012" and "012" both become "12".
    if (!n.empty() && static_cast<unsigned char>(n.back()) >= 'A') n.pop_back();
    if (n.rfind("000", 0) == 0) n = n.substr(n.size() - 1);
    if (n.rfind("00", 0) == 0) n.erase(0, 2);
    if (n.rfind('0', 0) == 0) n.erase(0, 1);
    return n;
}

std::optional<NumberScanHit> FallbackNumberScan(const std::string& folder, std::string_view typed)
{
    const std::string key = ReduceMemberNumber(Upper(typed));
    // Blank input, or input that reduces to nothing, gives an empty key, which would otherwise
    // equal every stored number that also reduces to nothing.
    if (key.empty()) return std::nullopt;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        std::string path = FindFile(folder, MemberFileName(fileNo));
        auto lines = ReadTextLinesOrEmpty(path);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (ReduceMemberNumber(Get(lines[i], member::Number)) == key)
                return NumberScanHit{fileNo, static_cast<int>(i + 1), std::move(path), std::move(lines)};
        }
    }
    return std::nullopt;
}

}  // namespace zelk
