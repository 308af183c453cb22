// The DX contact list over the full data set with a prefix table that gives each call its own country
// (now and then a second, as a real country.dat does), in the list page's layout
// and in the application's (with the application written), against the floor of one durable rewrite of
// the five member files (the "floor_ratio" counter; the goal is at most 3).
#include "DataGen.h"
#include "Floor.h"

#include "awards/dx/DxQsos.h"
#include "store/Files.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

// Argument: 0 the list page, 1 CREATE FILE.
void BM_DxQsos(benchmark::State& state)
{
    const bool application = state.range(0) == 1;
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    const CountryTable table(bench::PrefixTableItems(), DxVariant::Application);
    const DxApplicant applicant{"JOHN SMITH", "K1BENCH", "9999V", "12 MAIN ST, ANYTOWN, IL"};
    const std::string path = JoinPath(dir.Path(), DxQsoFileName(applicant.call));
    auto floor = bench::FloorRatio(dir.Path(), 3);
    std::size_t lines = 0;
    for (auto _ : state)
        floor.Time(state, [&] {
            const std::string own = FindOwnCountry(table, applicant.call);
            const DxQsoLines list =
                DxQsoList(dir.Path(), table, own, application ? DxQsoLayout::Application : DxQsoLayout::List);
            if (application) WriteFileAtomic(path, DxQsoApplicationText(applicant, list));
            lines = list.size();
        });
    floor.Report(state);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["entries"] = static_cast<double>(table.size());
}

}  // namespace

BENCHMARK(BM_DxQsos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
