#pragma once
// The reference figures every whole-database benchmark is measured against, taken in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelk::bench {

// The least a durable rewrite of the five member files in folder can cost, whatever the store does:
// each file read whole into one buffer, the same bytes written to a temporary file in the folder,
// fsync'd and renamed over it. Seconds for one pass.
double FloorPass(const std::string& folder);
// One raw read of the five member files, each whole into one buffer. Seconds for one pass.
double RawReadPass(const std::string& folder);

// Rounds every benchmark runs: ZELK_BENCH_ROUNDS, else 5 (scripts/bench sets more for a steadier run).
int Rounds();

// The processor time this process has used.
double CpuSeconds();

// The time of an action as a ratio to a reference pass run right after it in each round; the median of
// the rounds' ratios is reported, so a round that met a burst of load on either side does not move it.
// Report sets the counter (named "<reference>_ratio") and the goal beside it ("<reference>_goal"), which
// the summary at the end of a run compares, and "cpu_ms", the median processor time of the action: on a
// machine others load, the ratio moves with them but this does not.
class RatioTo {
public:
    RatioTo(std::string counter, double goal, std::function<double()> referencePass)
        : counter_(std::move(counter)), goal_(goal), reference_(std::move(referencePass))
    {
    }

    // Times one run of action; the reference pass runs outside the benchmark's own timing.
    template <class Action>
    void Time(benchmark::State& state, Action&& action)
    {
        const double cpuBegin = CpuSeconds();
        auto begin = std::chrono::steady_clock::now();
        std::forward<Action>(action)();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        cpu_.push_back(CpuSeconds() - cpuBegin);
        state.PauseTiming();
        const double reference = reference_();
        if (reference > 0) ratios_.push_back(seconds / reference);
        state.ResumeTiming();
    }
    void Report(benchmark::State& state) const;

private:
    std::string counter_;
    double goal_;
    std::function<double()> reference_;
    std::vector<double> ratios_;
    std::vector<double> cpu_;
};

// The counter that holds the goal of a ratio counter: "floor_ratio" -> "floor_goal".
std::string GoalName(const std::string& ratioCounter);

// "floor_ratio": the action against FloorPass on the same folder.
RatioTo FloorRatio(const std::string& folder, double goal);
// "raw_read_ratio": the action against RawReadPass on the same folder. An action timed over several passes
// (one raw read is about a millisecond, which any other work on the machine moves) is compared with as
// many raw reads.
RatioTo RawReadRatio(const std::string& folder, double goal, int passes = 1);

// The memory an action needs at its peak: run once in a child process that starts from this one's
// state with the store's kept buffers freed, as the resident set's high-water mark above where it began.
std::size_t PeakMemoryOf(const std::function<void()>& action);

}  // namespace zelk::bench
