// CREATE of the prefix award on the full data set, all bands and one band: the five member files read
// once, the entries built and sorted, the award file written, against the floor of one durable rewrite
// of the five member files (the "floor_ratio" counter; the goal is at most 2).
#include "DataGen.h"
#include "Floor.h"

#include "awards/geo/PrefixAward.h"
#include "store/Files.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_PrefixAwardCreate(benchmark::State& state)
{
    const int band = static_cast<int>(state.range(0));
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 2);
    ConfigValues config;
    config.MyCall = "W9ZZZ";
    config.MyNumber = "9999V";
    config.MyName = "JOHN SMITH";
    config.MyAddress = "12 MAIN ST, ANYTOWN, IL";
    config.MyJoinDate = "01-01-2010";
    std::size_t entries = 0;
    for (auto _ : state) {
        floor.Time(state, [&] {
            WritePrefixAwardFile(dir.Path(), config, band, Date{2024, 6, 15});
        });
        state.PauseTiming();
        entries = ReadTextLines(JoinPath(dir.Path(), PrefixFileName(band))).size() - 8;
        state.ResumeTiming();
    }
    floor.Report(state);
    state.counters["entries"] = static_cast<double>(entries);
}

}  // namespace

// Band 1 (all bands) and 6 (20M).
BENCHMARK(BM_PrefixAwardCreate)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
