/*
 * Reference builds of the Halvern writer and of both level add runs, used as oracles by the tests,
 * plus seeded generators for member files and applications. Both builders scan the five member
 * files in order and turn each MMDDYY band date into a 20YYMMDD key with Key6, so that plain
 * string comparison orders dates. They skip any member whose PlainMemberKey is already listed and
 * format each pick with Text66. The picks are then exchange-sorted by callsign or date and
 * renumbered from 1 with a four-wide number and three spaces. WriteRandomClub and
 * RandomApplication each seed their own mt19937, so a given seed reproduces the same data.
 */
#pragma once
// The selection and sorting of the Halvern writer and of both level add runs as plain, slow procedures:
// member files read line by line, a member looked up by searching the entries, quadratic exchange sorts.
// The fast core must give exactly what these give.
#include "RankFixture.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <random>
#include <string>
#include <vector>

namespace zelk::reference {

// Reorders a six-character MMDDYY date into 20YYMMDD so string order equals date order, e.g.
// "073113" gives "20130731"; the placeholder "MMDDYY" becomes "20YYMMDD", the value AddRun tests
// for.
inline std::string Key6(const std::string& mmddyy) { return "20" + Mid(mmddyy, 5, 2) + Mid(mmddyy, 1, 2) + Mid(mmddyy, 3, 2); }

// Reduces a member number to a match key: trims it, drops one final character if it is among
// letters, then left-pads with zeros to four, so "456D" and "0456V" both give "0456" with letters
// "VDH". Numbers longer than four are not cut.
inline std::string PlainMemberKey(std::string number, const std::string& letters)
{
    number = Trim(number);
    if (!number.empty() && letters.find(number.back()) != std::string::npos) number.pop_back();
    while (number.size() < 4) number = "0" + number;
    return number;
}

// Ascending sort by the string key: each pass swaps any later, smaller item into slot i, so slot i
// ends holding the minimum of the rest. The key is recomputed on every comparison, and items with
// equal keys can change their order.
inline void PlainExchangeSort(std::vector<std::string>& texts, std::string (*key)(const std::string&))
{
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (key(texts[j]) < key(texts[i])) std::swap(texts[i], texts[j]);
}

// Both keys read a 66-character pick from Text66: the callsign starts at position 14, after the
// ten-character date and three spaces, and DateKeyOf strips the dashes from YYYY-MM-DD.
inline std::string CallKeyOf(const std::string& text) { return Mid(text, 14, 11); }
inline std::string DateKeyOf(const std::string& text) { return Mid(text, 1, 4) + Mid(text, 6, 2) + Mid(text, 9, 2); }

// Lays out one pick: the date as 20YY-MM-DD, then the member line's callsign (columns 1-11),
// number (12-17) and name (18-27), the state padded to ten and the four-character band text,
// joined by three spaces. The number therefore sits at offset 28 of this text, or at offset 35
// once a number prefix is added.
inline std::string Text66(const std::string& line, const std::string& date6, const std::string& state, const std::string& band)
{
    return "20" + Mid(date6, 5, 2) + "-" + Mid(date6, 1, 2) + "-" + Mid(date6, 3, 2) + "   " + Col(line, 1, 11) + "   " +
           Col(line, 12, 6) + "   " + Col(line, 18, 10) + "   " + PadRight(state, 10) + "   " + band;
}

// Maps a band date column of a member line to its band label; columns run from 62 in steps of six,
// so 62 gives "160 ", 68 gives "80  " and 128 gives "2   ".
inline const char* BandText(int column)
{
    static const char* texts[] = {"160 ", "80  ", "40  ", "30  ", "20  ", "17  ", "15  ", "12  ", "10  ", "60  ", "6   ", "2   "};
    return texts[(column - 62) / 6];
}

// The Halvern writer's entries, numbered and sorted by callsign.
inline std::vector<std::string> HalvernWriter(const std::string& folder, int bandIndex, const std::string& joinDate,
                                              const std::string& dateBox)
{
    // The join date is read as MM-DD-YYYY using only the last two year digits, while the date box
    // is read with the full year; "06-01-2013" gives ownKey "20130601".
    const std::string joinKey = "20" + Mid(joinDate, 9, 2) + Mid(joinDate, 1, 2) + Mid(joinDate, 4, 2);
    const std::string ownKey = Mid(dateBox, 7, 4) + Mid(dateBox, 1, 2) + Mid(dateBox, 4, 2);
    // All-bands picks never take a date before 2013-08-01 or before the date box; with ownKey
    // 20130601 the floor stays at 20130801.
    const std::string floor = ownKey < "20130801" ? std::string("20130801") : ownKey;
    std::vector<std::string> entries;
    // A member counts as listed when any pick so far has the same number key, so each member
    // yields at most one pick.
    auto listed = [&](const std::string& line) {
        for (const std::string& e : entries)
            if (PlainMemberKey(Col(e, 28, 6), "VDH") == PlainMemberKey(Col(line, 12, 6), "VDH")) return true;
        return false;
    };
    // The pick's date must not precede the member's own date in column 221.
    auto dessaneOk = [](const std::string& line, const std::string& key) { return key >= Key6(Col(line, 221, 6)); };
    // Files 1 to 5 are read in order, and reading stops as soon as 213 picks exist, so later
    // members can be left out.
    for (int f = 1; f <= 5 && entries.size() < 213; ++f) {
        for (const std::string& line : ReadTextLinesOrEmpty(JoinPath(folder, MemberFileName(f)))) {
            const std::string number = Trim(Col(line, 12, 6));
            // Only numbers ending in D or H, and only members with some band date in columns
            // 62-133, are considered.
            if (!number.empty() && (number.back() == 'D' || number.back() == 'H') && !IsBlank(Col(line, 62, 72))) {
                if (bandIndex != 1) {
                    // One band: BandColumns is indexed from band index 2. The date must be set and
                    // fall on or after the join date, 2013-08-01 and the date box. The callsign
                    // must not start with K9QVN or K3Q.
                    const int c = static_cast<int>(BandColumns[static_cast<std::size_t>(bandIndex - 2)]);
                    const std::string d = Col(line, static_cast<std::size_t>(c), 6);
                    const std::string key = Key6(d);
                    const std::string call = Col(line, 1, 11);
                    if (!IsBlank(d) && !(key < joinKey || key < "20130801") && call.substr(0, 5) != "K9QVN" &&
                        call.substr(0, 3) != "K3Q" && !(key < ownKey) && !listed(line) && dessaneOk(line, key))
                        entries.push_back(Text66(line, d, Col(line, 52, 2), BandText(c)));
                } else if (!listed(line)) {
                    // All bands: the first band column whose date reaches the floor decides, and
                    // the loop breaks there even when the Dessane check fails, so that member gets
                    // no pick. For the fixture's member, 160M 07-31-13 is below the 20130801
                    // floor, so 80M 08-01-13 is taken. The state keeps ten characters here but
                    // only two in the one-band path.
                    for (int c = 62; c <= 128; c += 6) {
                        const std::string d = Col(line, static_cast<std::size_t>(c), 6);
                        if (Key6(d) < floor) continue;
                        if (dessaneOk(line, Key6(d))) entries.push_back(Text66(line, d, Col(line, 52, 10), BandText(c)));
                        break;
                    }
                }
            }
            if (entries.size() == 213) break;
        }
    }
    // Picks are sorted by callsign and only then numbered from 1, each number padded to four and
    // followed by three spaces.
    PlainExchangeSort(entries, CallKeyOf);
    for (std::size_t k = 0; k < entries.size(); ++k) entries[k] = PadRight(std::to_string(k + 1), 4) + "   " + entries[k];
    return entries;
}

// A level add run on a complete application: the whole file after it.
inline std::vector<std::string> AddRun(bool halvern, const std::string& folder, std::vector<std::string> lines, int bandIndex,
                                       const std::string& ownKey)
{
    // Keeps the eight heading lines unchanged, then keeps only entry lines: blank lines and lines
    // of digits alone (the bare numbered slots) are dropped. The input must hold at least eight
    // lines.
    std::vector<std::string> buffer(lines.begin(), lines.begin() + 8);
    for (std::size_t i = 8; i < lines.size(); ++i)
        if (!Trim(lines[i]).empty() && !AllDigits(Trim(lines[i]))) buffer.push_back(lines[i]);
    // Halvern runs accept D and H members, while Dessane runs also accept V; the same letters are
    // stripped for matching.
    const std::string letters = halvern ? "DH" : "VDH";
    // Both existing entries and picks added during this run are checked, using the number at
    // offset 35, after the seven-character number prefix.
    auto listed = [&](const std::string& line) {
        for (std::size_t i = 8; i < buffer.size(); ++i)
            if (PlainMemberKey(Col(buffer[i], 35, 6), letters) == PlainMemberKey(Col(line, 12, 6), letters)) return true;
        return false;
    };
    auto add = [&](const std::string& line, const std::string& d, int c) {
        // Each new line gets a provisional number one past the current entry count; the final sort
        // renumbers them all.
        buffer.push_back(PadRight(std::to_string(buffer.size() + 1 - 8), 4) + "   " +
                         Text66(line, d, Col(line, 52, 2), BandText(c)));
    };
    for (int f = 1; f <= 5; ++f) {
        for (const std::string& line : ReadTextLinesOrEmpty(JoinPath(folder, MemberFileName(f)))) {
            const std::string number = Trim(Col(line, 12, 6));
            if (number.empty() || letters.find(number.back()) == std::string::npos) continue;
            if (listed(line) || IsBlank(Col(line, 62, 72))) continue;
            // The member's own award date comes from column 221 for Halvern and column 215 for
            // Dessane. Members with that date blank or holding the MMDDYY placeholder are skipped.
            const std::string his = Key6(Col(line, halvern ? 221 : 215, 6));
            if (his == "20YYMMDD" || his == "20      ") continue;
            // A band date qualifies when it is set and falls on or after ownKey and the member's
            // own date, and, for Halvern, on or after 2013-08-01.
            auto passes = [&](const std::string& d) {
                if (d == "      ") return false;
                const std::string key = Key6(d);
                return !(key < ownKey) && !(key < his) && !(halvern && key < "20130801");
            };
            if (bandIndex != 1) {
                const int c = static_cast<int>(BandColumns[static_cast<std::size_t>(bandIndex - 2)]);
                if (passes(Col(line, static_cast<std::size_t>(c), 6))) add(line, Col(line, static_cast<std::size_t>(c), 6), c);
                continue;
            }
            // Unlike the writer, a failing band does not end the search: the first qualifying
            // column in band order is the one added.
            for (int c = 62; c <= 128; c += 6)
                if (passes(Col(line, static_cast<std::size_t>(c), 6))) {
                    add(line, Col(line, static_cast<std::size_t>(c), 6), c);
                    break;
                }
        }
    }
    std::vector<std::string> texts;
    // Drops the number prefix, sorts the 66-character texts by callsign for Halvern or by date for
    // Dessane, and renumbers them in place; the buffer keeps its size.
    for (std::size_t i = 8; i < buffer.size(); ++i) texts.push_back(Mid(buffer[i], 8, 66));
    PlainExchangeSort(texts, halvern ? CallKeyOf : DateKeyOf);
    for (std::size_t k = 0; k < texts.size(); ++k) buffer[8 + k] = PadRight(std::to_string(k + 1), 4) + "   " + texts[k];
    return buffer;
}

// Random member files: few member numbers (so members repeat), every award letter, dates from 2012 to
// 2016 with blanks and placeholders, some special stations.
inline void WriteRandomClub(const testkit::TempFolder& folder, unsigned seed, int perFile)
{
    // Seeded per call, so a seed reproduces the same files; pick(n) gives 0 to n-1 by modulo.
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Three in ten dates are empty and one in ten is the MMDDYY placeholder. The rest are real
    // MMDDYY dates with the day at most 28 and the year 12 to 16.
    auto date = [&]() -> std::string {
        int r = pick(10);
        if (r < 3) return "";
        if (r == 3) return "MMDDYY";
        char d[40];
        std::snprintf(d, sizeof d, "%02d%02d%02d", 1 + pick(12), 1 + pick(28), 12 + pick(5));
        return d;
    };
    // The first two prefixes give callsigns starting with K9QVN and K3Q, the ones the one-band
    // writer excludes.
    const char* calls[] = {"K9QVN", "K3QAB", "AA", "KB", "NC", "WD", "VE", "9A"};
    for (int f = 1; f <= 5; ++f) {
        std::vector<std::string> lines;
        for (int i = 0; i < perFile; ++i) {
            testkit::MemberFields m;
            m.call = std::string(calls[pick(8)]) + std::to_string(pick(50));
            m.number = std::to_string(pick(400));
            if (pick(4) == 0) m.number = "0" + m.number;
            // The suffix is none, V, D, H or lowercase d; a space suffix is trimmed away. The
            // letter checks match exact characters, so bare numbers and lowercase d never qualify.
            m.number += std::string(" VDHd").substr(static_cast<std::size_t>(pick(5)), 1);
            m.number = Trim(m.number);
            m.name = "N" + std::to_string(pick(100));
            m.state = pick(2) ? "ONTARIO" : "TX";
            // Each of the twelve bands gets a date with a one-in-three chance, and that date may
            // itself be empty or the placeholder.
            for (int b = 0; b < 12; ++b)
                if (pick(3) == 0) m.bands.push_back({b, date()});
            m.valdorian = date();
            m.dessane = date();
            lines.push_back(testkit::MemberLineOf(m));
        }
        folder.WriteLines(MemberFileName(f), lines);
    }
}

// A complete application: heading, count entries (dates 2012-2016, numbers of the random club), and
// bare slots behind them when asked.
inline std::vector<std::string> RandomApplication(unsigned seed, int count, int bareSlots = 0)
{
    // The generator is independent of WriteRandomClub. The heading is always the Dessane all-bands
    // one, even where a test saves the result as a Halvern file.
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::string> lines = rankfixture::DessaneHeading("All Bands");
    for (int k = 1; k <= count; ++k) {
        char d[48];
        std::snprintf(d, sizeof d, "20%02d-%02d-%02d", 12 + pick(5), 1 + pick(12), 1 + pick(28));
        lines.push_back(rankfixture::EntryLine(k, d, "KX" + std::to_string(pick(90)), std::to_string(pick(400)) + "VDH"[pick(3)],
                                               "OLD", "TX", "20"));
    }
    // Bare slots hold only their number; AddRun drops these lines and the level pages do not count
    // them.
    for (int k = count + 1; k <= count + bareSlots; ++k) lines.push_back(std::to_string(k));
    return lines;
}

}  // namespace zelk::reference
