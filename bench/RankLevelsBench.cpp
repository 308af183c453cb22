// The Halvern writer and both level add runs over the full data set, against the floor of one durable
// rewrite of the five member files (the "floor_ratio" counter; the goal is at most 1.5).
#include "DataGen.h"
#include "Floor.h"

#include "awards/rank/HalvernApplication.h"
#include "awards/rank/RankLevels.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

using namespace zelk;

namespace {

// One folder of member files, shared by every benchmark in this file and created and filled on
// first use. The static initialisation runs WriteMemberFiles only once, however many benchmarks
// call Data.
const bench::ScratchFolder& Data()
{
    static const bench::ScratchFolder dir;
    static const bool written = (bench::WriteMemberFiles(dir.Path()), true);
    (void)written;
    return dir;
}

// Runs work once per round against the floor pass on the shared folder, with a goal of 1.5. When
// before is given, it runs with the timer paused and outside RatioTo's own clock, so its writes
// count in neither the time nor the ratio.
template <class Work>
void Timed(benchmark::State& state, Work work, const std::function<void()>& before = {})
{
    auto floor = bench::FloorRatio(Data().Path(), 1.5);
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        floor.Time(state, work);
    }
    floor.Report(state);
}

void BM_HalvernWriter(benchmark::State& state)
{
    const int band = static_cast<int>(state.range(0));
    // Each round overwrites the same application file in the shared folder.
    const std::string path = JoinPath(Data().Path(), "K1ABC-HALVERN.TXT");
    Timed(state, [&] {
        auto application = BuildHalvernApplication(Data().Path(), {"JOHN", "K1ABC", "1234", "MAIN ST"}, "01-01-2012",
                                                   band, {2024, 6, 15});
        WriteTextLines(path, application.lines);
    });
}

// An application of n entries whose members are not in the data set, so every qualifying member is added.
std::vector<std::string> Application(int n)
{
    // Eight header lines of 73 dashes come first, then the entries, numbered from 1.
    std::vector<std::string> lines(8, std::string(73, '-'));
    for (int k = 1; k <= n; ++k) {
        char entry[96];
        // The fields vary with k: for k = 1 the date is 2013-02-02, the call is KX1 and the number
        // is 30001D. The entry buffer holds 96 bytes, and snprintf truncates anything longer.
        std::snprintf(entry, sizeof entry, "%-4d   20%02d-%02d-%02d   %-11s   %-6s   %-10s   %-10s   %-4s", k,
                      12 + k % 10, 1 + k % 12, 1 + k % 28, ("KX" + std::to_string(k)).c_str(),
                      (std::to_string(30000 + k) + "D").c_str(), "OLD", "TX", "20");
        lines.emplace_back(entry);
    }
    return lines;
}

void AddRunBench(benchmark::State& state, LevelRank rank)
{
    const std::vector<std::string> application = Application(static_cast<int>(state.range(0)));
    const std::string path = JoinPath(Data().Path(), "K1ABC-LEVELS.TXT");
    // Dessane runs use the date 20080101 and Halvern runs use 20130901.
    const LevelRules rules{rank, 1, rank == LevelRank::Dessane ? "20080101" : "20130901"};
    std::size_t added = 0;
    // The application is rewritten before each round, with the timer paused, so every add run
    // starts from the same file.
    Timed(
        state, [&] { added = RunAddRun(Data().Path(), path, rules).result.added; },
        [&] { WriteTextLines(path, application); });
    // Holds the count from the last round only.
    state.counters["added"] = static_cast<double>(added);
}

void BM_DessaneAddRun(benchmark::State& state) { AddRunBench(state, LevelRank::Dessane); }
void BM_HalvernAddRun(benchmark::State& state) { AddRunBench(state, LevelRank::Halvern); }

}  // namespace

BENCHMARK(BM_HalvernWriter)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
// The argument is the number of entries in the application.
BENCHMARK(BM_DessaneAddRun)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_HalvernAddRun)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
