// The roster list readers on the full data set: each run reads the five member files and its list and
// writes the member files once. Each reports floor_ratio against reading and writing the five files.
#include "DataGen.h"
#include "Floor.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "import/RankDates.h"
#include "import/RosterData.h"
#include "import/RosterList.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

// Member files a little short of full, so the list's new members fit below 20000 lines.
constexpr int PerFile = 19500;
constexpr int NewPerFile = 400;

struct RosterSet {
    bench::ScratchFolder dir;
    std::vector<std::vector<std::string>> files;
    RosterSet()
    {
        for (int f = 1; f <= 5; ++f) files.push_back(bench::MemberLines(f, PerFile, 1));
        Restore();
        bench::WriteRosterLists(dir.Path(), PerFile, NewPerFile, 1);
    }
    void Restore()
    {
        for (int f = 1; f <= 5; ++f)
            WriteTextLines(JoinPath(dir.Path(), MemberFileName(f)), files[static_cast<std::size_t>(f - 1)]);
    }
};

void BM_ReadRosterDataList(benchmark::State& state)
{
    RosterSet set;
    auto ratio = bench::FloorRatio(set.dir.Path(), 3);
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        set.Restore();
        state.ResumeTiming();
        ratio.Time(state, [&] { added = ReadRosterData(set.dir.Path(), JoinPath(set.dir.Path(), "zelkdata.txt")); });
    }
    ratio.Report(state);
    state.counters["added"] = static_cast<double>(added);
}

void BM_ReadRosterList(benchmark::State& state)
{
    RosterSet set;
    auto ratio = bench::FloorRatio(set.dir.Path(), 3);
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        set.Restore();
        state.ResumeTiming();
        ratio.Time(state, [&] { added = AddRosterMembers(set.dir.Path(), JoinPath(set.dir.Path(), "zelklist.txt")); });
    }
    ratio.Report(state);
    state.counters["added"] = static_cast<double>(added);
}

// Arg: 0 Valdorian, 1 Dessane, 2 Halvern list.
void BM_ReadRankDateList(benchmark::State& state)
{
    RosterSet set;
    const auto list = static_cast<RankList>(state.range(0));
    auto ratio = bench::FloorRatio(set.dir.Path(), 3);
    for (auto _ : state) {
        state.PauseTiming();
        set.Restore();
        state.ResumeTiming();
        ratio.Time(state, [&] { ReadRankDates(set.dir.Path(), JoinPath(set.dir.Path(), FactsOf(list).listName), list); });
    }
    ratio.Report(state);
}

}  // namespace

BENCHMARK(BM_ReadRosterDataList)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ReadRosterList)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ReadRankDateList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
