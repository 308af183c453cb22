// The benchmark program's entry: runs the benchmarks as usual, then prints one table of every ratio
// with its reference and goal, the table the README shows.
#include "Floor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// One table row: a benchmark's ratio counter, the goal the run reported beside it (if any) and the
// run's label, which is appended to the verdict.
struct Row {
    std::string name;
    std::string counter;
    double ratio = 0;
    double goal = 0;
    bool hasGoal = false;
    std::string note;
};

// What a ratio counter divides by.
std::string ReferenceOf(const std::string& counter)
{
    // A counter not listed here comes back as its own name, so the Reference column then shows the
    // counter itself.
    if (counter == "floor_ratio") return "BM_Floor";
    if (counter == "raw_read_ratio") return "BM_RawRead";
    if (counter == "peak_mem_ratio") return "peak memory / (2 x largest file + 16 MB)";
    return counter;
}

std::string LoadAverage()
{
    double load[3] = {0, 0, 0};
    // Fewer than three samples gives "unknown"; otherwise the 1, 5 and 15 minute averages print
    // with one decimal, e.g. "0.5 1.2 2.0".
    if (::getloadavg(load, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f", load[0], load[1], load[2]);
    return text;
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the output is mostly kept in a file or compared with the README.
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    bool ReportContext(const Context& context) override
    {
        // Taken once, before any benchmark runs, so that the summary can set it beside the load at
        // Finalize.
        loadAtStart_ = LoadAverage();
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The console's own lines come first; everything below only collects data for the summary.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median of them stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Mean, standard deviation and other aggregates are skipped, but plain runs pass, so
            // each repetition also offers rows.
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            if (run.error_occurred) {
                failed_.push_back(name + ": " + run.error_message);
                continue;
            }
            // A unit other than milliseconds is scaled by 1e-3, e.g. 2500 becomes "2.5 ms"; a
            // later run of the same name overwrites the earlier one.
            if (name == "BM_Floor" || name == "BM_RawRead") {
                char ms[64];
                std::snprintf(ms, sizeof ms, "%.1f ms", run.GetAdjustedRealTime() *
                                                           (run.time_unit == benchmark::kMillisecond ? 1 : 1e-3));
                references_[name] = ms;
            }
            for (const auto& [counter, value] : run.counters) {
                if (!counter.ends_with("_ratio")) continue;
                Row row{name, counter, value.value, 0, false, run.report_label};
                // Without the matching goal counter, the row keeps no goal and is later counted as
                // within.
                if (auto goal = run.counters.find(zelk::bench::GoalName(counter)); goal != run.counters.end()) {
                    row.goal = goal->second.value;
                    row.hasGoal = true;
                }
                // The first run of a name and counter fixes the row's place in the table; only a
                // median replaces it afterwards, so repetitions leave the median's values.
                const std::string key = name + " " + counter;
                if (!index_.contains(key)) {
                    index_[key] = rows_.size();
                    rows_.push_back(row);
                } else if (median) {
                    rows_[index_[key]] = row;
                }
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        // Flushed first so that the summary follows whatever the console reporter has buffered.
        std::fflush(out);
        std::fprintf(out, "\nSummary (%d rounds a benchmark, median of the rounds' ratios; load average %s at the start, %s at the end)\n",
                     zelk::bench::Rounds(), loadAtStart_.c_str(), LoadAverage().c_str());
        for (const auto& [name, ms] : references_) std::fprintf(out, "%s: %s a pass\n", name.c_str(), ms.c_str());
        std::fprintf(out, "\n| Benchmark | Ratio | Reference | Goal | Within goal |\n|---|---|---|---|---|\n");
        int over = 0;
        for (const Row& row : rows_) {
            // E.g. a ratio of 1.62 against a goal of 1.50 prints "no" and adds one to the over
            // count.
            const bool within = !row.hasGoal || row.ratio <= row.goal;
            if (!within) ++over;
            char goal[32] = "-";
            if (row.hasGoal) std::snprintf(goal, sizeof goal, "%.2f", row.goal);
            std::string verdict = within ? "yes" : "no";
            if (!row.note.empty()) verdict += " (" + row.note + ")";
            std::fprintf(out, "| `%s` | %.2f | %s | %s | %s |\n", row.name.c_str(), row.ratio,
                         ReferenceOf(row.counter).c_str(), goal, verdict.c_str());
        }
        std::fprintf(out, "\n%zu ratios, %d over their goals", rows_.size(), over);
        for (const std::string& f : failed_) std::fprintf(out, "\nfailed: %s", f.c_str());
        std::fprintf(out, "\n");
        std::fflush(out);
    }

private:
    std::string loadAtStart_;
    // Keyed by benchmark name, so the reference lines print in name order.
    std::map<std::string, std::string> references_;
    // Maps "name counter" to that row's position in rows_.
    std::map<std::string, std::size_t> index_;
    std::vector<Row> rows_;
    std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // An unrecognized flag ends the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
