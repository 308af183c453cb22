// A member file as any editor or copy may leave it, read by the activity lists and reports: the youth
// award, a month's and a year's list, the all-contacts table and both reports, every line, count and
// total against plain ones written here. A first byte 0xFE with the seal (Check.h) repeats the rest past the
// line limit (PlainLines.h).
#include "Check.h"
#include "PlainLines.h"

#include "awards/activity/ActivityReports.h"
#include "awards/activity/AllContacts.h"
#include "awards/activity/ContactList.h"
#include "awards/activity/Kestling.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zelk;

namespace {

// Written out once more here: each band's first column in the lists' order (160, 80, 60, 40 .. 10, 6, 2 m).
constexpr std::size_t Shown[] = {62, 68, 116, 74, 80, 86, 92, 98, 104, 110, 122, 128};

UNTRACED std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

UNTRACED bool Worked(std::string_view line)
{
    for (std::size_t i = 61; i < 133 && i < line.size(); ++i)
        if (line[i] != ' ') return true;
    return false;
}

// A number as the lists write it: a blank for the sign of one that is not negative.
std::string Signed(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
std::string PadTo(std::string s, std::size_t width)
{
    if (s.size() < width) s.resize(width, ' ');
    return s;
}
std::string Shown6(const std::string& d) { return d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2); }

// The youth award's age: columns 134-135 without blanks and tabs, read as a sign, digits, a point and
// digits (no digits: 0), rounded to the nearest whole number, halves to the even one.
UNTRACED int PlainAge(std::string_view line)
{
    std::string t;
    for (char c : Cols(line, 134, 2))
        if (c != ' ' && c != '\t') t += c;
    std::size_t i = 0;
    double sign = 1;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) sign = t[i++] == '-' ? -1 : 1;
    double v = 0, scale = 1;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
            if (point) v += (t[i] - '0') * (scale /= 10);
            else v = v * 10 + (t[i] - '0');
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    v *= sign;
    const double f = std::floor(v), rest = v - f;
    const long whole = static_cast<long>(f);
    return static_cast<int>(rest > 0.5 ? whole + 1 : rest < 0.5 ? whole : whole % 2 == 0 ? whole : whole + 1);
}

// A number the youth award wrote: the value with at most seven significant digits.
UNTRACED bool ShowsSingle(std::string_view field, float value)
{
    const std::string text = Cols(field, 1, field.size());
    if (text.empty() || text[0] != ' ') return false;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    while (*end == ' ') ++end;
    return *end == '\0' && std::fabs(read - value) <= 1e-6 * std::fabs(value);
}

// The youth award: the header, then in file order each worked member whose age columns are not blank and
// whose age is at least 1, its record with its points (1 / age) and the running total, both in single
// precision.
UNTRACED void CheckKestling(const std::vector<std::string_view>& lines, const KestlingApplication& k)
{
    const std::vector<std::string> head = {
        std::string(22, ' ') + std::string(36, '*'),
        "                        ZELK Kestling Award Application ",
        "             Name: ANN    Call: K9OWN    ZELK#: 0042",
        " ",
        "      Address: 1 MAIN ST",
        " ",
        "  Qso#  Date Worked      Callsign      ZELK#   Age      Points         Total  ",
        " |----|-------------|----------------|-------|------|--------------|-------------|",
    };
    FUZZ_REQUIRE(k.lines.size() >= head.size() && std::equal(head.begin(), head.end(), k.lines.begin()));
    std::size_t at = head.size();
    float total = 0;
    std::int32_t count = 0;
    for (std::string_view line : lines) {
        if (!Worked(line) || Cols(line, 134, 2) == "  ") continue;
        const int age = PlainAge(line);
        if (age < 1) continue;
        const float points = static_cast<float>(1.0 / age);
        total = total + points;
        ++count;
        std::string first = "        ";
        for (std::size_t col = 62; col <= 128; col += 6)
            if (Cols(line, col, 6) != "      ") {
                first = Shown6(Cols(line, col, 6));
                break;
            }
        const std::string lead = PadTo("  " + Signed(count), 9) + first + std::string(8, ' ') + Cols(line, 1, 11) + "   " +
                                 Cols(line, 12, 6) + "   " + Cols(line, 134, 2) + "   ";
        FUZZ_REQUIRE(at < k.lines.size());
        const std::string& record = k.lines[at++];
        FUZZ_REQUIRE(record.size() == 82u && record.compare(0, lead.size(), lead) == 0);
        FUZZ_REQUIRE(ShowsSingle(std::string_view(record).substr(53, 15), points));
        FUZZ_REQUIRE(ShowsSingle(std::string_view(record).substr(68, 14), total));
    }
    FUZZ_REQUIRE(at == k.lines.size());
    FUZZ_REQUIRE(k.tally.count == count && k.tally.score == total);
}

// The all-contacts row: columns 1-17, then each band in the lists' order, its date shown where its first
// column is not blank, and the count of those; the rows sorted by columns 1-11 with the exchange sort.
UNTRACED std::vector<std::string> PlainAllContacts(const std::vector<std::string_view>& lines, std::int64_t& total)
{
    std::vector<std::string> rows;
    total = 0;
    for (std::string_view line : lines) {
        if (!Worked(line)) continue;
        std::string row = Cols(line, 1, 17) + "   | ";
        long count = 0;
        for (std::size_t col : Shown) {
            const std::string d = Cols(line, col, 6);
            row += d[0] == ' ' ? std::string(8, ' ') : Shown6(d);
            row += " | ";
            count += d[0] != ' ';
        }
        row += PadTo(std::to_string(count), 3) + "|";
        total += count;
        rows.push_back(row);
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].compare(0, 11, rows[j], 0, 11) > 0) std::swap(rows[i], rows[j]);
    return rows;
}

