// The DX countries worked over the full data set with a 500-entry country table, each page's variant on
// all bands and on one band, against the floor of one durable rewrite of the five member files (the
// "floor_ratio" counter; the goal is at most 3).
#include "DataGen.h"
#include "Floor.h"

#include "awards/dx/CountryTable.h"
#include "awards/dx/DxApplication.h"
#include "awards/dx/DxApplicationEdit.h"
#include "awards/dx/DxCountries.h"
#include "store/Files.h"
#include "store/Text.h"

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
    auto floor = bench::FloorRatio(dir.Path(), 3);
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

// CREATE FILE of the application page: the run in the application variant, dxWorked.TXT and the
// application, each written once.
void BM_DxApplication(benchmark::State& state)
{
    const char* band = state.range(0) == 0 ? " " : "20M";
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    const CountryTable table(bench::CountryTableItems(500), DxVariant::Application);
    const DxApplicant applicant{"JOHN SMITH", "K1BENCH", "9999V", "12 MAIN ST, ANYTOWN, IL"};
    const std::string path = JoinPath(dir.Path(), DxApplicationFileName(applicant.call, band));
    auto floor = bench::FloorRatio(dir.Path(), 3);
    for (auto _ : state)
        floor.Time(state, [&] {
            const DxCountries run = Calculate(dir.Path(), table, band);
            WriteWorkedFile(dir.Path(), run);
            WriteTextLines(path, DxApplicationLines(applicant, run.lines));
        });
    floor.Report(state);
}

// DELETE FROM FILE of the first country of a 500-country application: read, renumber, write (goal 0.05).
void BM_DxApplicationDelete(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    std::vector<std::string> countries;
    for (int i = 1; i <= 500; ++i)
        countries.push_back(PadRight("P" + std::to_string(i), 6) + PadRight("Country " + std::to_string(i), 24) +
                            "K" + PadRight(std::to_string(i) + "ABC", 10) + "1234V   NAME        01-02-10    20M");
    const std::string path = JoinPath(dir.Path(), DxApplicationFileName("K1BENCH", " "));
    WriteTextLines(path, DxApplicationLines({"JOHN SMITH", "K1BENCH", "9999V", "12 MAIN ST, ANYTOWN, IL"}, countries));
    auto floor = bench::FloorRatio(dir.Path(), 0.05);
    for (auto _ : state)
        floor.Time(state, [&] {
            std::vector<std::string> lines = ReadDxApplicationForEdit(path);
            const auto found = FindDxCall(lines, "K1ABC");
            if (!found) state.SkipWithError("not found");
            DeleteDxLine(lines, *found);
            WriteTextLines(EditedDxApplicationPath(dir.Path(), "K1BENCH"), lines);
        });
    floor.Report(state);
    state.SetLabel("one file's durable rewrite: its fsync and the folder's are most of the time (cpu_ms is the work)");
}

}  // namespace

BENCHMARK(BM_DxApplicationDelete)->Unit(benchmark::kMicrosecond)->Iterations(bench::Rounds());
BENCHMARK(BM_DxApplication)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());

// First argument: 0 the menu's variant, 1 the application page's; second: 0 all bands, 1 20M.
BENCHMARK(BM_DxCountries)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
