// Member files as any editor may leave them: both worked-all-states applications on every band choice,
// against the plain state-by-state search that reads each member file anew for every state.
#include "Check.h"
#include "PlainLines.h"

#include "awards/geo/WasApplication.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace zelk;

namespace {

// Written out once more here: the fifty states in the application's order (no DC), and each band's label.
constexpr const char* States[50] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
    "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
// Indexed by the band column a date sits in: index b reads columns 62 + 6b to 67 + 6b, so 0 is 160
// and 9 is 60, after 10.
const char* const Labels[12] = {"160 ", " 80 ", " 40 ", " 30 ", " 20 ", " 17 ",
                                " 15 ", " 12 ", " 10 ", " 60 ", " 6  ", " 2  "};

// Returns width characters from 1-based column col, with blanks where the line runs out first, so
// the result always has width characters: Cols("AB", 2, 3) is "B  ". col must be at least 1.
std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

// Strips blanks only, not tabs, from both ends; a string of blanks gives an empty one.
std::string Trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// Turns the six MMDDYY columns into YYMMDD so that string comparison orders dates: "061211"
// becomes "110612". A blank field stays six blanks, which sort below any digit.
std::string Ymd(const std::string& mmddyy) { return mmddyy.substr(4, 2) + mmddyy.substr(0, 2) + mmddyy.substr(2, 2); }

// The search for one state as the club's procedure words it: files 1 to 5, lines in order, the first
// candidate its band rule accepts.
std::string PlainStateLine(const std::vector<std::vector<std::string_view>>& files, const std::string& entry,
                           WasAward award, int bandValue)
{
    // Files and their lines are searched in order, and the first line the rules accept decides the
    // state.
    for (const auto& file : files) {
        for (std::string_view line : file) {
            // entry is the state and a blank, matched against columns 52 to 54; a line whose
            // twelve band dates (columns 62 to 133) are all blank is passed over.
            if (Cols(line, 52, 3) != entry || Cols(line, 62, 72) == std::string(72, ' ')) continue;
            if (award == WasAward::Wasv) {
                // For Wasv the member number in columns 12 to 17, trimmed, must end in V, D or H;
                // an empty number is skipped.
                const std::string number = Trimmed(Cols(line, 12, 6));
                if (number.empty() || (number.back() != 'V' && number.back() != 'D' && number.back() != 'H')) continue;
            }
            int taken = -1;
            // Choice 1 takes the leftmost band that qualifies: any non-blank date for Was, a date
            // after 06-11-11 for Wasv, which blank fields never are because blanks sort first.
            if (bandValue == 1) {
                for (int b = 0; b < 12 && taken < 0; ++b) {
                    const std::string d = Cols(line, 62 + 6 * static_cast<std::size_t>(b), 6);
                    if (award == WasAward::Was ? d != "      " : Ymd(d) > "110611") taken = b;
                }
            } else {
                // Choices 2 to 13 name one column: 2 gives index 0 (160) and 13 gives index 11
                // (2). For Wasv the date must be 06-12-11 or later.
                const std::string d = Cols(line, 62 + 6 * static_cast<std::size_t>(bandValue - 2), 6);
                if (d != "      " && (award == WasAward::Was || !(Ymd(d) < "110612"))) taken = bandValue - 2;
            }
            if (taken < 0) continue;
            const std::string d = Cols(line, 62 + 6 * static_cast<std::size_t>(taken), 6);
            // The worked line is 67 characters: state, call (columns 1 to 11), number (12 to 17),
            // name (18 to 27), the date as MM-DD-YY and the band label. The caller counts worked
            // states by that length.
            return " " + entry + "      " + Cols(line, 1, 11) + "  " + Cols(line, 12, 6) + "    " +
                   Cols(line, 18, 10) +
                   "    " + d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2) + "        " + Labels[taken];
        }
    }
    // Unworked: the state and a dotted leader, shorter than 67 characters.
    return " " + entry + "  . . . . . . . . . . ";
}

}  // namespace

