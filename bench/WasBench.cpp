// The worked-all-states writers over the full data set, beside one read and write of the five member
// files ("ratio" is the run's time over that reference).
#include "DataGen.h"

#include "awards/geo/WasApplication.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace zelk;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ReadWriteOnce(const std::string& folder)
{
    for (int f = 1; f <= 5; ++f) {
        std::string path = JoinPath(folder, MemberFileName(f));
        WriteTextLines(path, ReadTextLines(path));
    }
}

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
    // The reference runs beside each round, so a machine that gets busier weighs on both alike.
    double total = 0, reference = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto start = Clock::now();
        ReadWriteOnce(dir.Path());
        reference += Seconds(Clock::now() - start);
        state.ResumeTiming();
        start = Clock::now();
        const WasStates states = SelectWasStates(dir.Path(), award, band);
        WriteTextLines(out, WasApplicationLines(award, form, states, Date{2024, 6, 15}));
        total += Seconds(Clock::now() - start);
    }
    state.counters["ratio"] = total / reference;
}

void BM_WasWriter(benchmark::State& state) { WasWriterBench(state, WasAward::Was); }
void BM_WasvWriter(benchmark::State& state) { WasWriterBench(state, WasAward::Wasv); }

}  // namespace

// Band 1 (all bands) and 13 (2M); second argument 1: one state worked by nobody, so all five files are read.
BENCHMARK(BM_WasWriter)->ArgsProduct({{1, 13}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WasvWriter)->ArgsProduct({{1, 13}, {0, 1}})->Unit(benchmark::kMillisecond);
