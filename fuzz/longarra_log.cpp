// The one-hour-contact log as an editor or another program may leave it: the page's opening, the
// duplicate test and the append of one contact, against the log's columns written out here.
//
// Input: the log. An input of up to four bytes beginning with byte 1 is the rest repeated 20001 times, with
// byte 2 20000 times: one line past all the page holds, or all of it.
#include "Check.h"
#include "PlainLogs.h"
#include "PlainText.h"

#include "awards/activity/LongarraLog.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace zelk;

namespace {

const std::vector<std::string> Header{
    "****************  ZELK LONGARRA QSO FILE  *****************",
    "                                Start   End",
    "Callsign     ZELK#   DATE        GMT    GMT    Freq    Mode",
    "-----------  ------  ----------  -----  -----  ------  ----",
};

// Trimmed, cut and padded to width.
std::string Box(std::string_view text, std::size_t width)
{
    std::string s = fuzz::PlainTrim(text).substr(0, width);
    s.resize(width, ' ');
    return s;
}

// The record by its columns: call 1-11, member number 14-19, date 22-31, start 34-38, end 41-45,
// frequency 48-53 (five characters get a blank in front), the mode from 57 as typed, trimmed.
std::string PlainRecord(const LongarraBoxes& b)
{
    std::string freq = fuzz::PlainTrim(b.freq);
    if (freq.size() == 5) freq = " " + freq;
    freq.resize(6, ' ');
    const std::string mode = fuzz::PlainTrim(b.mode);
    std::string r(56 + mode.size(), ' ');
    auto put = [&](std::size_t col, const std::string& text) { r.replace(col - 1, text.size(), text); };
    put(1, fuzz::PlainUpper(Box(b.call, 11)));
    put(14, fuzz::PlainUpper(Box(b.number, 6)));
    put(22, Box(b.date, 10));
    put(34, Box(b.start, 5));
    put(41, Box(b.end, 5));
    put(48, freq);
    put(57, mode);
    return r;
}

std::string OneLine(std::string s)
{
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text(input);
    if (size >= 1 && (data[0] == 1 || data[0] == 2)) {
        if (size > 4) return 0;  // a line of a few bytes repeated is enough to reach the limit
        text = fuzz::Repeated(input.substr(1), data[0] == 1 ? 20001 : 20000);
    }
    const std::string path = JoinPath(fuzz::ScratchFolder(), LongarraFileName);
    fuzz::WritePlain(path, text);
    const std::vector<std::string> before = fuzz::PlainLines(text);

    const LongarraOpened opened = OpenLongarraLog(path);
    if (before.size() > 20000) {
        // More than the page holds: refused as too long, and never written over.
        FUZZ_REQUIRE(opened.failure && opened.failure->kind() == FileError::Kind::TooManyLines);
        FUZZ_REQUIRE(opened.lines.empty() && !opened.created);
        FUZZ_REQUIRE(ReadWholeFile(path) == text);
        return 0;
    }
    FUZZ_REQUIRE(!opened.failure);
    if (before.empty()) {
        FUZZ_REQUIRE(opened.created && opened.lines == Header);
        FUZZ_REQUIRE(ReadWholeFile(path) == fuzz::PlainCrLf(Header));
    } else {
        FUZZ_REQUIRE(!opened.created && opened.lines == before);
        FUZZ_REQUIRE(ReadWholeFile(path) == text);
    }

    // The duplicate test looks at every line's first eleven columns, the header included: the last
    // line's call as typed in lower case, a call no line holds, and a blank call, which names no member
    // and so is never one.
    const std::string last = opened.lines.back();
    for (const std::string& typed : {fuzz::PlainMid(last, 1, 11) + "\t", OneLine(fuzz::PlainMid(last, 1, 11)),
                                     std::string("zz9zz"), std::string(" ")}) {
        std::string lower;
        for (char c : typed) lower += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        const std::string key = fuzz::PlainUpper(Box(lower, 11));
        FUZZ_REQUIRE(LongarraCallKey(lower) == key);
        bool any = false;
        if (key != std::string(11, ' '))
            for (const std::string& line : opened.lines) any = any || fuzz::PlainMid(line, 1, 11) == key;
        FUZZ_REQUIRE(IsLongarraDuplicate(opened.lines, key) == any);
    }

    // A contact made of the log's own bytes lands whole on a line of its own after every line kept.
    LongarraBoxes boxes{OneLine(fuzz::PlainMid(last, 1, 11)),  OneLine(fuzz::PlainMid(opened.lines.front(), 1, 8)),
                        OneLine(fuzz::PlainMid(text, 9, 12)),  OneLine(fuzz::PlainMid(text, 21, 7)),
                        OneLine(fuzz::PlainMid(text, 28, 7)),  OneLine(fuzz::PlainMid(text, 35, 8)),
                        OneLine(fuzz::PlainMid(text, 43, 4))};
    // What ADD asks of the boxes as typed: a callsign of three characters or a number of two, then each
    // of the other boxes two characters at least, then the date, trimmed, a day as MM-DD-YYYY.
    auto entryOf = [](const LongarraBoxes& b) {
        if (b.number.size() < 2 && b.call.size() < 3) return LongarraEntry::NoCallNoNumber;
        if (b.mode.size() < 2 || b.freq.size() < 2 || b.end.size() < 2 || b.start.size() < 2 || b.date.size() < 2)
            return LongarraEntry::Incomplete;
        return fuzz::PlainMmDdYyyyDate(fuzz::PlainTrim(b.date)) ? LongarraEntry::Complete : LongarraEntry::NotADate;
    };
    FUZZ_REQUIRE(CheckLongarraEntry(boxes) == entryOf(boxes));
    // The same boxes with the date of the log's last line, where a record holds it (columns 22-31).
    LongarraBoxes dated = boxes;
    dated.date = OneLine(fuzz::PlainMid(last, 21, 12));
    FUZZ_REQUIRE(CheckLongarraEntry(dated) == entryOf(dated));
    // The count the page shows and the display's status: the lines after the header, the sign a blank.
    const long contacts = static_cast<long>(opened.lines.size()) - 4;
    const std::string shown = contacts < 0 ? std::to_string(contacts) : " " + std::to_string(contacts);
    FUZZ_REQUIRE(LongarraCountText(opened.lines.size()) == shown);
    FUZZ_REQUIRE(LongarraWorkedText(static_cast<int>(opened.lines.size())) == "Worked: " + shown);

    const std::string record = LongarraRecord(NormaliseLongarraBoxes(boxes));
    FUZZ_REQUIRE(record == PlainRecord(boxes));
    const std::string kept = ReadWholeFile(path);
    AppendLongarraRecord(path, record);
    const bool open = !kept.empty() && kept.back() != '\r' && kept.back() != '\n';
    FUZZ_REQUIRE(ReadWholeFile(path) == kept + (open ? "\r\n" : "") + record + "\r\n");
    return 0;
}
