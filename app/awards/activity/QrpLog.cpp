/*
 * Builds and extends the two low-power award logs: text files with an eight-line header, one
 * fixed-column record per contact, a blank line and a total line. QrpAdd checks the page's boxes
 * (call length, date form, log size), normalises them, applies the duplicate test and the contact
 * limit, then rebuilds the log. The rebuilt log is its records plus the new one, a fresh blank
 * line and a total. QrpAddToFile turns a failed read into a Problem outcome with its reason and
 * writes only when a record was added. Columns are 1-based, as Mid takes them.
 */
#include "awards/activity/QrpLog.h"

#include "awards/activity/StrForm.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/Text.h"

namespace zelk {

namespace {

bool One(QrpVariant v) { return v == QrpVariant::TimesOne; }

// These are the 1-based columns of the points digit and the band label, as QrpRecord lays them
// out.
std::size_t PointsColumn(QrpVariant v) { return One(v) ? 79 : 91; }
std::size_t BandColumn(QrpVariant v) { return One(v) ? 70 : 81; }

// Bands is indexed by band-list position 0..11. Every label is four characters, right-aligned: the
// form records store and IsQrpDuplicate compares.
const QrpBand Bands[QrpBandCount] = {{"160M", 4}, {" 80M", 3}, {" 60M", 3}, {" 40M", 2}, {" 30M", 2}, {" 20M", 1},
                                     {" 17M", 1}, {" 15M", 1}, {" 12M", 1}, {" 10M", 3}, {"  6M", 5}, {"  2M", 5}};

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// The first n characters, as far as the text reaches.
std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

}  // namespace

const char* QrpLogFileName(QrpVariant v) { return One(v) ? "ZELKQRPX1.TXT" : "ZELKQRPX2.TXT"; }

std::vector<std::string> QrpHeader(QrpVariant v, const ConfigValues& c, QrpHead head)
{
    std::string title = One(v) ? "                 <<<<<< ZELK QRP TIMES ONE AWARD >>>>>>"
                               : "                 <<<<<< ZELK QRP TIMES TWO AWARD >>>>>>";
    std::string columns, rule;
    if (One(v)) {
        columns = "QSO#  DATE WORKED  HIS CALLSIGN   HIS ZELK#   HIS NAME    MY PWR     BAND   Points";
        rule = "-----|------------|--------------|--------- |-----------|----------|-------|------";
    } else if (head == QrpHead::AtLoad) {
        columns = "QSO#  DATE WORKED  HIS CALLSIGN   HIS ZELK#   HIS NAME   HIS POWER   MY POWER   BAND    POINTS ";
        rule = "-----|------------|--------------|----------|-----------|----------|----------|-------|--------";
    } else {
        columns = "QSO#  DATE WORKED  HIS CALLSIGN   HIS ZELK#   HIS NAME   HIS POWER   MY POWER   BAND   POINTS";
        rule = "-----|------------|--------------|----------|-----------|----------|----------|-------|-------";
    }
    // There are exactly QrpHeaderLines (8) lines here; QrpTotal skips them and QrpAdd numbers
    // contacts after them.
    return {title,
            " ",
            "    NAME: " + c.MyName + "   CALL: " + c.MyCall + "    ZELK#: " + c.MyNumber,
            " ",
            "    ADDRESS: " + c.MyAddress,
            " ",
            columns,
            rule};
}

std::vector<std::string> NewQrpLog(QrpVariant v, const ConfigValues& config, QrpHead head)
{
    std::vector<std::string> lines = QrpHeader(v, config, head);
    lines.push_back(" ");
    // A new log has 10 lines, the fewest QrpAdd accepts, and its first ADD is numbered contact 1.
    lines.push_back(QrpEmptyTotalLine());
    return lines;
}

// position must lie in 0..11, since it indexes Bands directly.
QrpBand QrpBandPoints(int position) { return Bands[position]; }

std::string QrpBandListText(QrpVariant v, int position)
{
    // Only the list's text differs; points and stored labels come from Bands in both layouts.
    if (One(v) && position == 1) return " 80M ";
    if (One(v) && position == 11) return "   2M";
    return Bands[position].label;
}

QrpBoxes NormaliseQrpBoxes(QrpVariant v, QrpBoxes b)
{
    // Both layouts trim the call, cut it to 11 and upper-case it. Times-one keeps leading blanks
    // in number, name and my power. Times-two trims them, cutting the number to 6 before its trim
    // and the name to 10 after its trim.
    b.call = Upper(PadRight(Left(Trim(b.call), 11), 11));
    if (One(v)) {
        b.number = Upper(PadRight(Left(b.number, 6), 6));
        b.name = Upper(PadRight(Left(b.name, 10), 10));
        b.myPower = PadRight(Upper(b.myPower), 10);
    } else {
        b.number = Upper(PadRight(Trim(Left(b.number, 6)), 6));
        b.name = Upper(PadRight(Left(Trim(b.name), 10), 10));
        b.hisPower = PadRight(Upper(Trim(b.hisPower)), 10);
        b.myPower = PadRight(Upper(Trim(b.myPower)), 10);
    }
    return b;
}

std::string QrpRecord(QrpVariant v, int contactNumber, const QrpBoxes& b, const QrpBand& band)
{
    // StrForm writes a blank for the sign, so contact 7 gives " 7", padded to " 7  ". Four columns
    // hold up to " 999", hence QrpMaxContacts. The 58-character prefix puts the powers at column
    // 59 and the points digit at 79 (times-one) or 91 (times-two).
    std::string r = PadRight(StrForm(contactNumber), 4) + Blanks(3) + PadRight(b.date, 10) + Blanks(3) +
                    PadRight(b.call, 11) + Blanks(4) + PadRight(b.number, 6) + Blanks(5) + PadRight(b.name, 10) +
                    Blanks(2);
    if (One(v))
        return r + PadRight(b.myPower, 10) + Blanks(1) + band.label + Blanks(4) + StrForm(band.points);
    return r + PadRight(b.hisPower, 10) + Blanks(1) + PadRight(b.myPower, 10) + Blanks(1) + band.label + Blanks(5) +
           StrForm(band.points);
}

bool IsQrpDuplicate(QrpVariant v, const std::vector<std::string>& lines, std::size_t count, std::string_view call,
                    std::string_view label)
{
    // count stops the search before the blank and total lines; header lines are compared too.
    for (std::size_t i = 0; i < count && i < lines.size(); ++i)
        if (Mid(lines[i], 21, 11) == call && Mid(lines[i], BandColumn(v), 4) == label) return true;
    return false;
}

long QrpTotal(QrpVariant v, const std::vector<std::string>& lines, std::size_t count)
{
    const std::size_t column = PointsColumn(v);
    long total = 0;
    for (std::size_t i = QrpHeaderLines; i < count && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Each record carries one points digit, so only that character is read. The blank and
        // total lines are shorter than the column and add nothing.
        if (line.size() >= column && line[column - 1] >= '0' && line[column - 1] <= '9') total += line[column - 1] - '0';
    }
    return total;
}

std::string QrpEmptyTotalLine() { return "TOTAL POINTS: 0"; }
// The ADD form ends with NumberItem's trailing blank and the correction form does not. Both start
// with the blank that SetQrpCorrectionTotal looks for.
std::string QrpAddTotalLine(long total) { return " TOTAL POINTS: " + NumberItem(total); }
std::string QrpCorrectionTotalLine(long total) { return " TOTAL POINTS: " + StrForm(total); }

std::string QrpDateMessage(QrpVariant v)
{
    return One(v) ? "The Date format is not correct.  Please reenter the date!"
                  : "The date format is not correct.  Please reenter the date.";
}

std::string QrpProblemMessage(QrpVariant v)
{
    return One(v) ? "  There is a problem with this file!! " : " There is a problem with this file. ";
}

std::string QrpProblemDetail(const std::string& path, const std::string& why)
{
    if (!why.empty()) return why;
    return path + " holds too few lines for a low-power log (its " + std::to_string(QrpHeaderLines) +
           " heading lines, a blank line and the total).";
}

std::vector<std::string> QrpDateMessages(QrpVariant v, std::string_view date)
{
    std::vector<std::string> shown;
    std::string box(date);
    // The unary + turns each capture-less lambda into a function pointer, so the braced list has
    // one element type. In "MM-DD-YYYY" the dashes are at 1-based positions 3 and 6.
    const auto tests = {+[](const std::string& d) { return Mid(d, 3, 1) == "-"; },
                        +[](const std::string& d) { return Mid(d, 6, 1) == "-"; },
                        +[](const std::string& d) { return d.size() == 10; }};
    for (auto test : tests) {
        if (test(box)) continue;
        shown.push_back(QrpDateMessage(v));
        // Times-one clears the box and goes on. "5-20-2015" fails the first test, then both others
        // on the empty box, giving three equal messages; times-two shows one.
        if (!One(v)) break;
        box.clear();
    }
    // In the form, yet no day: the log and every award reading it would carry it as a date.
    if (shown.empty() && !IsMmDdYyyyDate(box)) shown.push_back(NoDateText("DATE", box, "MM-DD-YYYY"));
    return shown;
}

QrpAddOutcome QrpAdd(QrpVariant v, const std::optional<std::vector<std::string>>& log, QrpBoxes boxes,
                     int bandPosition)
{
    using R = QrpAddOutcome::Result;
    QrpAddOutcome out;
    out.boxes = boxes;
    // refuse returns a copy of out, so each early exit carries the boxes as set up to that point.
    auto refuse = [&](R result, std::string message) {
        out.result = result;
        out.message = std::move(message);
        return out;
    };

    // Only times-one trims before the length test; times-two counts blanks, so "  AB" passes.
    if (One(v)) out.boxes.call = boxes.call = Trim(boxes.call);
    if (boxes.call.size() < 3) {
        out.boxes.call = One(v) ? "" : " ";
        out.focus = QrpAddOutcome::Focus::Call;
        return refuse(R::ShortCall, One(v) ? "You must enter a valid callsign" : "You must enter a valid callsign>");
    }
    out.boxes.date = boxes.date = Trim(boxes.date);
    if (const auto said = QrpDateMessages(v, boxes.date); !said.empty()) {
        out.boxes.date.clear();
        return refuse(R::BadDate, said.front());
    }
    // Fewer than 10 lines cannot hold the header, a blank line and a total. A failed read
    // (nullopt) gives the same Problem.
    if (!log || log->size() < QrpHeaderLines + 2) return refuse(R::Problem, QrpProblemMessage(v));

    const std::vector<std::string>& lines = *log;
    std::size_t count = lines.size() - 2;  // without the blank line and the total line
    boxes = NormaliseQrpBoxes(v, boxes);
    out.boxes = boxes;
    const QrpBand band = QrpBandPoints(bandPosition);

    if (IsQrpDuplicate(v, lines, count, boxes.call, band.label)) {
        out.boxes = QrpBoxes{};
        return refuse(R::Duplicate, "  THIS IS A DUPLICATE ENTRY  ");
    }
    // A log of exactly 10 lines gives count 8 and contact 1; each record adds one.
    const int contactNumber = static_cast<int>(count + 1 - QrpHeaderLines);
    if (contactNumber > QrpMaxContacts) return refuse(R::Full, "The log is full (999 QSOs).");

    out.lines.reserve(count + 3);
    // The last two lines are dropped whatever they hold and written again after the new record.
    out.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    out.lines.push_back(QrpRecord(v, contactNumber, boxes, band));
    // The total is taken before the blank and total lines are appended, so only records, including
    // the new one, reach the points column.
    const long total = QrpTotal(v, out.lines, out.lines.size());
    out.lines.push_back(" ");
    out.lines.push_back(QrpAddTotalLine(total));
    out.result = R::Added;
    // Boxes are cleared after a duplicate or a success; the other refusals keep them trimmed or
    // normalised.
    out.boxes = QrpBoxes{};
    return out;
}

QrpAddOutcome QrpAddToFile(QrpVariant v, const std::string& path, const QrpBoxes& boxes, int bandPosition)
{
    std::optional<std::vector<std::string>> log;
    std::string why;
    try {
        log = ReadTextLines(path, LineEnds::Program, QrpMaxLines);
    } catch (const FileError& e) {
        log.reset();
        // The reason goes to QrpProblemDetail, where an empty reason means the read worked but the
        // log was too short.
        why = Describe(e);
    }
    QrpAddOutcome out = QrpAdd(v, log, boxes, bandPosition);
    if (out.result == QrpAddOutcome::Result::Problem) out.message += "\n\n" + QrpProblemDetail(path, why);
    if (out.result == QrpAddOutcome::Result::Added) WriteTextLines(path, out.lines);
    return out;
}

}  // namespace zelk
