#include "store/RunMarker.h"

#include "store/FileError.h"
#include "store/Files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zelk {

namespace {

// The marker's lines; none when there is no marker. A marker that cannot be read still says that a
// run was cut off.
std::optional<std::vector<std::string>> MarkerLines(const std::string& folder)
{
    const std::string marker = JoinPath(folder, RestoreMarkerName);
    struct stat st {};
    if (::lstat(marker.c_str(), &st) != 0) return std::nullopt;
    try {
        return ReadTextLines(marker);
    } catch (const FileError&) {
        return std::vector<std::string>{};
    }
}

void WriteMarker(const std::string& folder, const std::vector<std::string>& lines)
{
    const std::string marker = JoinPath(folder, RestoreMarkerName);
    if (lines.empty()) ::unlink(marker.c_str());
    else WriteTextLines(marker, lines);
}

// A process is told by its id, its start time (clock ticks after boot, so an id used again reads as
// another process) and the boot: ticks start again at each boot.
struct Writer {
    long pid = 0;
    unsigned long long started = 0;  // 0: not known
    std::string boot;
};

std::string Trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string BootId()
{
    static const std::string id = [] {
        std::string s;
        if (FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, f)) s = Trimmed(buf);
            std::fclose(f);
        }
        return s;
    }();
    return id;
}

// Field 22 of /proc/<pid>/stat; 0 when the process is gone or the file cannot be read.
unsigned long long StartTime(long pid)
{
    std::string text;
    if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        char buf[1024];
        std::size_t n = std::fread(buf, 1, sizeof buf, f);
        text.assign(buf, n);
        std::fclose(f);
    }
    // The command name (field 2) may hold blanks and parentheses: the fields after it follow the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::size_t at = close + 1;
    for (int field = 3; field <= 22; ++field) {
        while (at < text.size() && text[at] == ' ') ++at;
        const std::size_t end = text.find(' ', at);
        if (field == 22) return std::strtoull(text.substr(at, end - at).c_str(), nullptr, 10);
        if (end == std::string::npos) return 0;
        at = end;
    }
    return 0;
}

// Not kept from call to call: a child made by fork is another writer.
std::string OwnWriterText()
{
    const long self = ::getpid();
    return "process " + std::to_string(self) + " started " + std::to_string(StartTime(self)) + " boot " + BootId();
}

std::optional<Writer> ParseWriter(const std::string& text)
{
    // The scan would end at a NUL byte and take what stands before it for the whole field: no line this
    // program writes holds one.
    if (text.find('\0') != std::string::npos) return std::nullopt;
    Writer w;
    char boot[64] = {};
    int used = 0;
    if (std::sscanf(text.c_str(), "process %ld started %llu boot %n", &w.pid, &w.started, &used) < 2 || used == 0 ||
        w.pid <= 0)
        return std::nullopt;
    if (std::sscanf(text.c_str() + used, "%63s", boot) == 1) w.boot = boot;
    return w;
}

// Whether another process, the one that wrote a line, still works. This process's own lines are ones it
// left: a run of its own is over by the time anything reads them.
bool RunsElsewhere(const Writer& w)
{
    // An id no process can have: cast to pid_t it could name every process (-1) or this group (0).
    if (w.pid == ::getpid() || w.pid > std::numeric_limits<pid_t>::max()) return false;
    if (w.boot.empty() || w.boot != BootId()) return false;
    if (w.started != 0) return StartTime(w.pid) == w.started;
    return ::kill(static_cast<pid_t>(w.pid), 0) == 0 || errno == EPERM;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) return fields;
        at = tab + 1;
    }
}

MarkedRun ParseLine(const std::string& line)
{
    const std::vector<std::string> f = Fields(line);
    if (f.size() >= 3) {
        if (const auto w = ParseWriter(f[2])) {
            MarkedRun run{f[0], f[1], f.size() > 3 ? f[3] : std::string(), RunsElsewhere(*w)};
            return run;
        }
    }
    if (f.size() == 1) return {RestoreRunName, line, {}, false};
    const std::size_t tab = line.find('\t');
    MarkedRun run{line.substr(0, tab), line.substr(tab + 1), {}, false};
    // Older lines of a copy into another folder name that folder only in the run's name.
    const std::string into = "COPY FILES from the older set into ";
    if (run.name.starts_with(into)) run.target = run.name.substr(into.size());
    return run;
}

std::string Clean(std::string s)
{
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}

}  // namespace

RunMarker::RunMarker(std::string folder, std::string name, std::string detail, std::string target)
    : folder_(std::move(folder)), name_(Clean(std::move(name))), detail_(Clean(std::move(detail))),
      target_(Clean(std::move(target)))
{
    line_ = name_ + "\t" + detail_ + "\t" + OwnWriterText() + (target_.empty() ? "" : "\t" + target_);
}

void RunMarker::Begin()
{
    std::vector<std::string> lines = MarkerLines(folder_).value_or(std::vector<std::string>{});
    lines.push_back(line_);
    WriteMarker(folder_, lines);
    begun_ = true;
}

void RunMarker::BeginUnflushed()
{
    std::vector<std::string> lines = MarkerLines(folder_).value_or(std::vector<std::string>{});
    lines.push_back(line_);
    WriteFileAtomic(JoinPath(folder_, RestoreMarkerName), JoinCrLf(lines), Durability::Unsynced);
    begun_ = true;
}

void RunMarker::End() noexcept { Remove(false); }

void RunMarker::EndReplacingAll() noexcept { Remove(true); }

void RunMarker::Remove(bool all) noexcept
{
    if (!begun_) return;
    begun_ = false;
    try {
        const auto lines = MarkerLines(folder_);
        if (!lines) return;
        std::vector<std::string> kept;
        bool own = false;
        for (const std::string& line : *lines) {
            if (!own && line == line_) {
                own = true;
                continue;
            }
            const MarkedRun run = ParseLine(line);
            const bool settled =
                !run.running && (all ? run.target.empty()
                                     : run.name == name_ && run.detail == detail_ && run.target == target_);
            if (!settled) kept.push_back(line);
        }
        // An empty or unreadable marker says a restore was cut off: only a run replacing every file settles it.
        if (kept.size() != lines->size() || (lines->empty() && all)) WriteMarker(folder_, kept);
    } catch (const std::exception&) {
        // A marker left in place only reports the run as cut off at the next start.
    }
}

std::vector<MarkedRun> MarkedRuns(const std::string& folder)
{
    std::vector<MarkedRun> runs;
    const auto lines = MarkerLines(folder);
    if (!lines) return runs;
    for (const std::string& line : *lines) runs.push_back(ParseLine(line));
    if (runs.empty()) runs.push_back({RestoreRunName, {}, {}, false});  // an empty or unreadable marker: restore's older form
    return runs;
}

std::vector<MarkedRun> InterruptedRuns(const std::string& folder)
{
    std::vector<MarkedRun> runs = MarkedRuns(folder);
    std::erase_if(runs, [](const MarkedRun& run) { return run.running; });
    return runs;
}

void RemoveStaleTemporariesOfRuns(const std::string& folder)
{
    RemoveStaleTemporaries(folder);
    for (const MarkedRun& run : InterruptedRuns(folder))
        if (!run.target.empty()) RemoveStaleTemporaries(run.target);
}

}  // namespace zelk
