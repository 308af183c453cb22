/*
 * Builds two reports from the member lines that ScanMemberLines supplies, taking only the lines
 * MemberWorked accepts. One is a band-contact report with each worked member's twelve band dates
 * and band count; the other is a numbered members-worked list. BandQsosReport keeps the
 * band-contact report as strings. WriteBandQsosReport puts the same heading, lines and total into
 * one growing block, each line ended by CR LF, and passes it to WriteFileAtomic. Both go through
 * the same heading, line and total helpers.
 */
#include "awards/activity/ActivityReports.h"

#include "awards/activity/ActivityBands.h"
#include "awards/activity/AllContacts.h"
#include "awards/activity/StrForm.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Files.h"
#include "store/Text.h"

#include <algorithm>
#include <cstring>

namespace zelk {

namespace {

std::string OwnerLine(const ConfigValues& config)
{
    return "     " + config.MyCall + "   " + config.MyName + "   " + "ZELK#: " + config.MyNumber;
}

}  // namespace

namespace {

// The longest line PutBandQsosLine writes: call, number, twelve dates and the count.
constexpr std::size_t MaxBandQsosLine = 11 + 1 + 6 + 1 + 12 * 9 + 2 + 24;

// Writes a worked member's report line at `at` (room for MaxBandQsosLine bytes); returns its length.
std::size_t PutBandQsosLine(char* at, std::string_view memberLine, std::int32_t& bands)
{
    std::string pad;
    // Padding to 133 columns keeps every substring below in range, since the last date spans
    // indexes 127-132. A short line's missing dates show as "  -  -  " and are not counted.
    const std::string_view line = PaddedTo(memberLine, 133, pad);
    char* p = at;
    const auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    put(line.substr(0, 11));
    *p++ = ' ';
    put(line.substr(11, 6));
    *p++ = ' ';
    // bands is reset here, so the caller gets this member's count alone and not a running sum.
    bands = 0;
    // Each date takes 8 bytes, with a blank between dates, so the twelve take 107 bytes. With
    // call, number and the blanks around them the fixed part is 128 bytes, which leaves 25 of
    // MaxBandQsosLine for the count text.
    for (std::size_t i = 0; i < BandDisplayOrder.size(); ++i) {
        const std::string_view date = line.substr(BandDisplayOrder[i] - 1, 6);
        if (i > 0) *p++ = ' ';
        put(date.substr(0, 2));
        *p++ = '-';
        put(date.substr(2, 2));
        *p++ = '-';
        put(date.substr(4, 2));
        if (!IsBlank(date)) ++bands;
    }
    *p++ = ' ';
    *p++ = ' ';
    put(StrForm(bands));
    return static_cast<std::size_t>(p - at);
}

std::vector<std::string> BandQsosHeading(const ConfigValues& config, const Date& today)
{
    return {
        "     ZELK QSOs ON ALL BANDS         ",
        " ",
        OwnerLine(config),
        " ",
        "     DATE CREATED: " + MmDdYyyy(today) + std::string(53, ' ') + "ALL DATES: MM-DD-YY",
        " ",
        "Callsign    ZELK#  160M     80M      60M      40M      30M      20M      17M      15M      12M      10M      6M       2M       BANDS",
        "----------- ------ -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -------- -----",
    };
}

std::string BandQsosTotal(std::int32_t members, std::int32_t total)
{
    return "TOTAL MEMBERS WORKED: " + StrForm(members) + std::string(55, ' ') + "TOTAL BAND-QSOS: " + StrForm(total);
}

}  // namespace

std::string BandQsosLine(std::string_view memberLine, std::int32_t& bands)
{
    // The line is written in place into a string of the longest possible length, then cut to the
    // length actually written.
    std::string out(MaxBandQsosLine, ' ');
    out.resize(PutBandQsosLine(out.data(), memberLine, bands));
    return out;
}

std::string MembersWorkedLine(std::int32_t k, std::string_view line)
{
    const std::string number = StrForm(k);
    // The counter fills at least six columns, left-aligned; a wider number keeps all its digits
    // and shifts the rest of the line. The fields follow the heading: callsign 1-11, number 12-17,
    // name 18-27, QTH 28-51 and state 52-61, single blanks between, 72 characters in all.
    return (number.size() >= 6 ? number : PadRight(number, 6)) + " " + Col(line, 1, 11) + " " + Col(line, 12, 6) + " " +
           Col(line, 18, 10) + " " + Col(line, 28, 24) + " " + Col(line, 52, 10);
}

std::vector<std::string> BandQsosReport(const std::string& folder, const ConfigValues& config, const Date& today)
{
    std::vector<std::string> lines = BandQsosHeading(config, today);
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
    lines.push_back(BandQsosTotal(members, total));
    return lines;
}

void WriteBandQsosReport(const std::string& path, const std::string& folder, const ConfigValues& config,
                         const Date& today)
{
    // A line per worked member, up to 100000: built straight into one kept block, no string per line
    // (their allocation was most of the work).
    FileBuffer out;
    std::size_t used = 0;
    std::size_t capacity = 0;
    // room grows the block to the larger of double the capacity and the need plus 8 MiB, so from
    // empty a 130-byte request reserves 8388738 bytes. Every write takes its pointer from room
    // just before writing.
    const auto room = [&](std::size_t n) {
        if (used + n > capacity) {
            capacity = std::max(capacity * 2, used + n + (std::size_t{8} << 20));
            out.Reserve(used, capacity);
        }
        return out.data() + used;
    };
    // The copy is skipped for empty text, but CR LF is always written, so the " " separator lines
    // still end their line.
    const auto putLine = [&](std::string_view text) {
        char* p = room(text.size() + 2);
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        p[text.size()] = '\r';
        p[text.size() + 1] = '\n';
        used += text.size() + 2;
    };
    for (const std::string& line : BandQsosHeading(config, today)) putLine(line);
    std::int32_t members = 0;
    std::int32_t total = 0;
    ScanMemberLines(folder, [&](std::string_view line) {
        if (!MemberWorked(line)) return true;
        std::int32_t bands = 0;
        // Room is asked for the worst-case length before the line's real length is known, and only
        // the n + 2 bytes actually written are added to used.
        char* p = room(MaxBandQsosLine + 2);
        const std::size_t n = PutBandQsosLine(p, line, bands);
        p[n] = '\r';
        p[n + 1] = '\n';
        used += n + 2;
        total += bands;
        ++members;
        return true;
    });
    putLine(" ");
    putLine(BandQsosTotal(members, total));
    WriteFileAtomic(path, std::string_view(out.data(), used));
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
        // ++members numbers only worked members, so the first listed line gets 1 whatever its
        // place in the files.
        if (MemberWorked(line)) lines.push_back(MembersWorkedLine(++members, line));
        return true;
    });
    return lines;
}

}  // namespace zelk
