// A member file as any editor or copy may leave it, read by the activity lists and reports: the youth
// award, a month's and a year's list, the all-contacts table and both reports.
#include "Check.h"

#include "awards/activity/ActivityReports.h"
#include "awards/activity/AllContacts.h"
#include "awards/activity/ContactList.h"
#include "awards/activity/Kestling.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace zelk;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, MemberFileName(1));
    fuzz::WritePlain(path, text);
    ConfigValues config;
    config.MyCall = "K9OWN";
    try {
        const KestlingApplication kestling = BuildKestlingApplication(folder, config);
        FUZZ_REQUIRE(kestling.lines.size() == 8u + static_cast<std::size_t>(kestling.tally.count));
        FUZZ_REQUIRE(std::isfinite(kestling.tally.score) && kestling.tally.score >= 0);
        FUZZ_REQUIRE((kestling.tally.count == 0) == (kestling.tally.score == 0));
        for (std::size_t i = 8; i < kestling.lines.size(); ++i) FUZZ_REQUIRE(kestling.lines[i].size() == 82u);
        FUZZ_REQUIRE(ScoreKestling(folder).score == kestling.tally.score);

        for (const ContactPeriod& period : {ContactPeriod{"01", "2003"}, ContactPeriod{"", "2009"}}) {
            const ContactList list = BuildContactList(folder, period);
            FUZZ_REQUIRE(list.lines.size() == static_cast<std::size_t>(list.members));
            FUZZ_REQUIRE(list.contacts >= list.members && list.contacts <= 12 * list.members);
            for (const std::string& line : list.lines) FUZZ_REQUIRE(line.size() == 127u);
        }

        const AllContactsTable table = BuildAllContactsTable(folder);
        FUZZ_REQUIRE(table.total <= 12 * static_cast<std::int64_t>(table.rows.size()));
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            FUZZ_REQUIRE(table.rows[i].size() == 158u);
            if (i > 0) FUZZ_REQUIRE(table.rows[i - 1].compare(0, 11, table.rows[i], 0, 11) <= 0);
        }

        const std::vector<std::string> bands = BandQsosReport(folder, config, Date{2026, 12, 14});
        FUZZ_REQUIRE(bands.size() == table.rows.size() + 10);
        for (std::size_t i = 8; i + 2 < bands.size(); ++i) FUZZ_REQUIRE(bands[i].size() == 130u || bands[i].size() == 131u);
        const std::vector<std::string> members = MembersWorkedReport(folder, config, Date{2026, 12, 14});
        FUZZ_REQUIRE(members.size() == table.rows.size() + 8);
        for (std::size_t i = 8; i < members.size(); ++i) FUZZ_REQUIRE(members[i].size() == 72u);
    } catch (const FileError&) {
        // More lines than a member file may hold: refused, and nothing was written.
    }
    // None of them writes a member file.
    FUZZ_REQUIRE(ReadWholeFile(path) == text);
    return 0;
}
