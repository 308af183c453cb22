// The worked-all-states writers over the full data set, against the floor of one durable rewrite of the
// five member files (the "floor_ratio" counter; the goal is at most 1.5).
#include "DataGen.h"
#include "Floor.h"

#include "awards/geo/WasApplication.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

// With a state that no member holds, the search cannot stop early: every member file is read whole.
void DropState(const std::string& folder, const char* code)
{
    for (int f = 1; f <= 5; ++f) {
        const std::string path = JoinPath(folder, MemberFileName(f));
        std::vector<std::string> lines = ReadTextLines(path);
        for (std::string& line : lines)
            if (GetTrim(line, member::State) == code) Put(line, member::State, "XX");
        WriteTextLines(path, lines);
    }
}

void WasWriterBench(benchmark::State& state, WasAward award)
{
    const int band = static_cast<int>(state.range(0));
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    if (state.range(1) != 0) DropState(dir.Path(), "WY");
    const WasForm form{"JOHN SMITH", "W9ZZZ", "9999V", "12 MAIN ST, ANYTOWN, IL"};
    const std::string out = JoinPath(dir.Path(), WasFileName(award, band));
    auto floor = bench::FloorRatio(dir.Path(), 1.5);
    for (auto _ : state)
        floor.Time(state, [&] {
            const WasStates states = SelectWasStates(dir.Path(), award, band);
            WriteTextLines(out, WasApplicationLines(award, form, states, Date{2024, 6, 15}));
        });
    floor.Report(state);
}

void BM_WasWriter(benchmark::State& state) { WasWriterBench(state, WasAward::Was); }
void BM_WasvWriter(benchmark::State& state) { WasWriterBench(state, WasAward::Wasv); }

}  // namespace

// Band 1 (all bands) and 13 (2M); second argument 1: one state worked by nobody, so all five files are read.
BENCHMARK(BM_WasWriter)->ArgsProduct({{1, 13}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_WasvWriter)->ArgsProduct({{1, 13}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
