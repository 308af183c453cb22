// A low-power log as an editor, a copy or the correction page may leave it: ADD on it, either layout.
#include "Check.h"

#include "awards/activity/QrpLog.h"
#include "db/FileError.h"
#include "db/Files.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace zelk;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (QrpVariant v : {QrpVariant::TimesOne, QrpVariant::TimesTwo}) {
        const std::string path = JoinPath(fuzz::ScratchFolder(), QrpLogFileName(v));
        fuzz::WritePlain(path, text);
        const QrpBoxes contact{"12-25-2023", "k1abc", "567", "bob", "5w", "1w"};
        const QrpAddOutcome out = QrpAddToFile(v, path, contact, 0);
        const std::string after = ReadWholeFile(path);
        if (out.result != QrpAddOutcome::Result::Added) {
            // A refused contact leaves the log byte for byte as it was.
            FUZZ_REQUIRE(after == text);
            FUZZ_REQUIRE(!out.message.empty());
            continue;
        }
        const auto before = SplitLines(text, LineEnds::Program);
        FUZZ_REQUIRE(before.size() >= QrpHeaderLines + 2 && before.size() <= QrpMaxLines);
        FUZZ_REQUIRE(out.lines.size() == before.size() + 1);
        FUZZ_REQUIRE(after == JoinCrLf(out.lines));
        const std::string& record = out.lines[out.lines.size() - 3];
        FUZZ_REQUIRE(record.size() == (v == QrpVariant::TimesOne ? 79u : 91u));
        FUZZ_REQUIRE(out.lines[out.lines.size() - 2] == " ");
        const long total = QrpTotal(v, out.lines, out.lines.size() - 2);
        FUZZ_REQUIRE(total >= 4 && out.lines.back() == QrpAddTotalLine(total));
    }
    return 0;
}
