/*
 * Scores the youth award from the member lines. A line with an age in columns 134-135 and some
 * band date is looked at, and its age is read as a leading number and rounded. Each age of 1 or
 * more adds 1 / age to a single-precision score. ScoreKestling only tallies;
 * BuildKestlingApplication also writes a numbered record per counted member under KestlingHeader's
 * lines. Both call the optional callback after each counted member.
 */
#include "awards/activity/Kestling.h"

#include "awards/activity/StrForm.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

#include <cmath>
#include <cstdlib>

namespace zelk {

namespace {

constexpr std::size_t AgeColumn = 134;

// The leading number of a text as the original's number reading takes it: blanks, tabs and line feeds
// are skipped wherever they stand; a sign, digits, a point and digits, an exponent with digits.
double LeadingNumber(std::string_view text)
{
    // Blanks are removed before parsing, so " 1 5" reads as 15.
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    std::string number;
    std::size_t i = 0;
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) number += packed[i++];
    bool digits = false;
    while (i < packed.size() && packed[i] >= '0' && packed[i] <= '9') number += packed[i++], digits = true;
    if (i < packed.size() && packed[i] == '.') {
        number += packed[i++];
        while (i < packed.size() && packed[i] >= '0' && packed[i] <= '9') number += packed[i++], digits = true;
    }
    // Text without a digit, such as "AB" or a lone "-", reads as 0, which CountKestlingMember then
    // refuses.
    if (!digits) return 0.0;
    // An exponent is taken only when a character follows its marker and at least one digit comes
    // with it. D is accepted like E and is written as "e" for strtod.
    if (i + 1 < packed.size() && (packed[i] == 'E' || packed[i] == 'e' || packed[i] == 'D' || packed[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (packed[j] == '+' || packed[j] == '-') exponent += packed[j++];
        bool expDigits = false;
        while (j < packed.size() && packed[j] >= '0' && packed[j] <= '9') exponent += packed[j++], expDigits = true;
        if (expDigits) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

bool BandsBlank(std::string_view line) { return IsBlank(Col(line, member::Bands.col, member::Bands.width)); }

}  // namespace

bool KestlingLookedAt(std::string_view line)
{
    return Col(line, AgeColumn, 2) != "  " && !BandsBlank(line);
}

int KestlingAge(std::string_view line)
{
    // Two columns hold at most two digits: the rounded value always fits.
    return static_cast<int>(std::nearbyint(LeadingNumber(Col(line, AgeColumn, 2))));
}

bool CountKestlingMember(KestlingTally& tally, std::string_view line, float& points)
{
    const int age = KestlingAge(line);
    // An age of 0 (including unreadable text) or below is refused before the division. ".5" rounds
    // to 0 and is refused too.
    if (age < 1) return false;
    // 1 / age is computed in double and then narrowed to float; age 12 gives 0.0833333.
    points = static_cast<float>(1.0 / age);
    tally.score = tally.score + points;  // single precision: rounded after each addition
    ++tally.count;
    return true;
}

KestlingTally ScoreKestling(const std::string& folder, const KestlingProgress& counted)
{
    KestlingTally tally;
    ScanMemberLines(folder, [&](std::string_view line) {
        float points = 0;
        // The callback runs only for a line that was looked at and counted, and only if one was
        // given.
        if (KestlingLookedAt(line) && CountKestlingMember(tally, line, points) && counted) counted(tally);
        return true;
    });
    return tally;
}

std::vector<std::string> KestlingHeader(const ConfigValues& config)
{
    return {
        std::string(22, ' ') + std::string(36, '*'),
        "                        ZELK Kestling Award Application ",
        "             Name: " + config.MyName + "    Call: " + config.MyCall + "    ZELK#: " + config.MyNumber,
        " ",
        "      Address: " + config.MyAddress,
        " ",
        "  Qso#  Date Worked      Callsign      ZELK#   Age      Points         Total  ",
        " |----|-------------|----------------|-------|------|--------------|-------------|",
    };
}

std::string FirstWorkedDate(std::string_view line)
{
    for (std::size_t col : BandColumns) {
        const std::string date = Col(line, col, 6);
        if (date != "      ") return ShowBandDate(date);
    }
    // Eight blanks, the width of a shown date, are returned when no band date is set.
    return "        ";
}

std::string KestlingRecord(std::int32_t k, std::string_view line, float points, float total)
{
    // The widths are those of the file; a wider number pushes on rather than losing digits.
    auto padded = [](const std::string& s, std::size_t width) { return s.size() >= width ? s : PadRight(s, width); };
    // k follows two blanks and is padded to 9 columns.
    std::string record = padded("  " + StrForm(k), 9);
    record += FirstWorkedDate(line);
    record += std::string(8, ' ');
    record += Col(line, member::Call.col, member::Call.width);
    record += "   ";
    record += Col(line, member::Number.col, member::Number.width);
    record += "   ";
    record += Col(line, AgeColumn, 2);
    record += "   ";
    record += padded(StrFormSingle(points), 15);
    record += padded(StrFormSingle(total), 14);
    return record;
}

KestlingApplication BuildKestlingApplication(const std::string& folder, const ConfigValues& config,
                                             const KestlingProgress& counted)
{
    KestlingApplication app;
    app.lines = KestlingHeader(config);
    ScanMemberLines(folder, [&](std::string_view line) {
        float points = 0;
        if (!KestlingLookedAt(line) || !CountKestlingMember(app.tally, line, points)) return true;
        // tally.count has just been incremented, so records number from 1, and tally.score already
        // includes this member's points.
        app.lines.push_back(KestlingRecord(app.tally.count, line, points, app.tally.score));
        if (counted) counted(app.tally);
        return true;
    });
    return app;
}

}  // namespace zelk
