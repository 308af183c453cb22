// A member file as an editor or an older program may leave it, through the prefix award's build: the
// callsign prefixes, the qualifying contacts, the entries, their order, numbers and running totals. The
// first byte picks the band; from 0xF3 on the file is repeated past the line limit.
#include "Check.h"
#include "PlainLines.h"

#include "awards/geo/PrefixAward.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

using namespace zelk;

namespace {

std::string Cols(std::string_view line, std::size_t col, std::size_t width)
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
std::optional<Contact> PlainContact(std::string_view line, int band)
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
std::string PlainEntryLine(std::string_view line, const Contact& c, const std::string& prefix)
{
    auto pad = [](std::string t, std::size_t width) { return t + std::string(width - std::min(width, t.size()), ' '); };
    return std::string(7, ' ') + "20" + c.date.substr(0, 2) + "-" + c.date.substr(2, 2) + "-" + c.date.substr(4, 2) +
           "   " + Cols(line, 1, 11) + "   " + Cols(line, 12, 6) + "   " + Cols(line, 18, 10) + "   " + pad(prefix, 13) +
           pad(c.band, 6) + std::string(12, ' ');
}

// The entries as the plain procedure gives them, before sorting: every entry compared.
std::vector<std::string> PlainEntries(const std::vector<std::string>& lines, int band)
{
    std::vector<std::string> entries;
    for (const std::string& line : lines) {
        if (Cols(line, 62, 72) == std::string(72, ' ')) continue;
        const auto contact = PlainContact(line, band);
        if (!contact) continue;
        const std::string prefix = getPrefix(line);
        const std::int64_t number = LeadingNumber(Cols(line, 12, 6));
        bool matched = false;
        for (std::string& entry : entries) {
            if (entry.compare(20, prefix.size(), prefix) != 0) continue;
            matched = true;
            if (LeadingNumber(Cols(entry, 35, 6)) < number) {
                entry = PlainEntryLine(line, *contact, prefix);
                break;
            }
        }
        if (!matched) entries.push_back(PlainEntryLine(line, *contact, prefix));
    }
    return entries;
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

    // The indexed build keeps the plain procedure's entries, in the exchange sort's order.
    std::vector<std::string> plain = PlainEntries(lines, band);
    FUZZ_REQUIRE(plain.size() == entries.size());
    SortAndNumberPrefixEntries(plain);
    FUZZ_REQUIRE(plain == entries);

    std::int64_t total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        FUZZ_REQUIRE(e.size() == PrefixEntryWidth);
        FUZZ_REQUIRE(Trim(e.substr(0, 5)) == std::to_string(i + 1));
        FUZZ_REQUIRE(e.substr(7, 2) == "20" && e[11] == '-' && e[14] == '-' && AllDigits(e.substr(9, 2)));
        if (i > 0) FUZZ_REQUIRE(!(Col(e, 20, 11) < Col(entries[i - 1], 20, 11)));
        total += PrefixPoints(e);
        FUZZ_REQUIRE(Trim(Col(e, 77, 11)) == std::to_string(total));
        // The prefix column holds the prefix of the entry's own callsign, from the front of it.
        const std::string prefix = Trim(Col(e, 57, 13));
        FUZZ_REQUIRE(getPrefix(Col(e, 21, 11)) == (prefix.empty() ? " " : prefix));
        FUZZ_REQUIRE(prefix.size() <= 5);
        const std::string label = Trim(Col(e, 70, 6));
        if (band > 1) FUZZ_REQUIRE(label + "M" == BandNames[static_cast<std::size_t>(band - 2)]);
    }

    const std::string head(text.substr(0, 13));
    const std::string grouped = FormatPoints(head);
    if (head.size() >= 4 && head.size() <= 12)
        FUZZ_REQUIRE(grouped.size() == head.size() + (head.size() - 1) / 3);
    else
        FUZZ_REQUIRE(grouped == head);
    return 0;
}
