// ADD on a member file one line short of full: the file is rewritten whole, so that a failure leaves it
// as it was. Against the floor of one durable rewrite of the five member files ("floor_ratio"; one file
// of five, so the goal is at most 0.5).
#include "DataGen.h"
#include "Floor.h"

#include "store/Files.h"
#include "db/MemberEdit.h"
#include "store/MemberLine.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_AddMemberToANearlyFullFile(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    const std::string path = JoinPath(dir.Path(), MemberFileName(4));
    const auto lines = bench::MemberLines(4, static_cast<int>(MaxLines) - 1, 1);
    auto floor = bench::FloorRatio(dir.Path(), 0.5);
    for (auto _ : state) {
        state.PauseTiming();
        WriteTextLines(path, lines);
        state.ResumeTiming();
        floor.Time(state, [&] {
            AddResult r = AddMember(path, {"W0BENCH", "99999", "NAME", "TOWN", "ST", "MM-DD-YY", ""});
            if (r.outcome != AddOutcome::Added) state.SkipWithError("not added");
        });
    }
    floor.Report(state);
}

}  // namespace

BENCHMARK(BM_AddMemberToANearlyFullFile)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
