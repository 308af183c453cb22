// CREATE ADIF of one full member file, COPY FILES of a full old set into the full set, and CONVERT
// FILES of a full Ver4.xx set, each as a ratio to the floor of the five member files.
#include "DataGen.h"
#include "Floor.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/AdifWriter.h"
#include "import/CarryOver.h"
#include "import/FileConverter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

using namespace zelk;

namespace {

// Writes the generated set once, then times WriteAdifFile on member file 1 with a fixed date; the
// goal passed to FloorRatio is 1.
void BM_CreateAdifOfAFullMemberFile(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 1);
    long long records = 0;
    // records keeps only the value returned by the last round, and that value becomes the
    // "records" counter after the loop.
    for (auto _ : state) floor.Time(state, [&] { records = WriteAdifFile(dir.Path(), 1, {2026, 12, 14}); });
    floor.Report(state);
    state.counters["records"] = static_cast<double>(records);
}

void BM_CopyFilesFromAFullOldSet(benchmark::State& state)
{
    bench::ScratchFolder oldDir, newDir;
    bench::WriteMemberFiles(oldDir.Path());
    // The same members with dates blanked at random: most old dates find a blank to fill.
    std::mt19937 rng(3);
    // The new set is built from the same file numbers and seed 1 as generated lines; each band
    // date is blanked on a coin flip of rng, so about half of them are blank.
    std::vector<std::vector<std::string>> newSets;
    for (int f = 1; f <= 5; ++f) {
        auto lines = bench::MemberLines(f, static_cast<int>(MaxLines), 1);
        for (std::string& line : lines)
            for (int b = 0; b < BandCount; ++b)
                if (rng() % 2 == 0) Put(line, BandField(b), "");
        newSets.push_back(std::move(lines));
    }
    for (int f = 1; f <= 5; ++f)
        WriteTextLines(JoinPath(newDir.Path(), MemberFileName(f)), newSets[static_cast<std::size_t>(f - 1)]);
    auto floor = bench::FloorRatio(newDir.Path(), 3);
    for (auto _ : state) {
        // Untimed: the blanked set is written back before every round, so each merge starts from
        // the same files whatever the previous merge changed in newDir.
        state.PauseTiming();
        for (int f = 1; f <= 5; ++f)
            WriteTextLines(JoinPath(newDir.Path(), MemberFileName(f)), newSets[static_cast<std::size_t>(f - 1)]);
        state.ResumeTiming();
        floor.Time(state, [&] {
            MergeOutcome r = MergeOldFiles(oldDir.Path(), newDir.Path(), Ver5CarryMap());
            if (!r.ok) state.SkipWithError(r.message.c_str());
        });
    }
    floor.Report(state);
}

void BM_ConvertAFullVer4Set(benchmark::State& state)
{
    bench::ScratchFolder dir;
    std::vector<std::vector<std::string>> sets;
    for (int f = 1; f <= 5; ++f) {
        auto lines = bench::MemberLines(f, static_cast<int>(MaxLines), 1);
        for (std::string& line : lines) {
            // Back to the old columns: age at 128-134, notes at 135-214, nothing past 232.
            std::string old = line.substr(0, Ver4LineWidth);
            SetCol(old, 116, 12, "JUNK60M6M...");
            SetCol(old, 128, 7, "45-2009");
            SetCol(old, 135, 80, "SOME NOTES ABOUT THIS MEMBER");
            line = std::move(old);
        }
        sets.push_back(std::move(lines));
    }
    auto floor = bench::FloorRatio(dir.Path(), 2.5);
    for (auto _ : state) {
        state.PauseTiming();
        for (int f = 1; f <= 5; ++f) {
            WriteTextLines(JoinPath(dir.Path(), MemberFileName(f)), sets[static_cast<std::size_t>(f - 1)]);
            // The result of std::remove is ignored: in the first round the file is not there yet,
            // and in every later round removing it means each conversion starts without it.
            std::remove(JoinPath(dir.Path(), Ver4CopyName(f)).c_str());
        }
        state.ResumeTiming();
        floor.Time(state, [&] {
            ConvertOutcome r = ConvertVer4Files(dir.Path());
            if (!r.ok) state.SkipWithError(r.message.c_str());
        });
    }
    floor.Report(state);
}

}  // namespace

BENCHMARK(BM_CreateAdifOfAFullMemberFile)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_CopyFilesFromAFullOldSet)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ConvertAFullVer4Set)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
