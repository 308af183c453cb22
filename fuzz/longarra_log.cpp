// The one-hour-contact log as an editor or another program may leave it: the page's opening, the
// duplicate test and the append of one contact.
#include "Check.h"

#include "awards/activity/LongarraLog.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/Text.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace zelk;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = JoinPath(fuzz::ScratchFolder(), LongarraFileName);
    fuzz::WritePlain(path, text);

    const LongarraOpened opened = OpenLongarraLog(path);
    if (opened.failure) {
        // A log that cannot be read is never written over.
        FUZZ_REQUIRE(ReadWholeFile(path) == text);
        FUZZ_REQUIRE(opened.lines.empty());
        return 0;
    }
    const auto before = SplitLines(text, LineEnds::Program);
    if (opened.created) {
        FUZZ_REQUIRE(before.empty());
        FUZZ_REQUIRE(ReadWholeFile(path) == JoinCrLf(LongarraHeader()));
    } else {
        FUZZ_REQUIRE(opened.lines == before);
        FUZZ_REQUIRE(ReadWholeFile(path) == text);
    }

    // The duplicate test looks at every line's first eleven columns, the header included.
    const std::string typed = opened.lines.empty() ? std::string() : Lower(Col(opened.lines.back(), 1, 11));
    const std::string key = LongarraCallKey(typed);
    FUZZ_REQUIRE(key.size() == 11);
    bool any = false;
    for (const std::string& line : opened.lines) any = any || (line.size() >= 11 && line.compare(0, 11, key) == 0);
    FUZZ_REQUIRE(IsLongarraDuplicate(opened.lines, key) == any);

    // A contact made of the log's own bytes lands whole on a line of its own after every line kept.
    LongarraBoxes boxes{typed, Mid(text, 1, 8), Mid(text, 9, 12), Mid(text, 21, 7), Mid(text, 28, 7), Mid(text, 35, 8),
                        "CW"};
    for (std::string* box : {&boxes.call, &boxes.number, &boxes.date, &boxes.start, &boxes.end, &boxes.freq})
        *box = OneLine(*box);
    const std::string record = LongarraRecord(NormaliseLongarraBoxes(boxes));
    FUZZ_REQUIRE(record.size() == 58);
    const std::string kept = ReadWholeFile(path);
    AppendLongarraRecord(path, record);
    std::vector<std::string> expected = opened.lines;
    expected.push_back(record);
    FUZZ_REQUIRE(ReadTextLines(path, LineEnds::Program, LongarraMaxLines + 1) == expected);
    FUZZ_REQUIRE(ReadWholeFile(path).compare(0, kept.size(), kept) == 0);
    return 0;
}
