// ADD on a member file one line short of full: the file is rewritten whole, so that a failure leaves it
// as it was. Compare with BM_ReadAndWriteFiveFiles (five such files read and written once).
#include "DataGen.h"

#include "db/Files.h"
#include "db/MemberEdit.h"
#include "db/MemberLine.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

void BM_AddMemberToANearlyFullFile(benchmark::State& state)
{
    bench::ScratchFolder dir;
    const std::string path = JoinPath(dir.Path(), MemberFileName(4));
    const auto lines = bench::MemberLines(4, static_cast<int>(MaxLines) - 1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        WriteTextLines(path, lines);
        state.ResumeTiming();
        AddResult r = AddMember(path, {"W0BENCH", "99999", "NAME", "TOWN", "ST", "MM-DD-YY", ""});
        if (r.outcome != AddOutcome::Added) state.SkipWithError("not added");
    }
}

}  // namespace

BENCHMARK(BM_AddMemberToANearlyFullFile)->Unit(benchmark::kMillisecond);
