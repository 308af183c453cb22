// ADD on a times-two low-power log of 998 contacts (the 999th is added): the read, the duplicate test
// and the atomic rewrite, against the floor of one durable rewrite of the five member files (the
// "floor_ratio" counter; the goal is at most 0.05).
#include "DataGen.h"
#include "Floor.h"

#include "awards/activity/QrpLog.h"
#include "store/Files.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_QrpAddToAFullLog(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 0.05);
    const std::string path = JoinPath(dir.Path(), QrpLogFileName(QrpVariant::TimesTwo));
    const auto log = bench::QrpLogLines(998);
    const QrpBoxes contact{"06-16-2024", "k9new", "9999", "newman", "5w", "1w"};
    for (auto _ : state) {
        state.PauseTiming();
        WriteTextLines(path, log);
        state.ResumeTiming();
        floor.Time(state, [&] {
            if (QrpAddToFile(QrpVariant::TimesTwo, path, contact, 0).result != QrpAddOutcome::Result::Added)
                state.SkipWithError("not added");
        });
    }
    floor.Report(state);
    state.SetLabel("one file's durable rewrite: its fsync and the folder's are most of the time (cpu_ms is the work)");
}

}  // namespace

BENCHMARK(BM_QrpAddToAFullLog)->Unit(benchmark::kMicrosecond)->Iterations(bench::Rounds());
