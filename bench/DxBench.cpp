// The DX countries worked over the full data set with a 500-entry country table, each page's variant on
// all bands and on one band, against the floor of one durable rewrite of the five member files (the
// "floor_ratio" counter; the goal is at most 3).
#include "DataGen.h"
#include "Floor.h"

#include "awards/dx/CountryTable.h"
#include "awards/dx/DxCountries.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_DxCountries(benchmark::State& state)
{
    const DxVariant variant = state.range(0) == 0 ? DxVariant::Menu : DxVariant::Application;
    const char* band = state.range(1) == 0 ? " " : "20M";
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    const CountryTable table(bench::CountryTableItems(500), variant);
    auto floor = bench::FloorRatio(dir.Path());
    int countries = 0;
    for (auto _ : state)
        floor.Time(state, [&] {
            const DxCountries run = Calculate(dir.Path(), table, band);
            WriteWorkedFile(dir.Path(), run);
            countries = run.Count();
        });
    floor.Report(state);
    state.counters["countries"] = countries;
}

}  // namespace

// First argument: 0 the menu's variant, 1 the application page's; second: 0 all bands, 1 20M.
BENCHMARK(BM_DxCountries)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
