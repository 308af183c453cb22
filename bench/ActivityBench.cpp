// The activity lists and reports over the full data set, against the floor of one durable rewrite of
// the five member files (the "floor_ratio" counter; the goal is at most 2).
#include "DataGen.h"
#include "Floor.h"

#include "awards/activity/ActivityReports.h"
#include "awards/activity/AllContacts.h"
#include "awards/activity/ContactList.h"
#include "awards/activity/Kestling.h"
#include "store/Files.h"

#include <benchmark/benchmark.h>

using namespace zelk;

namespace {

ConfigValues Owner()
{
    ConfigValues config;
    config.MyCall = "K9OWN";
    config.MyNumber = "777";
    config.MyName = "ANN OWNER";
    config.MyAddress = "1 MAIN ST, TOWN";
    return config;
}

// CREATE of the youth award: the scan, the records and the written file.
void BM_KestlingCreate(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 2);
    const ConfigValues config = Owner();
    const std::string out = JoinPath(dir.Path(), KestlingFileName);
    for (auto _ : state)
        floor.Time(state, [&] {
            const KestlingApplication application = BuildKestlingApplication(dir.Path(), config);
            if (application.tally.count == 0) state.SkipWithError("no member counted");
            WriteTextLines(out, application.lines);
        });
    floor.Report(state);
}

// SHOW LIST of a year: every member with a date in it.
void BM_YearlyContactList(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 2);
    for (auto _ : state)
        floor.Time(state, [&] {
            const ContactList list = BuildContactList(dir.Path(), {"", "2009"});
            if (list.members == 0) state.SkipWithError("nothing listed");
            benchmark::DoNotOptimize(list.lines.data());
        });
    floor.Report(state);
}

// The all-contacts table: the rows of every worked member and their sort.
void BM_AllContactsTable(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 2);
    for (auto _ : state)
        floor.Time(state, [&] {
            const AllContactsTable table = BuildAllContactsTable(dir.Path());
            if (table.rows.empty()) state.SkipWithError("no row");
            benchmark::DoNotOptimize(table.rows.data());
        });
    floor.Report(state);
}

// CREATE of a report: built whole, then written. Argument 0: band contacts, 1: members worked.
void BM_ActivityReport(benchmark::State& state)
{
    bench::ScratchFolder dir;
    bench::WriteMemberFiles(dir.Path());
    auto floor = bench::FloorRatio(dir.Path(), 2);
    const ConfigValues config = Owner();
    const bool bands = state.range(0) == 0;
    const std::string out = JoinPath(dir.Path(), bands ? BandQsosFileName : MembersWorkedFileName);
    const Date today{2026, 12, 14};
    for (auto _ : state)
        floor.Time(state, [&] {
            if (bands) WriteBandQsosReport(out, dir.Path(), config, today);
            else WriteTextLines(out, MembersWorkedReport(dir.Path(), config, today));
        });
    floor.Report(state);
}

}  // namespace

BENCHMARK(BM_AllContactsTable)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_ActivityReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_KestlingCreate)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
BENCHMARK(BM_YearlyContactList)->Unit(benchmark::kMillisecond)->Iterations(bench::Rounds());
