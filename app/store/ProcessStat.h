#pragma once
// What the kernel says of a process, by its id: whether it still runs, and since when.
#include <optional>

namespace zelk {

struct ProcessStat {
    // It has exited and only waits for its parent to collect it (state Z or X): it runs no more, though
    // its id and start time stay until then.
    bool ended = false;
    unsigned long long started = 0;  // in clock ticks after boot: with the id, it names the process
};

// Where the kernel's process table is read: "/proc". A test points it at a folder laid out like it, to show
// a machine whose /proc hides other users' processes (mounted with hidepid) or is not there.
extern const char* ProcFolder;

// None when no process has the id (this one's too), or /proc does not show it.
std::optional<ProcessStat> ReadProcessStat(long long pid);

// Whether a process of this PID namespace has the id, whatever /proc shows: one that has ended but waits to
// be collected too.
bool IdInUse(long long pid);

// Whether the process with the id still runs. Where /proc does not show it (not mounted, or hidden from
// this user), whether a process has the id at all: a running process is never taken for one gone.
bool ProcessRuns(long long pid);

}  // namespace zelk
