/*
 * Converts between a stored member line and the texts of the contact page's boxes. Reading splits
 * the line into fields and shows stored dates as eight-character boxes. Building cleans and
 * upper-cases each box, turns date boxes back into six-character fields, and lets the Halvern,
 * Dessane and Valdorian dates decide which award letter ends the member number, before it lays out
 * the fixed-width line.
 */
#include "entry/MemberBoxes.h"

#include "store/Text.h"

namespace zelk {

namespace {

const std::string SixBlanks(6, ' ');
const std::string EightBlanks(8, ' ');

std::string Right(std::string_view s, std::size_t length)
{
    return std::string(s.size() <= length ? s : s.substr(s.size() - length));
}

bool EndsWith(const std::string& s, char c) { return !s.empty() && s.back() == c; }

// One award date and its letter. The letter rules are skipped when a higher award's letter already stands.
std::string AwardStep(std::string& number, std::string_view box, char letter, bool letterRules, bool kept)
{
    // An all-blank box clears the award: its letter comes off the number if it ends it, and the
    // date is stored as six blanks.
    if (box == EightBlanks) {
        if (EndsWith(number, letter)) number.pop_back();
        return SixBlanks;
    }
    std::string date = DateFromBox(box);
    if (!letterRules) return date;
    // Unless the stored date is kept as it is, a date that starts with a character above '@', such
    // as a letter, counts as no date.
    if (!kept && static_cast<unsigned char>(date.front()) > 64) date = SixBlanks;
    if (date == SixBlanks) {
        if (EndsWith(number, letter)) number.pop_back();
    } else if (!number.empty()) {  // an empty number has no place for a letter
        // A letter already ending the number is replaced instead of added to: with a Halvern date,
        // "123D" becomes "123H", and "123" also becomes "123H".
        if (static_cast<unsigned char>(number.back()) > '9') number.back() = letter;
        if (!EndsWith(number, letter)) number += letter;
    }
    return date;
}

}  // namespace

std::string DateBoxText(std::string_view line, Field field)
{
    std::string stored = Get(line, field);
    return stored == SixBlanks ? EightBlanks : ShowBandDate(stored);
}

std::string ContactBandBoxText(std::string_view line, int band)
{
    std::string stored = Get(line, BandField(band));
    // Only the first two columns, the month, decide whether the box is blank, unlike the six-blank
    // test for award dates.
    return stored.compare(0, 2, "  ") == 0 ? EightBlanks : ShowBandDate(stored);
}

MemberBoxes BoxesFromLine(std::string_view line)
{
    MemberBoxes b;
    b.call = Get(line, member::Call);
    b.number = Get(line, member::Number);
    b.name = Get(line, member::Name);
    b.qth = Get(line, member::Qth);
    b.state = Get(line, member::State);
    b.age = Get(line, member::Age);
    b.notes = Get(line, member::Notes);
    for (int band = 0; band < BandCount; ++band) b.bands[static_cast<std::size_t>(band)] = ContactBandBoxText(line, band);
    b.valdorian = DateBoxText(line, member::ValdorianDate);
    b.dessane = DateBoxText(line, member::DessaneDate);
    b.joined = DateBoxText(line, member::JoinDate);
    b.dessaneX8 = DateBoxText(line, member::DessaneX8Date);
    b.halvern = DateBoxText(line, member::HalvernDate);
    return b;
}

std::string CleanText(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept, so Windows-1252 letters pass through unchanged.
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return out;
}

std::string NormaliseField(std::string_view text) { return Trim(Upper(CleanText(text))); }

std::string NormaliseDateBox(std::string_view text)
{
    std::string s = NormaliseField(text);
    // A box of any other length, such as a six-character one, is stored as no date.
    return s.size() == 8 ? s : EightBlanks;
}

std::string AgeWithYear(std::string_view text, std::string_view year)
{
    std::string s(text);
    // A two-character age such as "42" becomes "42-" followed by the year text; any other length
    // is kept as typed.
    if (s.size() == 2) s += "-" + std::string(year);
    return s;
}

std::string DateFromBox(std::string_view box)
{
    // The box "AB-CD-EF" gives "ABCDEF"; a shorter box is padded with blanks to six characters.
    return PadRight(Mid(box, 1, 2) + Mid(box, 4, 2) + Mid(box, 7, 2), 6);
}

std::string BandDateFromBox(std::string_view box, int band)
{
    std::string s = CleanText(box);
    if (band < 9) s = Trim(s);  // 160M to 10M; 60M, 6M and 2M are taken as they stand
    // For the box "AB-CD-WXYZ", band 10 takes the last two characters and gives "ABCDYZ", while
    // band 4 takes characters 7-8 and gives "ABCDWX".
    std::string year = band >= 10 ? Right(s, 2) : Mid(s, 7, 2);
    return PadRight(Mid(s, 1, 2) + Mid(s, 4, 2) + year, 6);
}

AwardDates ApplyAwardLetters(std::string_view number, std::string_view valdorianBox, std::string_view dessaneBox,
                             std::string_view halvernBox, KeptAwards kept)
{
    AwardDates a;
    a.number = NormaliseField(number);
    // A kept date's box shows the stored date as it is: no normalising may take it for a blank one.
    auto box = [](std::string_view text, bool kept) { return kept ? std::string(text) : NormaliseDateBox(text); };
    // Halvern goes first and outranks the others: the Dessane letter rules apply only when no 'H'
    // ends the number, and the Valdorian rules only when neither 'H' nor 'D' does. So "45", with
    // Dessane and Valdorian dates but no Halvern date, becomes "45D", and the Valdorian date is
    // stored without its letter.
    a.halvern = AwardStep(a.number, box(halvernBox, kept.halvern), 'H', true, kept.halvern);
    a.dessane = AwardStep(a.number, box(dessaneBox, kept.dessane), 'D', !EndsWith(a.number, 'H'), kept.dessane);
    a.valdorian = AwardStep(a.number, box(valdorianBox, kept.valdorian), 'V',
                            !EndsWith(a.number, 'H') && !EndsWith(a.number, 'D'), kept.valdorian);
    return a;
}

BuiltLine BuildMemberLine(const MemberBoxes& b, std::string_view year, KeptAwards kept)
{
    BuiltLine out;
    AwardDates award = ApplyAwardLetters(b.number, b.valdorian, b.dessane, b.halvern, kept);
    out.number = award.number;
    // The line is refused before any field is laid out, and out.number still carries the lettered
    // number.
    if (award.number.size() > member::Number.width) {
        out.numberTooLong = true;
        return out;
    }
    // The line starts as all blanks, so any column that no field covers stays blank.
    std::string line(member::LineWidth, ' ');
    Put(line, member::Call, NormaliseField(b.call));
    Put(line, member::Number, award.number);
    Put(line, member::Name, NormaliseField(b.name));
    Put(line, member::Qth, NormaliseField(b.qth));
    Put(line, member::State, NormaliseField(b.state));
    for (int band = 0; band < BandCount; ++band)
        Put(line, BandField(band), BandDateFromBox(b.bands[static_cast<std::size_t>(band)], band));
    Put(line, member::Age, AgeWithYear(NormaliseField(b.age), year));
    Put(line, member::Notes, NormaliseField(b.notes));
    Put(line, member::ValdorianDate, award.valdorian);
    Put(line, member::DessaneDate, award.dessane);
    // The join and DessaneX8 dates carry no letter and go only through the date-box normalising.
    Put(line, member::JoinDate, DateFromBox(NormaliseDateBox(b.joined)));
    Put(line, member::DessaneX8Date, DateFromBox(NormaliseDateBox(b.dessaneX8)));
    Put(line, member::HalvernDate, award.halvern);
    out.line = std::move(line);
    return out;
}

}  // namespace zelk
