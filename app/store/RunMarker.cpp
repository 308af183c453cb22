#include "store/RunMarker.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/FileRead.h"
#include "store/Paths.h"
#include "store/ProcessStat.h"
#include "store/ReplaceHook.h"
#include "store/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace zelk {

namespace {

// What a marker holds: its lines as read, or, when it names no run, why (and then no lines).
struct MarkerText {
    std::vector<std::string> lines;
    std::string noMarks;
    bool mustRemove = false;
};

// The fields of the lines this program writes are run names and folder paths: never a control character.
bool HoldsControlBytes(const std::string& line)
{
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
    return false;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// None when there is no marker. A marker that names no run still says that one may have been cut off.
std::optional<MarkerText> ReadMarker(const std::string& folder)
{
    const std::string marker = JoinPath(folder, RestoreMarkerName);
    // A run that ends removes its mark, maybe between the look and the read: a mark gone by then is
    // none, and the look again sees whether another run has marked the folder since. Marks are replaced
    // by renames, which the read never finds gone, so a few turns settle it; a mark that keeps going
    // whenever it is read is none each time.
    for (int turn = 0; turn < 8; ++turn) {
        struct stat st {};
        if (::lstat(marker.c_str(), &st) != 0) return std::nullopt;
        if (MarkLookedAt) MarkLookedAt(marker);
        MarkerText m;
        // Looked at, never opened: the open of a named pipe may wake a program waiting on it.
        if (const std::string what = NotAFileThere(marker, true); !what.empty()) {
            m.noMarks = "it is " + what + ", not a file";
            m.mustRemove = true;
            return m;
        }
        try {
            m.lines = ReadTextLines(marker);
        } catch (const FileError& e) {
            if (e.kind() == FileError::Kind::NotFound) continue;
            if (e.kind() == FileError::Kind::TooManyLines) m.noMarks = "it holds more than 20000 lines";
            else if (e.kind() == FileError::Kind::TooLarge)
                m.noMarks = "it holds more than " + std::to_string(ReadLimit(marker)) + " bytes";
            else m.noMarks = "it could not be read" + (e.detail().empty() ? "" : " (" + e.detail() + ")");
            m.mustRemove = e.kind() != FileError::Kind::TooManyLines && e.kind() != FileError::Kind::TooLarge;
            return m;
        }
        if (std::any_of(m.lines.begin(), m.lines.end(), HoldsControlBytes))
            m.noMarks = "it holds NUL bytes or other control characters, which no mark holds";
        else if (m.lines.empty())
            m.noMarks = "it is empty";
        else if (std::all_of(m.lines.begin(), m.lines.end(), Blank))
            m.noMarks = "it holds only blank lines";
        if (!m.noMarks.empty()) m.lines.clear();
        return m;
    }
    return std::nullopt;
}

// The marker's lines; none when there is no marker, and none a run left when it names no run.
std::optional<std::vector<std::string>> MarkerLines(const std::string& folder)
{
    auto m = ReadMarker(folder);
    if (!m) return std::nullopt;
    return std::move(m->lines);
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

std::string ReadBootId(const std::string& proc)
{
    std::string s;
    if (FILE* f = std::fopen((proc + "/sys/kernel/random/boot_id").c_str(), "r")) {
        char buf[64] = {};
        if (std::fgets(buf, sizeof buf, f)) s = Trimmed(buf);
        std::fclose(f);
    }
    return s;
}

// Empty where /proc is not there.
std::string BootId()
{
    static const std::string id = ReadBootId("/proc");
    return std::strcmp(ProcFolder, "/proc") == 0 ? id : ReadBootId(ProcFolder);
}

// Not kept from call to call: a child made by fork is another writer.
std::string OwnWriterText()
{
    const long self = ::getpid();
    const auto stat = ReadProcessStat(self);
    return "process " + std::to_string(self) + " started " + std::to_string(stat ? stat->started : 0) + " boot " +
           BootId();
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

// Whether the process w names still runs (this one too).
bool Lives(const Writer& w)
{
    // Without its start time an id may be anyone's since: such a line would keep its folder refused for ever.
    if (w.boot.empty() || w.started == 0) return false;
    const std::string boot = BootId();
    if (!boot.empty() && w.boot != boot) return false;
    if (const auto stat = ReadProcessStat(w.pid)) return !stat->ended && stat->started == w.started;
    // /proc does not show it: another user's process on a /proc mounted with hidepid, or no /proc here (which
    // hides the boot too). An id in use may be the writer: a false "still running" only delays, a false "cut
    // off" invites a second run over the files it is replacing.
    return IdInUse(w.pid);
}

// Whether another process, the one that wrote a line, still works. This process's own lines are ones it
// left: a run of its own is over by the time anything reads them.
bool RunsElsewhere(const Writer& w) { return w.pid != ::getpid() && Lives(w); }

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

// A line's fields by the layout it has; writer empty where the line has none.
struct LineFields {
    std::string name, detail, target;
    std::optional<std::string> writer;
};

LineFields Split(const std::string& line)
{
    const std::vector<std::string> f = Fields(line);
    LineFields l;
    if (f.size() == 1) {
        l.name = RestoreRunName;
        l.detail = line;
        return l;
    }
    l.name = f[0];
    l.detail = f[1];
    // Only this layout has a third field.
    if (f.size() >= 3) {
        l.writer = f[2];
        if (f.size() > 3) l.target = f[3];
        return l;
    }
    // Older lines of a copy into another folder name that folder only in the run's name.
    const std::string into = "COPY FILES from the older set into ";
    if (l.name.starts_with(into)) l.target = l.name.substr(into.size());
    return l;
}

MarkedRun ParseLine(const std::string& line)
{
    LineFields l = Split(line);
    MarkedRun run;
    run.name = std::move(l.name);
    run.detail = std::move(l.detail);
    run.target = std::move(l.target);
    // A writer that is none, or no longer runs, is of a run cut off.
    if (l.writer) {
        const auto w = ParseWriter(*l.writer);
        run.running = w && RunsElsewhere(*w);
    }
    return run;
}

// A marker's line that names a run, with that run as its writer is found now.
struct JudgedLine {
    std::string line;
    MarkedRun run;
};

// A run that ends takes its line out before its process ends, so one found without its process may have
// ended after lines were read from folder's marker: the marker is read again, and such a line it no longer
// holds is of a run that ended, not one cut off. A marker that now names no run says nothing of them.
std::vector<JudgedLine> JudgedLines(const std::string& folder, const std::vector<std::string>& lines)
{
    if (MarkRead) MarkRead(JoinPath(folder, RestoreMarkerName));
    std::vector<JudgedLine> judged;
    for (const std::string& line : lines)
        if (!Blank(line)) judged.push_back({line, ParseLine(line)});
    if (std::all_of(judged.begin(), judged.end(), [](const JudgedLine& j) { return j.run.running; })) return judged;
    const auto now = ReadMarker(folder);
    if (now && !now->noMarks.empty()) return judged;
    const std::set<std::string> held = now ? std::set<std::string>(now->lines.begin(), now->lines.end())
                                           : std::set<std::string>{};
    std::erase_if(judged, [&](const JudgedLine& j) { return !j.run.running && !held.contains(j.line); });
    return judged;
}

bool SameFolder(const struct stat& a, const std::string& b)
{
    struct stat sb {};
    return ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode) && a.st_dev == sb.st_dev && a.st_ino == sb.st_ino;
}

// The marks of the folders that the runs of one folder's marker wrote into, each read once, and whether
// each such run is settled there.
class OtherMarks {
public:
    explicit OtherMarks(const std::string& folder) : known_(::stat(folder.c_str(), &own_) == 0) {}

    // Whether run, cut off, wrote into another folder whose own mark no longer holds the line it left there.
    bool Settled(const std::string& line, const MarkedRun& run)
    {
        if (run.running || IsBlank(run.target) || !known_ || SameFolder(own_, run.target)) return false;
        const Lines& there = Of(run.target);
        if (!there.readable) return false;
        LineFields l = Split(line);
        // There the run's name lacks the folder, and a BACKUP names the folder it read, which here is this one.
        const std::string into = " into " + run.target;
        if (l.name.ends_with(into)) l.name.resize(l.name.size() - into.size());
        if (l.name == BackupRunName) l.detail.clear();
        if (l.writer) return !there.byWriter.contains({l.name, l.detail, *l.writer});
        return !there.byRun.contains({l.name, l.detail});  // an older line, which names no writer
    }

private:
    // A folder's own runs in its mark (those without a folder of their own), a BACKUP's by whether it read
    // this folder: as empty a detail when it did, and one no line holds when not.
    struct Lines {
        bool readable = false;
        std::set<std::tuple<std::string, std::string, std::string>> byWriter;  // name, detail, writer
        std::set<std::pair<std::string, std::string>> byRun;                   // name, detail
    };

    const Lines& Of(const std::string& target)
    {
        const auto at = seen_.find(target);
        if (at != seen_.end()) return at->second;
        Lines& l = seen_[target];
        struct stat st {};
        if (::stat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return l;
        if (::lstat(JoinPath(target, RestoreMarkerName).c_str(), &st) != 0) {
            l.readable = errno == ENOENT;
            return l;
        }
        const auto m = ReadMarker(target);
        if (m && !m->noMarks.empty()) return l;
        l.readable = true;
        if (!m) return l;
        for (const std::string& line : m->lines) {
            if (Blank(line)) continue;
            LineFields f = Split(line);
            if (!f.target.empty()) continue;
            if (f.name == BackupRunName) f.detail = SameFolder(own_, f.detail) ? "" : "\n" + f.detail;
            if (f.writer) l.byWriter.emplace(f.name, f.detail, *f.writer);
            l.byRun.emplace(std::move(f.name), std::move(f.detail));
        }
        return l;
    }

    struct stat own_ {};
    bool known_ = false;
    std::map<std::string, Lines> seen_;
};

std::string Clean(std::string s)
{
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}

// The one entry of a marker that names no run.
MarkedRun NoRunNamed(const MarkerText& m)
{
    MarkedRun unknown;
    unknown.noMarks = m.noMarks;
    unknown.mustRemove = m.mustRemove;
    return unknown;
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
        // A marker that names no run says one may have been cut off: only a run replacing every file settles it.
        if (kept.size() != lines->size() || (lines->empty() && all)) WriteMarker(folder_, kept);
    } catch (const std::exception&) {
        // A marker left in place only reports the run as cut off at the next start.
    }
}

std::vector<MarkedRun> MarkedRuns(const std::string& folder)
{
    std::vector<MarkedRun> runs;
    const auto m = ReadMarker(folder);
    if (!m) return runs;
    if (!m->noMarks.empty()) return {NoRunNamed(*m)};
    for (JudgedLine& j : JudgedLines(folder, m->lines)) runs.push_back(std::move(j.run));
    return runs;
}

std::vector<MarkedRun> InterruptedRuns(const std::string& folder)
{
    const auto m = ReadMarker(folder);
    std::vector<MarkedRun> runs;
    if (!m) return runs;
    if (!m->noMarks.empty()) return {NoRunNamed(*m)};
    OtherMarks others(folder);
    for (JudgedLine& j : JudgedLines(folder, m->lines))
        if (!j.run.running && !others.Settled(j.line, j.run)) runs.push_back(std::move(j.run));
    return runs;
}

void SettleRunsElsewhere(const std::string& folder) noexcept
{
    try {
        const auto m = ReadMarker(folder);
        if (!m || !m->noMarks.empty()) return;
        OtherMarks others(folder);
        std::vector<std::string> kept;
        for (const std::string& line : m->lines)
            if (Blank(line) || !others.Settled(line, ParseLine(line))) kept.push_back(line);
        if (kept.size() == m->lines.size()) return;
        // Blank lines alone would read as a mark that names no run.
        if (std::all_of(kept.begin(), kept.end(), Blank)) kept.clear();
        WriteMarker(folder, kept);
    } catch (const std::exception&) {
        // Kept where it cannot be rewritten: settled all the same, the start does not name it.
    }
}

std::string RunName(const MarkedRun& run)
{
    if (IsBlank(run.name)) return "a run its line does not name";
    // The older copy named its folder at the end of its name.
    const std::string name = TrimRight(run.name);
    return name.ends_with(" into") ? name + " a folder its line does not name" : run.name;
}

std::string RunTitle(const MarkedRun& run, const std::string& folder)
{
    const bool hasDetail = !IsBlank(run.detail);
    if (run.name == RestoreRunName) return hasDetail ? "RESTORE from " + run.detail : "RESTORE";
    if (run.name == BackupRunName) {
        if (!IsBlank(run.target)) return "BACKUP into " + run.target;
        // A line without a folder of its own is of the marked folder's files: the backup wrote there, and
        // its detail is the folder it read.
        if (run.target.empty()) return (hasDetail ? "BACKUP from " + run.detail : "BACKUP") + " into " + folder;
        return "BACKUP into a folder its line does not name";
    }
    const std::string name = TrimRight(RunName(run));
    return hasDetail ? name + " with " + run.detail : name;
}

std::string StillWritingText(const std::string& folder, const MarkedRun& run)
{
    return "The folder " + folder + " is being written by " + RunName(run) +
           ", still running in another copy of the program (its mark " + JoinPath(folder, RestoreMarkerName) +
           " says so).";
}

std::string RunList(const std::vector<MarkedRun>& runs, const std::string& folder, std::size_t first, std::size_t named)
{
    std::string list;
    std::size_t k = first;
    for (; k < runs.size() && k < first + named; ++k) list += (k == first ? "" : "; ") + RunTitle(runs[k], folder);
    if (k < runs.size()) list += "; and " + std::to_string(runs.size() - k) + " more";
    return list;
}

std::string ProcessText() { return OwnWriterText(); }

void (*MarkLookedAt)(const std::string& marker) = nullptr;
void (*MarkRead)(const std::string& marker) = nullptr;

long long LiveProcessId(const std::string& text)
{
    const auto w = ParseWriter(text);
    return w && Lives(*w) ? w->pid : 0;
}

void RemoveStaleTemporariesOfRuns(const std::string& folder)
{
    RemoveStaleTemporaries(folder);
    for (const MarkedRun& run : MarkedRuns(folder))
        if (!run.running && !run.target.empty()) RemoveStaleTemporaries(run.target);
}

}  // namespace zelk
