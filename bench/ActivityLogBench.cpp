// The correction page's SAVE on a times-two low-power log of 999 contacts (re-read, find the line again,
// rebuild it, total, atomic rewrite; goal 0.05 x floor), and the one-hour page's opening with the
// duplicate test on a log of 20000 lines (goal 0.25 x floor). The floor is one durable rewrite of the five
// member files ("floor_ratio").
#include "DataGen.h"
#include "Floor.h"

#include "awards/activity/LongarraLog.h"
#include "awards/activity/QrpCorrection.h"
#include "awards/activity/QrpLog.h"
#include "store/Files.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_QrpCorrectionSave(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 0.05);
    const std::string path = JoinPath(dir.Path(), QrpLogFileName(QrpVariant::TimesTwo));
    const auto log = bench::QrpLogLines(999);
    const std::size_t at = 8 + 500;
    QrpFields fields = NormaliseQrpFields(ReadQrpFields(QrpVariant::TimesTwo, log[at]));
    fields.band = " 60M";
    fields.points = "3  ";
    for (auto _ : state) {
        state.PauseTiming();
        WriteTextLines(path, log);
        state.ResumeTiming();
        floor.Time(state, [&] {
            if (QrpSaveToFile(QrpVariant::TimesTwo, path, QrpFoundLine{at, log[at]}, fields).result !=
                QrpSaveOutcome::Result::Saved)
                state.SkipWithError("not saved");
        });
    }
    floor.Report(state);
    state.SetLabel("one file's durable rewrite: its fsync and the folder's are most of the time (cpu_ms is the work)");
}

void BM_LongarraOpenAndDuplicateTest(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 0.25);
    const std::string path = JoinPath(dir.Path(), LongarraFileName);
    WriteTextLines(path, bench::LongarraLogLines(20000));
    const std::string key = LongarraCallKey("k9none");
    for (auto _ : state) {
        floor.Time(state, [&] {
            const LongarraOpened opened = OpenLongarraLog(path);
            if (opened.failure || opened.lines.size() != 20000) state.SkipWithError("not read");
            benchmark::DoNotOptimize(IsLongarraDuplicate(opened.lines, key));
        });
    }
    floor.Report(state);
}

}  // namespace

BENCHMARK(BM_QrpCorrectionSave)->Unit(benchmark::kMicrosecond)->Iterations(bench::Rounds());
BENCHMARK(BM_LongarraOpenAndDuplicateTest)->Unit(benchmark::kMicrosecond)->Iterations(bench::Rounds());
