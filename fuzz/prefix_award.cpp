// A member file as an editor or an older program may leave it, through the prefix award's build: the
// callsign prefixes, the qualifying contacts, the entries, their order, numbers and running totals, all
// against the procedure written out here. The first byte picks the band; from 0xF3 on the file is
// repeated past the line limit.
#include "Check.h"
#include "PlainLines.h"

#include "awards/geo/PrefixAward.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

using namespace zelk;

namespace {

UNTRACED std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

// A member's qualifying contact, written out here: on the band (all bands: each in column order from 62,
// six columns each) the first date MMDDYY that is not blank and, as YYMMDD, not before the join date
// (columns 227-232, MMDDYY) decides: one that is not a number ends the search, one after 010113 (on 160 m
// from that day) qualifies with its band's label.
struct Contact {
    std::string date, band;
};
UNTRACED std::optional<Contact> PlainContact(std::string_view line, int band)
{
    static const char* const Labels[] = {"160", "80", "40", "30", "20", "17", "15", "12", "10", "60", "6", "2"};
    const std::string join = Cols(line, 231, 2) + Cols(line, 227, 2) + Cols(line, 229, 2);
    for (int b = band == 1 ? 0 : band - 2; b <= (band == 1 ? 11 : band - 2); ++b) {
        const std::string d = Cols(line, 62 + 6 * static_cast<std::size_t>(b), 6);
        if (d == "      ") continue;
        const std::string date = d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
        if (date < join) continue;
        std::size_t a = 0, e = date.size();
        while (a < e && date[a] == ' ') ++a;
        while (e > a && date[e - 1] == ' ') --e;
        long value = 0;
        for (std::size_t k = a; k < e; ++k) {
            if (date[k] < '0' || date[k] > '9') return std::nullopt;
            value = value * 10 + (date[k] - '0');
        }
        if (value > 130101 || (b == 0 && value == 130101)) return Contact{date, Labels[b]};
    }
    return std::nullopt;
}

// The entry line of a member's contact, written out here: the date as 20YY-MM-DD, callsign, number, name,
// prefix and band label in their columns.
UNTRACED std::string PlainEntryLine(std::string_view line, const Contact& c, const std::string& prefix)
{
    auto pad = [](std::string t, std::size_t width) { return t + std::string(width - std::min(width, t.size()), ' '); };
    return std::string(7, ' ') + "20" + c.date.substr(0, 2) + "-" + c.date.substr(2, 2) + "-" + c.date.substr(4, 2) +
           "   " + Cols(line, 1, 11) + "   " + Cols(line, 12, 6) + "   " + Cols(line, 18, 10) + "   " + pad(prefix, 13) +
           pad(c.band, 6) + std::string(12, ' ');
}

// The prefix of a callsign (member line columns 1-11) by the club's rule, written out here: blanks off,
// upper case; at every "/" among positions 1-12 a portable prefix before the home call comes off when
// the letters (L) and digits (N) up to that "/" form one of the portable shapes; then the shape of the
// first five positions picks how many characters form the prefix. Only A-Z and 0-9 can end up in a
// prefix, so upper-casing A-Z is all the case rule needed here.
UNTRACED std::string PlainPrefix(std::string_view callColumns)
{
    std::string work;
    for (char c : callColumns) work += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    while (!work.empty() && work.back() == ' ') work.pop_back();
    while (!work.empty() && work.front() == ' ') work.erase(0, 1);
    // 'L', 'N', or 0 for any other character.
    auto kind = [](char c) -> char { return c >= 'A' && c <= 'Z' ? 'L' : c >= '0' && c <= '9' ? 'N' : 0; };

    struct Row {
        const char* shape;
        std::size_t length;
    };
    static const Row Portable[] = {{"LN/", 3}, {"LNN/", 4}, {"LNNN/", 5}, {"LLN/", 4},
                                   {"LLNN/", 5}, {"NLN/", 4}, {"NLNN/", 5}};
    for (std::size_t p = 0; p < 12; ++p) {
        if (p >= work.size() || work[p] != '/') continue;
        std::string shape;
        for (std::size_t q = 0; q < 5 && q < work.size(); ++q) {
            if (q > 0 && work[q] == '/') {
                shape += '/';
                break;
            }
            if (kind(work[q])) shape += kind(work[q]);
        }
        for (const Row& row : Portable)
            if (shape == row.shape) {
                work.erase(0, std::min(row.length, work.size()));
                break;
            }
    }

    static const Row Prefixes[] = {{"LNLLL", 2}, {"LNNLL", 3}, {"LNNNL", 4}, {"LNNNN", 5}, {"LLNLL", 3},
                                   {"LLNNL", 4}, {"NLNLL", 3}, {"NLNNL", 4}, {"NLNNN", 5}};
    std::string shape;
    for (std::size_t q = 0; q < 5; ++q) {
        char k = q < work.size() ? kind(work[q]) : 0;
        if (!k && q >= 3) k = 'L';  // positions 4 and 5 (also past the end) default to a letter
        if (k) shape += k;
    }
    for (const Row& row : Prefixes)
        if (shape == row.shape) return work.substr(0, row.length);
    return " ";
}

// The whole number of the leading digits after leading blanks; 0 for none.
UNTRACED long LeadingDigits(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    long value = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) value = value * 10 + (text[k] - '0');
    return value;
}

