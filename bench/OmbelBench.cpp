// The Canadian-provinces scan of member file 5 (with and without the date test) and the application
// writer's CREATE (scan and file), against the floor of one durable rewrite of the five member files
// ("floor_ratio"; the goal is at most 0.5). Compare with BM_ReadAndWriteFiveFiles.
#include "DataGen.h"
#include "Floor.h"

#include "awards/geo/OmbelAward.h"
#include "store/Config.h"
#include "store/Files.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void WriteConfig(const std::string& folder)
{
    ConfigValues config;
    config.MyCall = "W9ZZZ";
    config.MyNumber = "9999V";
    config.MyName = "JOHN SMITH";
    config.MyAddress = "12 MAIN ST, ANYTOWN, IL";
    WriteConfigFile(folder, config);
}

// Argument: the band choice by level box (1 all bands, 15 2M); second argument 1 with the date test.
void BM_OmbelScan(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    WriteConfig(dir.Path());
    const std::string band = OmbelLevelOfBox(static_cast<int>(state.range(0)))->band;
    const bool dateTest = state.range(1) != 0;
    auto floor = bench::FloorRatio(dir.Path(), 0.5);
    for (auto _ : state) {
        floor.Time(state, [&] {
            const ProvincesWorked worked = ScanProvincesIn(dir.Path(), band, dateTest);
            benchmark::DoNotOptimize(worked.count);
        });
    }
    floor.Report(state);
}

void BM_OmbelCreate(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    WriteConfig(dir.Path());
    const OmbelLevel& level = *OmbelLevelOfBox(static_cast<int>(state.range(0)));
    const OmbelForm form{"JOHN SMITH", "W9ZZZ", "9999V", "12 MAIN ST, ANYTOWN, IL"};
    const std::string path = JoinPath(dir.Path(), OmbelFileName("W9ZZZ", level, false));
    auto floor = bench::FloorRatio(dir.Path(), 0.5);
    for (auto _ : state) {
        floor.Time(state, [&] {
            WriteTextLines(path, OmbelApplicationLines(form, level.levelLine, ScanProvincesIn(dir.Path(), level.band, true)));
        });
    }
    floor.Report(state);
}

}  // namespace

BENCHMARK(BM_OmbelScan)->ArgsProduct({{1, 15}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_OmbelCreate)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
