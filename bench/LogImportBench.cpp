// ADD QSOS and PRINT LIST of both log readers on a 100000-contact log over the full member files, each
// beside one read and write of the five member files ("ratio": the action's time over that).
#include "DataGen.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "import/AdifLog.h"
#include "import/CabrilloLog.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

using namespace zelk;

namespace {

double Seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of a few reads and writes of the five member files.
double ReadWriteFiveFiles(const std::string& folder)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        times.push_back(Seconds([&] {
            for (int f = 1; f <= 5; ++f) {
                const std::string path = JoinPath(folder, MemberFileName(f));
                WriteTextLines(path, ReadTextLines(path));
            }
        }));
    }
    std::sort(times.begin(), times.end());
    return times[2];
}

void LogBench(benchmark::State& state, const std::function<void(const std::string&)>& action)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    bench::WriteLogs(dir.Path());
    action(dir.Path());  // the first add run records the log; later ones find the same dates
    const double reference = ReadWriteFiveFiles(dir.Path());
    double total = 0;
    for (auto _ : state) total += Seconds([&] { action(dir.Path()); });
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / reference;
}

void Cabrillo(const std::string& folder, bool print)
{
    CabrilloRun run{56, CabrilloRecords::WholeLine, "K1OWN", print};
    benchmark::DoNotOptimize(RunCabrillo(folder, JoinPath(folder, "log.cbr"), run).qsoCount);
}

void Adif(const std::string& folder, bool print)
{
    const std::string log = ReadWholeFile(JoinPath(folder, "log.adi"));
    benchmark::DoNotOptimize(RunAdifLog(folder, log, AdifRun{"K1OWN", "01-01-2008", print}).qsoCount);
}

void BM_CabrilloAddQsos(benchmark::State& s) { LogBench(s, [](const std::string& f) { Cabrillo(f, false); }); }
void BM_CabrilloPrintList(benchmark::State& s) { LogBench(s, [](const std::string& f) { Cabrillo(f, true); }); }
void BM_AdifAddQsos(benchmark::State& s) { LogBench(s, [](const std::string& f) { Adif(f, false); }); }
void BM_AdifPrintList(benchmark::State& s) { LogBench(s, [](const std::string& f) { Adif(f, true); }); }

}  // namespace

BENCHMARK(BM_CabrilloAddQsos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CabrilloPrintList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AdifAddQsos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AdifPrintList)->Unit(benchmark::kMillisecond)->Iterations(5);
