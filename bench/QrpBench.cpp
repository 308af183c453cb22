// ADD on a times-two low-power log of 998 contacts (the 999th is added): the read, the duplicate test
// and the atomic rewrite, beside one read and write of the five member files (the "ratio" counter; the
// goal is at most 0.05).
#include "DataGen.h"

#include "awards/activity/QrpLog.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

using namespace zelk;

namespace {

using Clock = std::chrono::steady_clock;

double FiveFilesSeconds(const std::string& folder)
{
    bench::WriteMemberFiles(folder);
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        for (int f = 1; f <= 5; ++f) {
            const std::string path = JoinPath(folder, MemberFileName(f));
            WriteTextLines(path, ReadTextLines(path));
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void BM_QrpAddToAFullLog(benchmark::State& state)
{
    bench::ScratchFolder dir;
    const double reference = FiveFilesSeconds(dir.Path());
    const std::string path = JoinPath(dir.Path(), QrpLogFileName(QrpVariant::TimesTwo));
    const auto log = bench::QrpLogLines(998);
    const QrpBoxes contact{"06-16-2024", "k9new", "9999", "newman", "5w", "1w"};
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteTextLines(path, log);
        state.ResumeTiming();
        const auto start = Clock::now();
        const QrpAddOutcome out = QrpAddToFile(QrpVariant::TimesTwo, path, contact, 0);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (out.result != QrpAddOutcome::Result::Added) state.SkipWithError("not added");
    }
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / reference;
}

}  // namespace

BENCHMARK(BM_QrpAddToAFullLog)->Unit(benchmark::kMicrosecond);