// The entries as the plain procedure gives them, before sorting: every entry compared; the member takes
// the place of the first matching entry of a lower number only, so that no member is listed twice.
UNTRACED std::vector<std::string> PlainEntries(const std::vector<std::string>& lines, int band)
{
    std::vector<std::string> entries;
    for (const std::string& line : lines) {
        if (Cols(line, 62, 72) == std::string(72, ' ')) continue;
        const auto contact = PlainContact(line, band);
        if (!contact) continue;
        const std::string prefix = PlainPrefix(Cols(line, 1, 11));
        const long number = LeadingDigits(Cols(line, 12, 6));
        bool matched = false;
        for (std::string& entry : entries) {
            if (entry.compare(20, prefix.size(), prefix) != 0) continue;
            matched = true;
            if (LeadingDigits(Cols(entry, 35, 6)) < number) {
                entry = PlainEntryLine(line, *contact, prefix);
                break;
            }
        }
        if (!matched) entries.push_back(PlainEntryLine(line, *contact, prefix));
    }
    return entries;
}

// The exchange sort on columns 20-30 as the procedure runs it (a later entry with a smaller key changes
// places with the earlier one), then the numbers right-aligned in columns 1-5 and from column 77 the
// running total of the points: the member number trimmed, a final V and then a final D dropped, its
// leading digits.
UNTRACED void PlainSortAndNumber(std::vector<std::string>& entries)
{
    std::vector<std::string> keys;
    for (const std::string& e : entries) keys.push_back(Cols(e, 20, 11));
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(entries[i], entries[j]);
            }
    long total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string& e = entries[i];
        const std::string n = std::to_string(i + 1);
        for (std::size_t k = 0; k < 5; ++k) e[k] = k + n.size() >= 5 ? n[k + n.size() - 5] : ' ';
        std::string number = Cols(e, 35, 6);
        while (!number.empty() && number.back() == ' ') number.pop_back();
        if (!number.empty() && number.back() == 'V') number.pop_back();
        if (!number.empty() && number.back() == 'D') number.pop_back();
        total += LeadingDigits(number);
        const std::string digits = std::to_string(total);
        for (std::size_t k = 0; k < digits.size() && 76 + k < e.size(); ++k) e[76 + k] = digits[k];
    }
}

// Groups of three from the right, for a text of 4 to 12 characters whatever they are.
UNTRACED std::string PlainGrouped(std::string_view text)
{
    if (text.size() < 4 || text.size() > 12) return std::string(text);
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (k > 0 && (text.size() - k) % 3 == 0) out += ',';
        out += text[k];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int band = 1 + data[0] % 13;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string repeated;
    if (data[0] >= 0xF3) text = repeated = fuzz::Repeated(text, MaxLines);  // past the line limit
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WritePlain(JoinPath(folder, MemberFileName(1)), text);
    const std::vector<std::string_view> views = fuzz::PlainLines(text);

    std::vector<std::string> entries;
    try {
        entries = BuildPrefixEntries(folder, band);
    } catch (const FileError& e) {
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && views.size() > MaxLines);
        return 0;
    }
    FUZZ_REQUIRE(views.size() <= MaxLines);
    const std::vector<std::string> lines(views.begin(), views.end());

    // The indexed build and its sort give the plain procedure's entries, order, numbers and totals.
    std::vector<std::string> plain = PlainEntries(lines, band);
    PlainSortAndNumber(plain);
    FUZZ_REQUIRE(plain == entries);

    // The band's file and title: its label in metres, none for all bands.
    static const char* const Labels[] = {"", "160", "80", "40", "30", "20", "17", "15", "12", "10", "60", "6", "2"};
    const std::string label = Labels[band - 1];
    FUZZ_REQUIRE(PrefixFileName(band) == "ZELKPFX" + label + ".TXT");
    FUZZ_REQUIRE(PrefixBandTitle(band) == (band == 1 ? std::string("ZELK PREFIX ALL BAND AWARD APPLICATION")
                                                     : "ZELK PREFIX " + label + " METER AWARD APPLICATION"));

    const std::string head(text.substr(0, 13));
    FUZZ_REQUIRE(FormatPoints(head) == PlainGrouped(head));
    return 0;
}
