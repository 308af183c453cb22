#pragma once
// The contact page's boxes and the member line they come from and go back into.
#include "store/MemberLine.h"

#include <array>
#include <string>
#include <string_view>

namespace zelk {

// The texts of the page's member boxes, as Windows-1252 text. Bands are in BandColumns order.
struct MemberBoxes {
    std::string call, number, name, qth, state, age, notes;
    std::array<std::string, BandCount> bands{};
    std::string valdorian, dessane, joined, dessaneX8, halvern;
};

// What the page shows for a line: fields as stored, dates as MM-DD-YY or eight blanks.
MemberBoxes BoxesFromLine(std::string_view line);
// A stored MMDDYY field as an award or join date box shows it: eight blanks when all six are blank.
std::string DateBoxText(std::string_view line, Field field);
// A stored band date as its band box shows it: eight blanks when the month is blank.
std::string ContactBandBoxText(std::string_view line, int band);

// Typed text made fit for one line: control characters (line breaks among them) become blanks.
std::string CleanText(std::string_view text);
// A text box as it is stored: cleaned, upper-cased, trimmed.
std::string NormaliseField(std::string_view text);
// An award or join date box as it is stored: like a field, then eight blanks unless exactly eight characters.
std::string NormaliseDateBox(std::string_view text);
// The age aid: a text of exactly two characters gains "-" and the four-digit year.
std::string AgeWithYear(std::string_view text, std::string_view year);

// MM-DD-YY -> MMDDYY: characters 1-2, 4-5 and 7-8, whatever stands between them.
std::string DateFromBox(std::string_view box);
// A band box as its band date: 160M-10M trimmed first; 6M and 2M take the year from the last two characters.
std::string BandDateFromBox(std::string_view box, int band);

// The member number with its award letter set by the three award date boxes (normalised), and the dates.
struct AwardDates {
    std::string number;
    std::string valdorian, dessane, halvern;  // MMDDYY or six blanks
};
// An award date the page writes back as the member file holds it, its box showing the stored date
// (DateBoxText): its letter goes with the date being there, whatever the date holds, so an odd date that
// stays does not lose the letter it governs.
struct KeptAwards {
    bool valdorian = false, dessane = false, halvern = false;
};
AwardDates ApplyAwardLetters(std::string_view number, std::string_view valdorianBox, std::string_view dessaneBox,
                             std::string_view halvernBox, KeptAwards kept = {});

struct BuiltLine {
    std::string line;            // 244 columns; empty when refused
    bool numberTooLong = false;  // a six-character number would gain an award letter
    std::string number;          // the number with its letter as it would be stored
};
// The whole member line from the boxes, each field cleaned and cut or padded to its width.
// year: the four-digit year the age aid appends.
BuiltLine BuildMemberLine(const MemberBoxes& boxes, std::string_view year, KeptAwards kept = {});

}  // namespace zelk
