// A member file as an editor or an older program may leave it, through the prefix award's build: the
// callsign prefixes, the qualifying contacts, the entries, their order, numbers and running totals. The
// first byte picks the band; from 0xF3 on the file is repeated past the line limit.
#include "Check.h"
#include "PlainLines.h"

#include "awards/geo/PrefixAward.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace zelk;

namespace {

// The entries as the plain procedure gives them, before sorting: every entry compared.
std::vector<std::string> PlainEntries(const std::vector<std::string>& lines, int band)
{
    std::vector<std::string> entries;
    for (const std::string& line : lines) {
        if (IsBlank(Col(line, 62, 72))) continue;
        const auto contact = QualifyPrefixContact(line, band);
        if (!contact) continue;
        const std::string prefix = getPrefix(line);
        const std::int64_t number = LeadingNumber(Col(line, 12, 6));
        bool matched = false;
        for (std::string& entry : entries) {
            if (entry.compare(20, prefix.size(), prefix) != 0) continue;
            matched = true;
            if (LeadingNumber(Col(entry, 35, 6)) < number) {
                entry = PrefixEntryLine(line, *contact, prefix);
                break;
            }
        }
        if (!matched) entries.push_back(PrefixEntryLine(line, *contact, prefix));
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
