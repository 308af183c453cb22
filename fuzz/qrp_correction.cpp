// A low-power log the correction page is pointed at (any file the operator picks): FIND by a callsign
// that stands in it, SAVE of the found line, and SAVE of a line that has gone.
#include "Check.h"

#include "awards/activity/QrpCorrection.h"
#include "awards/activity/QrpLog.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace zelk;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = SplitLines(text, LineEnds::Program);
    if (lines.empty() || lines.size() > MaxLines) return 0;
    const std::string path = JoinPath(fuzz::ScratchFolder(), "PICKED.TXT");
    for (QrpVariant v : {QrpVariant::TimesOne, QrpVariant::TimesTwo}) {
        fuzz::WritePlain(path, text);
        // FIND with the callsign of one of the lines, as the operator would type it.
        const std::size_t pick = size % lines.size();
        const auto call = QrpSearchCall(OneLine(Lower(Mid(lines[pick], 21, 11))));
        if (!call) continue;
        const auto found = FindQrpCall(lines, *call);
        if (!found) {
            FUZZ_REQUIRE(Mid(lines[pick], 21, 11) != *call);
            continue;
        }
        FUZZ_REQUIRE(Mid(lines[*found], 21, 11) == *call);
        if (Mid(lines[pick], 21, 11) == *call) FUZZ_REQUIRE(*found <= pick);

        // A line that is no longer there: nothing is written.
        const QrpFields fields = NormaliseQrpFields(ReadQrpFields(v, lines[*found]));
        const QrpFoundLine gone{*found, lines[*found] + "\x01"};
        if (std::find(lines.begin(), lines.end(), gone.text) == lines.end()) {
            FUZZ_REQUIRE(QrpSaveToFile(v, path, gone, fields).result == QrpSaveOutcome::Result::LineGone);
            FUZZ_REQUIRE(ReadWholeFile(path) == text);
        }

        // SAVE changes the found line and the total line only, and keeps every field in its columns.
        const QrpSaveOutcome out = QrpSaveToFile(v, path, QrpFoundLine{*found, lines[*found]}, fields);
        FUZZ_REQUIRE(out.result == QrpSaveOutcome::Result::Saved && out.savedAt == found);
        FUZZ_REQUIRE(ReadWholeFile(path) == JoinCrLf(out.lines));
        FUZZ_REQUIRE(out.lines.size() == lines.size());
        const std::string& saved = out.lines[*found];
        FUZZ_REQUIRE(saved.size() == (v == QrpVariant::TimesOne ? 81u : 93u));
        FUZZ_REQUIRE(Mid(saved, 21, 11) == *call);
        FUZZ_REQUIRE(NormaliseQrpFields(ReadQrpFields(v, saved)) == fields);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (i != *found) FUZZ_REQUIRE(out.lines[i] == lines[i]);
        if (*found + 1 != lines.size()) {
            // The total counts the lines as they stand before the total line is replaced.
            std::vector<std::string> counted = out.lines;
            counted.back() = lines.back();
            const bool totalLine = Mid(lines.back(), 1, 14) == " TOTAL POINTS:";
            FUZZ_REQUIRE(out.lines.back() ==
                         (totalLine ? QrpCorrectionTotalLine(QrpTotal(v, counted, counted.size())) : lines.back()));
        }
    }
    return 0;
}
