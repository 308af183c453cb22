// The store and the sorts over the full data set, each as a ratio to its reference figure.
#include "DataGen.h"
#include "Floor.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "db/MemberSort.h"
#include "db/Module1.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/stat.h>

using namespace zelk;

namespace {

std::string MemberFile(const std::string& folder, int f) { return JoinPath(folder, MemberFileName(f)); }

void BM_Floor(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    for (auto _ : state) bench::FloorPass(dir.Path());
}

void BM_RawRead(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    for (auto _ : state) bench::RawReadPass(dir.Path());
}

// The store's read and rewrite as every caller of the string interface has it, one folder sync for the
// five files as a caller rewriting several does (the log imports' WriteChanged).
void BM_ReadAndWriteFiveFiles(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 1.5);
    for (auto _ : state) {
        floor.Time(state, [&] {
            FolderSyncBatch syncOnce;
            for (int f = 1; f <= 5; ++f) WriteTextLines(MemberFile(dir.Path(), f), ReadTextLines(MemberFile(dir.Path(), f)));
        });
    }
    floor.Report(state);
}

void BM_ReadAndRewriteLineTables(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 1.1);
    for (auto _ : state) {
        floor.Time(state, [&] {
            FolderSyncBatch syncOnce;  // as every caller rewriting the five files does
            for (int f = 1; f <= 5; ++f) {
                std::string path = MemberFile(dir.Path(), f);
                WriteLineTable(path, ReadLineTable(path));
            }
        });
    }
    floor.Report(state);
}

// Reads of the five files take about a millisecond: timed over several passes, so that a burst of other
// work does not decide the round.
constexpr int ShortPasses = 8;

// The raw read's copy out of the page cache and one sweep over the same bytes for the line ends.
void BM_ReadLineTables(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto raw = bench::RawReadRatio(dir.Path(), 1.5, ShortPasses);
    for (auto _ : state) {
        raw.Time(state, [&] {
            for (int k = 0; k < ShortPasses; ++k)
                for (int f = 1; f <= 5; ++f) benchmark::DoNotOptimize(ReadLineTable(MemberFile(dir.Path(), f)).size());
        });
    }
    raw.Report(state);
}

// The shared table the pages hand over, filled from each file in turn: the line tables' read (1.5) and
// the hand-over's copy of every byte into the table's own strings, which the pages edit in place; that
// copy costs about what the raw read does, itself one copy of the same bytes.
void BM_ReadModuleTable(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    Module1 m(dir.Path());
    auto raw = bench::RawReadRatio(dir.Path(), 3, ShortPasses);
    for (auto _ : state) {
        raw.Time(state, [&] {
            for (int k = 0; k < ShortPasses; ++k)
                for (int f = 1; f <= 5; ++f) {
                    m.FilePath = MemberFile(dir.Path(), f);
                    m.ReadLines();
                }
        });
    }
    raw.Report(state);
}

void SortBench(benchmark::State& state, SortKind kind)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    std::size_t largest = 0;
    for (int f = 1; f <= 5; ++f) {
        struct stat st {};
        if (::stat(MemberFile(dir.Path(), f).c_str(), &st) == 0) largest = std::max(largest, std::size_t(st.st_size));
    }
    // Goal: at most twice the largest file plus 16 MB.
    const std::size_t peak = bench::PeakMemoryOf([&] { SortMemberFiles(dir.Path(), kind); });
    auto floor = bench::FloorRatio(dir.Path(), 1.3);
    for (auto _ : state) {
        state.PauseTiming();
        bench::WriteMemberFiles(dir.Path());  // shuffled again each round
        state.ResumeTiming();
        floor.Time(state, [&] { SortMemberFiles(dir.Path(), kind); });
    }
    floor.Report(state);
    state.counters["peak_mem_ratio"] = double(peak) / double(2 * largest + (16u << 20));
    state.counters["peak_mem_goal"] = 1.0;
    state.counters["peak_mem_MB"] = double(peak) / (1 << 20);
}

void BM_SortByNumber(benchmark::State& state) { SortBench(state, SortKind::ByNumber); }
void BM_SortByCall(benchmark::State& state) { SortBench(state, SortKind::ByCall); }

// A number held only by the last line of the fifth file, and one held nowhere: every file is read.
void SearchBench(benchmark::State& state, const char* number)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    std::string fifth = MemberFile(dir.Path(), 5);
    auto lines = ReadTextLines(fifth);
    Put(lines.back(), member::Number, "30001");  // the generated numbers stay below 25001
    WriteTextLines(fifth, lines);
    const bool held = std::string(number) == "30001";
    auto raw = bench::RawReadRatio(dir.Path(), 2);
    for (auto _ : state) {
        raw.Time(state, [&] {
            auto found = FindMemberByNumber(dir.Path(), number);
            if (found.call.empty() == held) state.SkipWithError("wrong search result");
            benchmark::DoNotOptimize(found.lineIndex);
        });
    }
    raw.Report(state);
}

void BM_SearchNumberInFifthFile(benchmark::State& state) { SearchBench(state, "30001"); }
void BM_SearchNumberHeldNowhere(benchmark::State& state) { SearchBench(state, "30002"); }

}  // namespace

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ReadAndWriteFiveFiles)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ReadAndRewriteLineTables)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ReadLineTables)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ReadModuleTable)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_SortByNumber)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_SortByCall)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_SearchNumberInFifthFile)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_SearchNumberHeldNowhere)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());

namespace {
void InMemorySort(benchmark::State& state, SortKind kind)
{
    auto lines = bench::MemberLines(2, 20000, 1);
    for (auto _ : state) {
        auto copy = lines;
        SortLines(copy, kind);
        benchmark::DoNotOptimize(copy.data());
    }
}
void BM_SortLinesByNumber20000(benchmark::State& state) { InMemorySort(state, SortKind::ByNumber); }
void BM_SortLinesByCall20000(benchmark::State& state) { InMemorySort(state, SortKind::ByCall); }
}  // namespace
BENCHMARK(BM_SortLinesByNumber20000)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_SortLinesByCall20000)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
