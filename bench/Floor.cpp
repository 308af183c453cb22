/*
 * Provides the reference passes that benchmarks are measured against, and the bookkeeping around
 * them. FloorPass and RawReadPass each go through the five member files with ReadRaw. FloorRatio
 * and RawReadRatio wrap those passes in a RatioTo: its Time collects one ratio and one processor
 * time per round, and its Report sets their medians as counters. PeakMemoryOf forks, runs the
 * action in the child, and sends the rise of the child's resident high-water mark back through a
 * pipe. Any failed file call in a reference pass goes through Fail, which aborts the whole
 * process.
 */
#include "Floor.h"

#include "store/Files.h"
#include "store/MemberLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace zelk::bench {

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    std::fprintf(stderr, "reference pass: %s failed on %s\n", what.c_str(), path.c_str());
    std::abort();
}

// Reads a whole file into a buffer one byte larger than the size fstat gives, so a read that
// returns more than that size shows the file grew. The size returned is the number of bytes
// actually read, which is smaller if the file shrank.
std::pair<std::unique_ptr<char[]>, std::size_t> ReadRaw(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail("fstat", path);
    auto size = static_cast<std::size_t>(st.st_size);
    auto buffer = std::make_unique_for_overwrite<char[]>(size + 1);
    std::size_t used = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer.get() + used, size + 1 - used);
        if (n < 0) Fail("read", path);
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > size) Fail("a file changing size during the read", path);
    }
    ::close(fd);
    return {std::move(buffer), used};
}

}  // namespace

double FloorPass(const std::string& folder)
{
    auto begin = std::chrono::steady_clock::now();
    for (int f = 1; f <= 5; ++f) {
        std::string path = JoinPath(folder, MemberFileName(f));
        auto [bytes, size] = ReadRaw(path);
        // The bytes go to a sibling temporary file that is fsync'd, closed and renamed over the
        // original, so each member file is replaced whole. The folder itself is not synced here.
        std::string tmp = path + ".floor-tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) Fail("open", tmp);
        // Loops because write may take fewer bytes than asked.
        for (std::size_t done = 0; done < size;) {
            ssize_t n = ::write(fd, bytes.get() + done, size - done);
            if (n < 0) Fail("write", tmp);
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0) Fail("fsync", tmp);
        if (::rename(tmp.c_str(), path.c_str()) != 0) Fail("rename", tmp);
    }
    return Seconds(begin);
}

double RawReadPass(const std::string& folder)
{
    auto begin = std::chrono::steady_clock::now();
    for (int f = 1; f <= 5; ++f) {
        auto file = ReadRaw(JoinPath(folder, MemberFileName(f)));
        benchmark::DoNotOptimize(file.first.get());
    }
    return Seconds(begin);
}

int Rounds()
{
    const char* text = std::getenv("ZELK_BENCH_ROUNDS");
    // atoi gives 0 for text that is not a number, and any value of 0 or below falls back to 5:
    // "12" gives 12, while "abc" or "-3" give 5.
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 5;
}

double CpuSeconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Even counts take the mean of the two middle values: {1,4,2,3} sorts to {1,2,3,4} and gives
    // 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
}  // namespace

void RatioTo::Report(benchmark::State& state) const
{
    // With no rounds, or with every reference pass taking zero seconds, no counter is set. When
    // ratios_ is not empty, cpu_ has at least as many entries, so neither Median call sees an
    // empty vector.
    if (ratios_.empty()) return;
    state.counters[counter_] = Median(ratios_);
    state.counters[GoalName(counter_)] = goal_;
    state.counters["cpu_ms"] = Median(cpu_) * 1e3;
}

RatioTo FloorRatio(const std::string& folder, double goal)
{
    // The folder is captured by value, so the RatioTo does not depend on the caller's string
    // staying alive.
    return RatioTo("floor_ratio", goal, [folder] { return FloorPass(folder); });
}

RatioTo RawReadRatio(const std::string& folder, double goal, int passes)
{
    // Sums passes raw reads, so an action timed over eight passes is compared with eight raw
    // reads.
    return RatioTo("raw_read_ratio", goal, [folder, passes] {
        double seconds = 0;
        for (int k = 0; k < passes; ++k) seconds += RawReadPass(folder);
        return seconds;
    });
}

std::string GoalName(const std::string& ratioCounter)
{
    const std::string suffix = "_ratio";
    // The size test keeps a bare "_ratio" from becoming "_goal" with an empty stem; it becomes
    // "_ratio_goal" instead. "raw_read_ratio" gives "raw_read_goal".
    if (ratioCounter.size() > suffix.size() && ratioCounter.ends_with(suffix))
        return ratioCounter.substr(0, ratioCounter.size() - suffix.size()) + "_goal";
    return ratioCounter + "_goal";
}

namespace {
// Scans /proc/self/status for lines starting with field and parses the number after the field as
// kilobytes. The last matching line wins, and 0 comes back if the file cannot be opened or no line
// matches.
std::size_t StatusKb(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    std::size_t kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) kb = std::strtoull(line + n, nullptr, 10);
    std::fclose(f);
    return kb;
}
}  // namespace

std::size_t PeakMemoryOf(const std::function<void()>& action)
{
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ReleaseKeptFileBuffers();
        ::malloc_trim(0);
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");  // "5" resets the high-water mark
        if (clear) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        std::size_t base = StatusKb("VmRSS:");
        action();
        // The result is the high-water mark's rise above the resident size before the action, in
        // bytes: a base of 40000 kB and a mark of 52000 kB give 12000 * 1024. The min makes a mark
        // below the base give 0 instead of wrapping.
        std::size_t peak = (StatusKb("VmHWM:") - std::min(base, StatusKb("VmHWM:"))) * 1024;
        // _exit skips the exit handlers and stdio flushes that the child inherited from the
        // benchmark process.
        if (::write(fds[1], &peak, sizeof peak) != sizeof peak) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::size_t peak = 0;
    // A failed fork, or a child that wrote nothing, reports 0.
    if (child < 0 || ::read(fds[0], &peak, sizeof peak) != sizeof peak) peak = 0;
    ::close(fds[0]);
    // Reaps the child so no zombie is left behind.
    if (child > 0) ::waitpid(child, nullptr, 0);
    return peak;
}

}  // namespace zelk::bench
