// ADD QSOS and PRINT LIST of both log readers on a 100000-contact log over the full member files, against
// the floor of one durable rewrite of the five member files (the "floor_ratio" counter; the goal is at most 3).
#include "DataGen.h"
#include "Floor.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "import/AdifLog.h"
#include "import/CabrilloLog.h"

#include <benchmark/benchmark.h>
#include <functional>

using namespace zelk;

namespace {

void LogBench(benchmark::State& state, const std::function<void(const std::string&)>& action)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    bench::WriteLogs(dir.Path());
    action(dir.Path());  // the first add run records the log; later ones find the same dates
    auto floor = bench::FloorRatio(dir.Path(), 3);
    for (auto _ : state) floor.Time(state, [&] { action(dir.Path()); });
    floor.Report(state);
}

void Cabrillo(const std::string& folder, bool print)
{
    CabrilloRun run{56, CabrilloRecords::WholeLine, "K1OWN", print};
    benchmark::DoNotOptimize(RunCabrillo(folder, JoinPath(folder, "log.cbr"), run).qsoCount);
}

void Adif(const std::string& folder, bool print)
{
    FileBuffer buffer;
    const std::string_view log = ReadWholeFileInto(buffer, JoinPath(folder, "log.adi"));
    benchmark::DoNotOptimize(RunAdifLog(folder, log, AdifRun{"K1OWN", "01-01-2008", print}).qsoCount);
}

void BM_CabrilloAddQsos(benchmark::State& s) { LogBench(s, [](const std::string& f) { Cabrillo(f, false); }); }
void BM_CabrilloPrintList(benchmark::State& s) { LogBench(s, [](const std::string& f) { Cabrillo(f, true); }); }
void BM_AdifAddQsos(benchmark::State& s) { LogBench(s, [](const std::string& f) { Adif(f, false); }); }
void BM_AdifPrintList(benchmark::State& s) { LogBench(s, [](const std::string& f) { Adif(f, true); }); }

}  // namespace

BENCHMARK(BM_CabrilloAddQsos)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_CabrilloPrintList)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_AdifAddQsos)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_AdifPrintList)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
