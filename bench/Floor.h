#pragma once
// The reference figures every whole-database benchmark is measured against, taken in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace zelk::bench {

// The least a durable rewrite of the five member files in folder can cost, whatever the store does:
// each file read whole into one buffer, the same bytes written to a temporary file in the folder,
// fsync'd and renamed over it. Seconds for one pass.
double FloorPass(const std::string& folder);
// One raw read of the five member files, each whole into one buffer. Seconds for one pass.
double RawReadPass(const std::string& folder);

// The time of an action as a ratio to a reference pass run right after it in each round, so the ratio
// holds on a noisy machine. Report sets the counter.
class RatioTo {
public:
    RatioTo(std::string counter, std::function<double()> referencePass)
        : counter_(std::move(counter)), reference_(std::move(referencePass))
    {
    }

    // Times one run of action; the reference pass runs outside the benchmark's own timing.
    template <class Action>
    void Time(benchmark::State& state, Action&& action)
    {
        auto begin = std::chrono::steady_clock::now();
        std::forward<Action>(action)();
        actionSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        referenceSeconds_ += reference_();
        state.ResumeTiming();
    }
    void Report(benchmark::State& state) const;

private:
    std::string counter_;
    std::function<double()> reference_;
    double actionSeconds_ = 0;
    double referenceSeconds_ = 0;
};

// "floor_ratio": the action against FloorPass on the same folder.
RatioTo FloorRatio(const std::string& folder);
// "raw_read_ratio": the action against RawReadPass on the same folder.
RatioTo RawReadRatio(const std::string& folder);

// The memory an action needs at its peak: run once in a child process that starts from this one's
// state with the store's kept buffers freed, as the resident set's high-water mark above where it began.
std::size_t PeakMemoryOf(const std::function<void()>& action);

}  // namespace zelk::bench
