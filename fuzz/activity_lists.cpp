// A member file as any editor or copy may leave it, read by the activity lists and reports: the youth
// award, a month's and a year's list, the all-contacts table and both reports, their lines and counts
// against plain ones written here. A first byte 0xFE with the seal (Check.h) repeats the rest past the
// line limit (PlainLines.h).
#include "Check.h"
#include "PlainLines.h"

#include "awards/activity/ActivityReports.h"
#include "awards/activity/AllContacts.h"
#include "awards/activity/ContactList.h"
#include "awards/activity/Kestling.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace zelk;

namespace {

// Written out once more here: each band's first column in the lists' order (160, 80, 60, 40 .. 10, 6, 2 m).
constexpr std::size_t Shown[] = {62, 68, 116, 74, 80, 86, 92, 98, 104, 110, 122, 128};

std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

bool Worked(std::string_view line) { return Cols(line, 62, 72) != std::string(72, ' '); }

// The period's list line by line: callsign and number, then each band's date MM-DD-YY when its month (any
// on the yearly list) and two-digit year are the period's.
void CheckContactList(const std::vector<std::string_view>& lines, const ContactList& list, std::string_view month, std::string_view yy)
{
    std::size_t members = 0;
    std::int32_t contacts = 0;
    for (std::string_view line : lines) {
        if (!Worked(line)) continue;
        std::string expected = Cols(line, 1, 17) + " |";
        int dates = 0;
        for (std::size_t col : Shown) {
            const std::string d = Cols(line, col, 6);
            if (d.substr(4, 2) == yy && (month.empty() || d.substr(0, 2) == month)) {
                expected += d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2) + "|";
                ++dates;
            } else {
                expected += "        |";
            }
        }
        if (dates == 0) continue;
        FUZZ_REQUIRE(members < list.lines.size() && list.lines[members] == expected);
        ++members;
        contacts += dates;
    }
    FUZZ_REQUIRE(list.lines.size() == members && list.members == static_cast<std::int32_t>(members));
    FUZZ_REQUIRE(list.contacts == contacts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string repeated;  // kept from run to run, see PlainLines
    const std::string_view text =
        fuzz::SealedPastLimitMode({reinterpret_cast<const char*>(data), size}, fuzz::PlainLineLimit, repeated);
    static std::vector<std::string_view> lines;  // kept from run to run, see PlainLines
    fuzz::PlainLines(text, lines);
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, MemberFileName(1));
    fuzz::WritePlain(path, text);
    // Files 2 to 4 empty and file 5 missing read alike, as no lines; a name that is there is found
    // without listing the folder, a large allocation each time under ASan, six scans a run.
    static const bool others = [&] {
        for (int n = 2; n <= 4; ++n) fuzz::WritePlain(JoinPath(folder, MemberFileName(n)), "");
        return true;
    }();
    static_cast<void>(others);
    ConfigValues config;
    config.MyCall = "K9OWN";

    // The worked members and their band contacts, counted here: a band counts where its first column is
    // not blank.
    std::size_t worked = 0;
    std::int64_t total = 0;
    std::vector<std::string> keys;
    for (std::string_view line : lines) {
        if (!Worked(line)) continue;
        ++worked;
        keys.push_back(Cols(line, 1, 11));
        for (std::size_t col : Shown) total += Cols(line, col, 1) != " ";
    }
    const bool tooLong = lines.size() > fuzz::PlainLineLimit;
    try {
        const KestlingApplication kestling = BuildKestlingApplication(folder, config);
        FUZZ_REQUIRE(!tooLong);
        FUZZ_REQUIRE(kestling.lines.size() == 8u + static_cast<std::size_t>(kestling.tally.count));
        FUZZ_REQUIRE(std::isfinite(kestling.tally.score) && kestling.tally.score >= 0);
        FUZZ_REQUIRE((kestling.tally.count == 0) == (kestling.tally.score == 0));
        for (std::size_t i = 8; i < kestling.lines.size(); ++i) FUZZ_REQUIRE(kestling.lines[i].size() == 82u);

        CheckContactList(lines, BuildContactList(folder, ContactPeriod{"01", "2003"}), "01", "03");
        CheckContactList(lines, BuildContactList(folder, ContactPeriod{"", "2009"}), "", "09");

        const AllContactsTable table = BuildAllContactsTable(folder);
        FUZZ_REQUIRE(table.rows.size() == worked && table.total == total);
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            FUZZ_REQUIRE(table.rows[i].size() == 158u);
            FUZZ_REQUIRE(table.rows[i].compare(0, 11, keys[i]) == 0);  // sorted by callsign
        }

        const std::vector<std::string> bands = BandQsosReport(folder, config, Date{2026, 12, 14});
        FUZZ_REQUIRE(bands.size() == worked + 10);
        for (std::size_t i = 8; i + 2 < bands.size(); ++i) FUZZ_REQUIRE(bands[i].size() == 130u || bands[i].size() == 131u);
        const std::vector<std::string> members = MembersWorkedReport(folder, config, Date{2026, 12, 14});
        FUZZ_REQUIRE(members.size() == worked + 8);
        for (std::size_t i = 8; i < members.size(); ++i) FUZZ_REQUIRE(members[i].size() == 72u);
    } catch (const FileError& e) {
        // More lines than a member file may hold: refused.
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && tooLong);
    }
    // None of them writes a member file.
    FUZZ_REQUIRE(ReadWholeFile(path) == text);
    return 0;
}