// The band-contacts report: heading, a line per worked member (call, number, every band's date as
// MM-DD-YY, the count of dates not blank), a blank line and the totals.
UNTRACED std::vector<std::string> PlainBandQsos(const std::vector<std::string_view>& lines)
{
    std::vector<std::string> out = {
        "     ZELK QSOs ON ALL BANDS         ",
        " ",
        "     K9OWN   ANN   ZELK#: 0042",
        " ",
        "     DATE CREATED: 02-28-2027" + std::string(53, ' ') + "ALL DATES: MM-DD-YY",
        " ",
        "Callsign    ZELK#  160M     80M      60M      40M      30M      20M      17M      15M      12M      10M      6M       2M       BANDS",
        "----------- ------ -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -----",
    };
    long members = 0, total = 0;
    for (std::string_view line : lines) {
        if (!Worked(line)) continue;
        std::string l = Cols(line, 1, 11) + " " + Cols(line, 12, 6) + " ";
        long bands = 0;
        for (std::size_t i = 0; i < 12; ++i) {
            const std::string d = Cols(line, Shown[i], 6);
            l += (i > 0 ? " " : "") + Shown6(d);
            bands += d != "      ";
        }
        out.push_back(l + "  " + Signed(bands));
        ++members;
        total += bands;
    }
    out.push_back(" ");
    out.push_back("TOTAL MEMBERS WORKED: " + Signed(members) + std::string(55, ' ') + "TOTAL BAND-QSOS: " + Signed(total));
    return out;
}

// The members-worked report: heading, then each worked member numbered with its call, number, name, QTH
// and state columns.
UNTRACED std::vector<std::string> PlainMembersWorked(const std::vector<std::string_view>& lines)
{
    std::vector<std::string> out = {
        "     ZELK MEMBERS WORKED         ",
        " ",
        "     K9OWN   ANN   ZELK#: 0042",
        " ",
        "     DATE CREATED: 02-28-2027",
        " ",
        "Number Callsign    ZELK#  Name       QTH                      STATE",
        "------ ----------- ------ ---------- ------------------------ ----------",
    };
    long k = 0;
    for (std::string_view line : lines)
        if (Worked(line))
            out.push_back(PadTo(Signed(++k), 6) + " " + Cols(line, 1, 11) + " " + Cols(line, 12, 6) + " " +
                          Cols(line, 18, 10) + " " + Cols(line, 28, 24) + " " + Cols(line, 52, 10));
    return out;
}

// The period's list line by line: callsign and number, then each band's date MM-DD-YY when its month (any
// on the yearly list) and two-digit year are the period's.
UNTRACED void CheckContactList(const std::vector<std::string_view>& lines, const ContactList& list, std::string_view month, std::string_view yy)
{
    std::size_t members = 0;
    std::int32_t contacts = 0;
    for (std::string_view line : lines) {
        if (!Worked(line)) continue;
        std::string expected = Cols(line, 1, 17) + " |";
        int dates = 0;
        for (std::size_t col : Shown) {
            const std::string d = Cols(line, col, 6);
            if (d.substr(4, 2) == yy && (month.empty() || d.substr(0, 2) == month)) {
                expected += d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2) + "|";
                ++dates;
            } else {
                expected += "        |";
            }
        }
        if (dates == 0) continue;
        FUZZ_REQUIRE(members < list.lines.size() && list.lines[members] == expected);
        ++members;
        contacts += dates;
    }
    FUZZ_REQUIRE(list.lines.size() == members && list.members == static_cast<std::int32_t>(members));
    FUZZ_REQUIRE(list.contacts == contacts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string repeated;  // kept from run to run, see PlainLines
    const std::string_view text =
        fuzz::SealedPastLimitMode({reinterpret_cast<const char*>(data), size}, fuzz::PlainLineLimit, repeated);
    static std::vector<std::string_view> lines;  // kept from run to run, see PlainLines
    fuzz::PlainLines(text, lines);
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, MemberFileName(1));
    fuzz::WritePlain(path, text);
    // Files 2 to 4 empty and file 5 missing read alike, as no lines; a name that is there is found
    // without listing the folder, a large allocation each time under ASan, six scans a run.
    static const bool others = [&] {
        for (int n = 2; n <= 4; ++n) fuzz::WritePlain(JoinPath(folder, MemberFileName(n)), "");
        return true;
    }();
    static_cast<void>(others);
    ConfigValues config;
    config.MyCall = "K9OWN";

    config.MyName = "ANN";
    config.MyNumber = "0042";
    config.MyAddress = "1 MAIN ST";
    const bool tooLong = lines.size() > fuzz::PlainLineLimit;
    try {
        CheckKestling(lines, BuildKestlingApplication(folder, config));
        FUZZ_REQUIRE(!tooLong);

        CheckContactList(lines, BuildContactList(folder, ContactPeriod{"01", "2003"}), "01", "03");
        CheckContactList(lines, BuildContactList(folder, ContactPeriod{"", "2009"}), "", "09");

        std::int64_t total = 0;
        const std::vector<std::string> rows = PlainAllContacts(lines, total);
        const AllContactsTable table = BuildAllContactsTable(folder);
        FUZZ_REQUIRE(table.rows == rows && table.total == total);

        FUZZ_REQUIRE(BandQsosReport(folder, config, Date{2027, 2, 28}) == PlainBandQsos(lines));
        FUZZ_REQUIRE(MembersWorkedReport(folder, config, Date{2027, 2, 28}) == PlainMembersWorked(lines));
    } catch (const FileError& e) {
        // More lines than a member file may hold: refused.
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && tooLong);
    }
    // None of them writes a member file.
    FUZZ_REQUIRE(ReadWholeFile(path) == text);
    return 0;
}