// The first byte picks the band (from 0xF3 on, with the seal (Check.h), with member file 1 repeated past
// the line limit); the rest is split at NUL bytes into member files 1 to 5.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no band byte.
    if (size == 0) return 0;
    // Choices 1 to 13: byte 0x0D gives 1 + 13 % 13 = 1, any band.
    const int band = 1 + data[0] % 13;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool longForm = data[0] >= 0xF3 && fuzz::Sealed(input);
    // The seal byte is dropped before splitting.
    if (longForm) input.remove_suffix(1);
    const std::string_view text = input.substr(1);
    const std::string& folder = fuzz::ScratchFolder();
    std::size_t from = 0;
    std::string repeated;
    std::vector<std::vector<std::string_view>> files(5);
    bool tooLong = false;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        const std::string path = JoinPath(folder, "ZELKDB" + std::to_string(fileNo) + ".TXT");
        // A past-the-end start means the input ran out of NUL separators; a file left by an
        // earlier input is removed so the application cannot read it.
        if (from > text.size()) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);  // a missing file counts as empty
            continue;
        }
        // File 5 takes all remaining bytes, NULs included. Text "a\0b" gives file 1 "a" and file 2
        // "b"; from then becomes 4, past the end, so files 3 to 5 are removed.
        const std::size_t end = fileNo == 5 ? text.size() : std::min(text.find('\0', from), text.size());
        std::string_view bytes = text.substr(from, end - from);
        // repeated holds the stretched bytes while files[0] keeps string_views into them, so it
        // lives outside the loop.
        if (fileNo == 1 && longForm) bytes = repeated = fuzz::Repeated(bytes, fuzz::PlainLineLimit);
        fuzz::WritePlain(path, bytes);
        files[static_cast<std::size_t>(fileNo - 1)] = fuzz::PlainLines(bytes);
        // Any file over the limit must make the application fail with TooManyLines.
        tooLong |= files[static_cast<std::size_t>(fileNo - 1)].size() > fuzz::PlainLineLimit;
        from = end + 1;
    }

    // Both awards read the same files, so each must agree line for line with the plain search.
    for (WasAward award : {WasAward::Was, WasAward::Wasv}) {
        WasStates states;
        try {
            states = SelectWasStates(folder, award, band);
        } catch (const FileError& e) {
            // A file error is allowed only as TooManyLines with a file over the limit; the input
            // then ends, with the other award untried.
            FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && tooLong);
            return 0;
        }
        FUZZ_REQUIRE(!tooLong);
        int worked = 0;
        for (int s = 0; s < StateCount; ++s) {
            const std::string& line = states.lines[static_cast<std::size_t>(s)];
            FUZZ_REQUIRE(line == PlainStateLine(files, std::string(States[s]) + " ", award, band));
            // A 67-character line is a worked state, so this count must equal the one the
            // application reports.
            if (line.size() == 67) ++worked;
        }
        FUZZ_REQUIRE(worked == states.worked);

        // The application: title, applicant, column heads, the states' lines, the count and the certificate.
        const bool was = award == WasAward::Was;
        // The expected page around the state lines: the applicant fields come from the WasForm
        // below and the date from Date{2024, 2, 29}, printed as 02-29-2024.
        std::vector<std::string> want = {
            std::string(was ? 8 : 4, ' ') + "<<<<<<<<<<<<<  ZELK WORKED ALL STATES " + (was ? "" : "VALDORIAN ") +
                "APPLICATION  >>>>>>>>>>>>>" + std::string(27, ' '),
            " ",
            "        APPLICANT:  A B           K1A     1V",
            "                   X",
            " ",
            was ? "STATE    CALLSIGN     ZELK#     NAME          DATE            BAND"
                : "STATE    CALLSIGN     ZELK#     NAME       DATE MM-DD-YY      BAND",
            "------|-------------|--------|-----------|---------------|----------------"};
        want.insert(want.end(), states.lines.begin(), states.lines.end());
        for (std::string l : {std::string(" "), " WORKED  " + std::to_string(worked) + " ZELK STATES ", std::string(" "),
                              std::string(" I, A B, certify that the above contacts were made as stated."),
                              std::string(" Date: 02-29-2024")})
            want.push_back(l);
        FUZZ_REQUIRE(WasApplicationLines(award, WasForm{" A B ", "K1A", "1V", "X"}, states, Date{2024, 2, 29}) == want);
    }
    return 0;
}
