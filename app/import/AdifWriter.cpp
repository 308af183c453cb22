/*
 * Builds the ADIF text of one member file and writes it to disk. The text has a fixed header, then
 * one CW record for each non-blank band date of each member line, and each record ends with the
 * member's trimmed call, name, QTH, state and number. BuildAdifText runs the same line walk twice:
 * the first pass adds up the exact size, and the second appends the records. Both passes share the
 * tail string, which is rebuilt for each line before its bands are visited. WriteAdifFile reads
 * the member file, builds the text and only then replaces the ADI file.
 */
#include "import/AdifWriter.h"

#include "store/Files.h"
#include "store/MemberLine.h"

#include <string_view>

namespace zelk {

namespace {

// The columns a line holds of col..col+width-1, so a short line reads as blank past its end.
std::string_view Part(std::string_view line, std::size_t col, std::size_t width)
{
    // Columns are 1-based, and substr clips the width at the line's end: on "ABCDE", col 3 and
    // width 2 give "CD", while col 9 gives an empty view.
    if (col > line.size()) return {};
    return line.substr(col - 1, width);
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void Tag(std::string& out, std::string_view name, std::string_view value)
{
    out += '<';
    out += name;
    out += ':';
    // The length is the value's byte count, so a call of "W1AW" becomes "<CALL:4>W1AW".
    out += std::to_string(value.size());
    out += '>';
    out += value;
}

}  // namespace

std::string AdifFileName(int fileNo) { return "QXVuroduz_ZELKDB" + std::to_string(fileNo) + ".ADI"; }

AdifText BuildAdifText(const std::vector<std::string>& memberLines, int fileNo, const Date& today)
{
    AdifText text;
    std::string& out = text.bytes;
    out += "ADIF From QX Vuroduz Data-Base files\r\n";
    out += "File: " + AdifFileName(fileNo) + "\r\n";
    out += "Created on: " + MmDdYyyy(today) + "\r\n";
    out += "<EOH>\r\n";
    // The member's fields end each of its records: built once per line, copied once per band. The text
    // is sized first, so the whole file is laid out in one allocation.
    std::string bandTags[BandCount];
    for (int band = 0; band < BandCount; ++band) Tag(bandTags[band], "BAND", BandNames[static_cast<std::size_t>(band)]);
    static constexpr std::string_view Fixed1 = "<MODE:2>CW<QSO_Date:8>20";
    static constexpr std::string_view Fixed2 = "<TIME_ON:4>0000<RST_SENT:3>599<RST_RCVD:3>599";
    std::string tail;
    auto forEachRecord = [&](auto&& record) {
        for (const std::string& line : memberLines) {
            // A line whose whole band span is blank yields no record, and its tail is never built.
            if (Blank(Part(line, member::Bands.col, member::Bands.width))) continue;
            tail.clear();
            Tag(tail, "CALL", TrimBlanks(Part(line, member::Call.col, member::Call.width)));
            Tag(tail, "NAME", TrimBlanks(Part(line, member::Name.col, member::Name.width)));
            Tag(tail, "QTH", TrimBlanks(Part(line, member::Qth.col, member::Qth.width)));
            Tag(tail, "STATE", TrimBlanks(Part(line, member::State.col, member::State.width)));
            Tag(tail, "ZELK_NR", TrimBlanks(Part(line, member::Number.col, member::Number.width)));
            tail += "<EOR>\r\n";
            for (int band = 0; band < BandCount; ++band) {
                const std::string_view date = Part(line, BandColumns[static_cast<std::size_t>(band)], 6);
                if (!Blank(date)) record(band, date);
            }
        }
    };
    // The 7 is the closing "<EOF>\r\n".
    std::size_t size = out.size() + 7;
    forEachRecord([&](int band, std::string_view) {
        // The 6 counts the two year bytes and four month-day bytes appended per record, so this
        // sum matches the second pass byte for byte.
        size += bandTags[band].size() + Fixed1.size() + 6 + Fixed2.size() + tail.size();
    });
    out.reserve(size);
    forEachRecord([&](int band, std::string_view date) {
        // A date cut short by the line's end is blank-padded, as the line reads.
        char mmddyy[6] = {' ', ' ', ' ', ' ', ' ', ' '};
        date.copy(mmddyy, 6);
        out += bandTags[band];
        out += Fixed1;
        // A stored date is MMDDYY, and the record needs YYYYMMDD after Fixed1's "20". The stored
        // "031507" is written as "20" + "07" + "0315", which gives "20070315".
        out.append(mmddyy + 4, 2);
        out.append(mmddyy, 4);
        out += Fixed2;
        out += tail;
        ++text.records;
    });
    out += "<EOF>\r\n";
    return text;
}

long long WriteAdifFile(const std::string& programFolder, int fileNo, const Date& today)
{
    const auto lines = ReadTextLinesOrEmpty(FindFile(programFolder, MemberFileName(fileNo)));
    AdifText text = BuildAdifText(lines, fileNo, today);
    WriteFileAtomic(FindFile(programFolder, AdifFileName(fileNo)), text.bytes);
    return text.records;
}

}  // namespace zelk
