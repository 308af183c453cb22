// Each sort over the full data set, beside one read and write of the five member files.
#include "DataGen.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/MemberSort.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void ReadWriteOnce(const std::string& folder)
{
    for (int f = 1; f <= 5; ++f) {
        std::string path = JoinPath(folder, MemberFileName(f));
        WriteTextLines(path, ReadTextLines(path));
    }
}

void BM_ReadAndWriteFiveFiles(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    for (auto _ : state) ReadWriteOnce(dir.Path());
}

void SortBench(benchmark::State& state, SortKind kind)
{
    bench::ScratchFolder dir;
    for (auto _ : state) {
        state.PauseTiming();
        bench::WriteMemberFiles(dir.Path());  // shuffled again each round
        state.ResumeTiming();
        SortMemberFiles(dir.Path(), kind);
    }
}

void BM_SortByNumber(benchmark::State& state) { SortBench(state, SortKind::ByNumber); }
void BM_SortByCall(benchmark::State& state) { SortBench(state, SortKind::ByCall); }

}  // namespace

BENCHMARK(BM_ReadAndWriteFiveFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByCall)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_SortLinesByNumber20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortLinesByCall20000)->Unit(benchmark::kMillisecond);
