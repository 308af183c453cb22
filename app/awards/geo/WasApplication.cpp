/*
 * Builds the Worked All States applications, both WAS and WASV, from the member files. StateNumber
 * reads a member's state code from columns 52-54. WasStateLine turns a member into its state's
 * line when a band date counts for the award and band choice. SelectWasStates makes one pass over
 * the member lines, keeps the first accepted member of each state, and gives a dotted line to each
 * state not worked. WasApplicationLines then puts the headings, the state lines in code order, the
 * count and the certification together.
 */
#include "awards/geo/WasApplication.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

namespace zelk {

namespace {

// The codes are in alphabetical order, and a state's number is its position plus one, so AK is 1
// and TX is 43.
constexpr const char* StateCodes[StateCount] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
    "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

// Index 0..11 in band column order; each label is four characters wide so that the BAND column
// lines up.
constexpr const char* BandLabels[BandCount] = {"160 ", " 80 ", " 40 ", " 30 ", " 20 ", " 17 ",
                                               " 15 ", " 12 ", " 10 ", " 60 ", " 6  ", " 2  "};

// The date of a band from its first column, blank-padded like every other column of a short line:
// a date cut off by the line's end still counts as a date.
std::string BandDateAt(std::string_view line, std::size_t col) { return Col(line, col, 6); }
bool SixBlanks(std::string_view d) { return d == "      "; }
// MMDDYY as YYMMDD, for the year-first text comparison of WASV.
std::string YearFirst(std::string_view d)
{
    std::string s;
    s.reserve(6);
    // Example: "061211" becomes "110612", so that text comparison follows date order.
    s.append(d.substr(4, 2)).append(d.substr(0, 2)).append(d.substr(2, 2));
    return s;
}

// Band values outside 1..13 fall back to 1, all bands.
int Clamp(int bandValue) { return bandValue >= 1 && bandValue <= 13 ? bandValue : 1; }

// stateNumber is 1-based. The line holds the code, then the callsign, number and name as
// fixed-width fields of the member line, then the shown date and the band label.
std::string Worked(std::string_view line, int stateNumber, std::string_view date, int band)
{
    std::string s;
    s.reserve(67);
    s += ' ';
    s += StateCodes[stateNumber - 1];
    s += ' ';
    s.append(6, ' ');
    s += Col(line, member::Call.col, member::Call.width);
    s.append(2, ' ');
    s += Col(line, member::Number.col, member::Number.width);
    s.append(4, ' ');
    s += Col(line, member::Name.col, member::Name.width);
    s.append(4, ' ');
    s += ShowBandDate(date);
    s.append(8, ' ');
    s += BandLabels[band];
    return s;
}

bool HoldsRank(std::string_view line)
{
    const std::string number = Trim(Col(line, member::Number.col, member::Number.width));
    // Only WASV uses this test: the trimmed member number must end in a letter that IsAwardLetter
    // accepts.
    return !number.empty() && IsAwardLetter(number.back());
}

}  // namespace

void LoadStateTable(StateTable& table)
{
    // Each code is followed by a blank, the same three characters that StateNumber reads in
    // columns 52-54.
    for (int i = 0; i < StateCount; ++i) table[static_cast<std::size_t>(i)] = std::string(StateCodes[i]) + " ";
}

int StateNumber(std::string_view line)
{
    // Columns 52-54: an upper-case code and a blank.
    if (line.size() < 53) return 0;
    // A line that ends at column 53 has its column 54 taken as blank.
    const char a = line[51], b = line[52], c = line.size() >= 54 ? line[53] : ' ';
    if (c != ' ' || a < 'A' || a > 'Z' || b < 'A' || b > 'Z') return 0;
    // Built once, on first use. Every one of the 676 letter pairs maps to 0 except the codes,
    // which map to their state number. Example: "TX" sits at 19*26+23 = 517 and gives 43.
    static const std::array<unsigned char, 26 * 26> index = [] {
        std::array<unsigned char, 26 * 26> t{};
        for (int i = 0; i < StateCount; ++i)
            t[static_cast<std::size_t>((StateCodes[i][0] - 'A') * 26 + (StateCodes[i][1] - 'A'))] =
                static_cast<unsigned char>(i + 1);
        return t;
    }();
    return index[static_cast<std::size_t>((a - 'A') * 26 + (b - 'A'))];
}

const char* WasBandLabel(int bandValue)
{
    // Choices outside 2..13, including 1 for all bands, get no label.
    return bandValue >= 2 && bandValue <= 13 ? BandLabels[bandValue - 2] : "";
}

std::string WasFileName(WasAward award, int bandValue)
{
    return std::string(award == WasAward::Was ? "ZELKWAS" : "ZELKWASV") + BandSuffix(Clamp(bandValue)) + ".TXT";
}

std::string WasBandTitle(WasAward award, int bandValue)
{
    bandValue = Clamp(bandValue);
    const std::string word = award == WasAward::Was ? "WAS " : "WASV ";
    if (bandValue == 1) return word + "ALL BANDS";
    const std::string band = BandNames[static_cast<std::size_t>(bandValue - 2)];
    // The titles as the club's files have them: a closing blank after every band but 160M.
    return word + band + " BAND" + (bandValue == 2 ? "" : " ");
}

std::string WasExplanation(WasAward award, const std::string& folder, int bandValue)
{
    const std::string file = WasFileName(award, bandValue);
    return "This will create a text-file named " + file +
           " from the qsos recorded in the program.  The file is located in the ZELK folder at:  (" +
           JoinPath(folder, file) + ")";
}

std::optional<std::string> WasStateLine(WasAward award, std::string_view line, int bandValue)
{
    const int stateNumber = StateNumber(line);
    if (stateNumber == 0) return std::nullopt;
    // A member with no band dates at all is never a state's worked member.
    if (IsBlank(Col(line, member::Bands.col, member::Bands.width))) return std::nullopt;
    if (award == WasAward::Wasv && !HoldsRank(line)) return std::nullopt;
    bandValue = Clamp(bandValue);

    if (bandValue == 1) {
        // For all bands, the first band in column order whose date counts gives the line. For
        // WASV, a date counts only when its year-first text sorts after "110611", which a blank
        // date never does, since a blank sorts before a digit.
        for (int band = 0; band < BandCount; ++band) {
            const std::string d = BandDateAt(line, BandColumns[static_cast<std::size_t>(band)]);
            const bool counts = award == WasAward::Was ? !SixBlanks(d) : YearFirst(d) > "110611";
            if (counts) return Worked(line, stateNumber, d, band);
        }
        return std::nullopt;
    }
    const int band = bandValue - 2;
    const std::string d = BandDateAt(line, BandColumns[static_cast<std::size_t>(band)]);
    // For one band, a blank date means not worked, and WASV also needs the date to be from 110612
    // on, the same cutoff as the all-bands test.
    if (SixBlanks(d)) return std::nullopt;
    if (award == WasAward::Wasv && YearFirst(d) < "110612") return std::nullopt;
    return Worked(line, stateNumber, d, band);
}

std::string WasNotWorkedLine(int stateNumber)
{
    return std::string(" ") + StateCodes[stateNumber - 1] + "   . . . . . . . . . . ";
}

WasStates SelectWasStates(const std::string& folder, WasAward award, int bandValue)
{
    // One pass in file order, then line order: the first member a state accepts is the one the
    // state-by-state search would stop at.
    WasStates states;
    // found marks the states already filled, so a later member of such a state is skipped before
    // WasStateLine runs.
    std::array<bool, StateCount> found{};
    ForEachMemberLine(folder, [&](const std::string& line) {
        const int n = StateNumber(line);
        if (n == 0 || found[static_cast<std::size_t>(n - 1)]) return true;
        if (auto entry = WasStateLine(award, line, bandValue)) {
            found[static_cast<std::size_t>(n - 1)] = true;
            states.lines[static_cast<std::size_t>(n - 1)] = std::move(*entry);
            ++states.worked;
        }
        // Returning false stops the scan as soon as every state has a member.
        return states.worked < StateCount;
    });
    // States that no member filled get the dotted line, so every slot holds a line.
    for (int n = 1; n <= StateCount; ++n)
        if (!found[static_cast<std::size_t>(n - 1)]) states.lines[static_cast<std::size_t>(n - 1)] = WasNotWorkedLine(n);
    return states;
}

std::string WasWorkedText(int worked) { return " WORKED  " + std::to_string(worked) + " ZELK STATES"; }

std::vector<std::string> WasApplicationLines(WasAward award, const WasForm& form, const WasStates& states,
                                             const Date& today)
{
    const bool was = award == WasAward::Was;
    const std::string arrows = std::string(13, '<') + "  ";
    std::vector<std::string> lines;
    lines.reserve(62);
    // WAS and WASV differ only in the title's indent and text and in the DATE column head.
    lines.push_back(std::string(was ? 8 : 4, ' ') + arrows +
                    (was ? "ZELK WORKED ALL STATES APPLICATION" : "ZELK WORKED ALL STATES VALDORIAN APPLICATION") +
                    "  " + std::string(13, '>') + std::string(27, ' '));
    lines.push_back(" ");
    lines.push_back("        APPLICANT: " + form.name + std::string(10, ' ') + form.call + std::string(5, ' ') +
                    form.number);
    lines.push_back(std::string(19, ' ') + form.address);
    lines.push_back(" ");
    lines.push_back(was ? "STATE    CALLSIGN     ZELK#     NAME          DATE            BAND"
                        : "STATE    CALLSIGN     ZELK#     NAME       DATE MM-DD-YY      BAND");
    lines.push_back("------|-------------|--------|-----------|---------------|----------------");
    lines.insert(lines.end(), states.lines.begin(), states.lines.end());
    // After the states come a blank line, the worked count with a closing blank, another blank
    // line, then the certification with the trimmed name and today's date.
    lines.push_back(" ");
    lines.push_back(WasWorkedText(states.worked) + " ");
    lines.push_back(" ");
    lines.push_back(" I, " + Trim(form.name) + ", certify that the above contacts were made as stated.");
    lines.push_back(" Date: " + MmDdYyyy(today));
    return lines;
}

}  // namespace zelk
