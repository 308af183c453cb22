// A folder chosen for RESTORE, holding whatever a copy, an editor or another program left: the check of
// its six files and of its mark, and what the program folder holds afterwards, its own mark included,
// against a plain procedure written here.
//
// The input: a flags byte, then the five member files, ZELK.CFG, the chosen folder's ZELK.RESTORING and
// the program folder's, each part after a form feed (a part not given is a file not there). Flags: 1-6
// (bits 1-4) name a file given blank lines past the 20000 a file may hold, and with 16 set, up to exactly
// 20000, when the input has the seal as well (Check.h); 7 does so to the program folder's mark, or with 64
// set to the chosen folder's; 8 names the files in small letters; 32 puts first in the chosen folder's
// mark the line of a backup cut off there; 128 leaves the chosen folder without its part of a mark. In a
// mark, \x01 and a letter stand for what a line names that an input cannot know: P and S this process's id
// and start time, Q and T its parent's (a writer still working), D a process gone, B the boot id, F the
// program folder, G the chosen folder; Y makes the long form of that mark count bytes, not lines: it ends
// in blanks up to the 8040000 bytes a mark may hold (16 set), or one past them (Y is nothing elsewhere).
// H and N, in a mark's or the lock's part, stand for nothing and set the /proc the run sees: H one that
// shows this process and the boot id only (as a /proc mounted with hidepid hides another user's processes:
// the parent is then unseen while it runs), N none at all, neither a process nor the boot id.
// A ninth part is the text of the chosen folder's ZELK.COPY.LOCK, held by another open file while a
// RESTORE tries it, in the same codes; there \x01Y pads its line with blanks to end at byte 255, the last
// the lock's reader reads, and \x01Z to end one past it.
#include "Check.h"
#include "PlainFiles.h"

#include "db/Backup.h"
#include "store/ProcessStat.h"
#include "store/RunMarker.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <climits>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zelk;

namespace {

constexpr std::size_t Limit = 20000;
constexpr std::size_t MarkBytes = 20000 * 402;
const std::string Old = "AS IT WAS\r\n";

std::string NameOf(int k) { return k <= 5 ? fuzz::PlainMemberName(k) : "ZELK.CFG"; }

std::string Small(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A configuration value: the line trimmed of blanks, or what follows a leading double quote up to the
// next one; the name and the address (3 and 4) whole.
std::string Value(int n, const std::string& line)
{
    if (n == 3 || n == 4) return line;
    const std::string v = fuzz::PlainTrim(line);
    if (v.empty() || v[0] != '"') return v;
    const std::size_t close = v.find('"', 1);
    return close == std::string::npos ? v.substr(1) : v.substr(1, close - 1);
}


// What a mark's line says, by the layouts the program has written: name, what it read, who writes it and
// the folder whose files it replaces; and whether that writer still works.
struct Run {
    std::string name, detail, target;
    bool running = false;
    std::string noMarks;      // a mark that names no run: why; its one entry
    bool mustRemove = false;  // never here: every mark of this target is a file it may read
    bool operator==(const Run&) const = default;
};

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The /proc this input's run sees: the real one, or a folder laid out like it.
std::string View = "/proc";

const std::string& RealBoot()
{
    static const std::string boot = ReadFirstLine("/proc/sys/kernel/random/boot_id");
    return boot;
}

// Empty where the run sees no boot id. Read once for each view: none of them changes it.
const std::string& Boot()
{
    static std::map<std::string, std::string> read;
    auto it = read.find(View);
    if (it == read.end()) it = read.emplace(View, ReadFirstLine(View + "/sys/kernel/random/boot_id")).first;
    return it->second;
}

// The 22nd field of <proc>/<pid>/stat, counted after the command name in parentheses; 0 when unknown.
unsigned long long StartedOf(long pid, const std::string& proc = View)
{
    std::string stat = ReadFirstLine(proc + "/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    for (int k = 3; k <= 22; ++k)
        if (!(rest >> field)) return 0;
    return std::stoull(field);
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "process <id> started <ticks> boot <id>", as the C library's scanning takes it: blanks where the
// words are apart may be none or many, a number may carry a sign; an id too large reads as the largest.
// A field holding a NUL byte is none the program wrote.
struct Writer {
    long pid = 0;
    bool startedZero = true;
    unsigned long long started = 0;
    std::string boot;
};
std::optional<Writer> WriterOf(std::string_view s)
{
    std::size_t at = 0;
    const auto skip = [&] {
        while (at < s.size() && Space(s[at])) ++at;
    };
    const auto word = [&](std::string_view w) {
        if (s.substr(at, w.size()) != w) return false;
        at += w.size();
        return true;
    };
    // The digits after blanks and a sign; none when there are none.
    const auto number = [&](bool& negative) -> std::optional<std::string> {
        skip();
        negative = false;
        if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
        const std::size_t from = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        if (at == from) return std::nullopt;
        return std::string(s.substr(from, at - from));
    };
    if (s.find('\0') != std::string_view::npos) return std::nullopt;
    Writer w;
    bool negative = false;
    if (!word("process")) return std::nullopt;
    skip();
    const auto pid = number(negative);
    if (!pid) return std::nullopt;
    skip();
    if (!word("started")) return std::nullopt;
    skip();
    bool startedNegative = false;
    const auto started = number(startedNegative);
    if (!started) return std::nullopt;
    skip();
    if (!word("boot")) return std::nullopt;
    skip();
    if (negative || pid->find_first_not_of('0') == std::string::npos) return std::nullopt;
    const std::string digits = pid->substr(pid->find_first_not_of('0'));
    w.pid = digits.size() > 18 ? LONG_MAX : std::stol(digits);
    w.startedZero = started->find_first_not_of('0') == std::string::npos;
    if (!w.startedZero) {
        const std::string d = started->substr(started->find_first_not_of('0'));
        w.started = d.size() > 19 ? ULLONG_MAX : std::stoull(d);
        if (startedNegative) w.started = 0 - w.started;
    }
    const std::size_t from = at;
    while (at < s.size() && !Space(s[at]) && at - from < 63) ++at;
    w.boot = std::string(s.substr(from, at - from));
    return w;
}

// The process that wrote the line, this one too, still running: only on this boot; only by its id and
// start time. One that /proc does not show (another user's, hidden) counts while any process has its id.
bool Alive(const Writer& w)
{
    if (w.pid > INT_MAX) return false;
    if (w.boot.empty() || w.startedZero) return false;
    if (!Boot().empty() && w.boot != Boot()) return false;
    if (ReadFirstLine(View + "/" + std::to_string(w.pid) + "/stat").empty())
        return w.pid > 0 && (::kill(static_cast<pid_t>(w.pid), 0) == 0 || errno == EPERM);
    return StartedOf(w.pid) == w.started;
}

// Another process, still the one that wrote the line: never this one, whose lines are left over.
bool StillWorking(const Writer& w) { return w.pid != ::getpid() && Alive(w); }

// The process a held lock file names while it runs, as the refusal names it; 0 for none. Only the
// first 255 bytes are read, and the text ends at a NUL byte there, as a C string does.
constexpr std::size_t LockRead = 255;
long HolderOf(std::string_view text)
{
    text = text.substr(0, LockRead);
    text = text.substr(0, text.find('\0'));
    const auto w = WriterOf(text);
    return w && Alive(*w) ? w->pid : 0;
}

// A line of three fields or more is of the writer's layout, whatever its third holds; of one field, a
// restore from that folder; of two, a name and what it read.
Run RunOf(std::string_view line)
{
    const auto fields = fuzz::PlainParts(line, '\t');
    Run run;
    if (fields.size() == 1) {
        run.name = "RESTORE";
        run.detail = line;
        return run;
    }
    run.name = fields[0];
    run.detail = fields[1];
    if (fields.size() >= 3) {
        const auto w = WriterOf(fields[2]);
        if (fields.size() > 3) run.target = std::string(fields[3]);
        run.running = w && StillWorking(*w);
        return run;
    }
    const std::string into = "COPY FILES from the older set into ";  // the older copy into another folder
    if (run.name.starts_with(into)) run.target = run.name.substr(into.size());
    return run;
}

bool BlankLine(std::string_view line)
{
    for (char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// A mark's lines, or why it names no run (and then none): past its bytes, past its lines, a control
// character other than a tab (the line ends apart), no line, or blank ones only, in that order.
struct Mark {
    std::vector<std::string> lines;
    std::string noMarks;
};
Mark MarkOf(const std::optional<std::string>& text)
{
    Mark m;
    if (!text) return m;
    if (text->size() > MarkBytes) {
        m.noMarks = "it holds more than " + std::to_string(MarkBytes) + " bytes";
        return m;
    }
    m.lines = fuzz::PlainLines(*text);
    bool controls = false;
    for (char c : *text) controls |= static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    bool blank = true;
    for (const std::string& line : m.lines) blank &= BlankLine(line);
    if (m.lines.size() > Limit) m.noMarks = "it holds more than 20000 lines";
    else if (controls) m.noMarks = "it holds NUL bytes or other control characters, which no mark holds";
    else if (m.lines.empty()) m.noMarks = "it is empty";
    else if (blank) m.noMarks = "it holds only blank lines";
    if (!m.noMarks.empty()) m.lines.clear();
    return m;
}

// The runs a mark names, blank lines naming none; a mark that names no run is one entry saying why.
std::vector<Run> RunsOf(const std::optional<std::string>& mark)
{
    std::vector<Run> runs;
    const Mark m = MarkOf(mark);
    if (!m.noMarks.empty()) {
        Run unknown;
        unknown.noMarks = m.noMarks;
        runs.push_back(unknown);
    }
    for (const std::string& line : m.lines)
        if (!BlankLine(line)) runs.push_back(RunOf(line));
    return runs;
}

bool OnlySpaces(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string WithoutEndBlanks(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A run's name as a message says it; the older copy's name, which ended in the folder it wrote into,
// may end before it.
std::string RunNameOf(const Run& r)
{
    if (OnlySpaces(r.name)) return "a run its line does not name";
    const std::string name = WithoutEndBlanks(r.name);
    return name.ends_with(" into") ? name + " a folder its line does not name" : r.name;
}

// A run of the chosen folder's mark as a refusal lists it: only those without a folder of their own come
// to one, runs that wrote into the chosen folder itself.
std::string TitleOf(const Run& r, const std::string& chosen)
{
    const bool hasDetail = !OnlySpaces(r.detail);
    if (r.name == "RESTORE") return hasDetail ? "RESTORE from " + r.detail : "RESTORE";
    if (r.name == "BACKUP") return (hasDetail ? "BACKUP from " + r.detail : std::string("BACKUP")) + " into " + chosen;
    const std::string name = WithoutEndBlanks(RunNameOf(r));
    return hasDetail ? name + " with " + r.detail : name;
}

// The runs after the first: two by their titles, then how many more.
std::string OthersOf(const std::vector<const Run*>& runs, const std::string& chosen)
{
    std::string list;
    for (std::size_t k = 1; k < runs.size() && k <= 2; ++k) list += (k == 1 ? "" : "; ") + TitleOf(*runs[k], chosen);
    if (runs.size() > 3) list += "; and " + std::to_string(runs.size() - 3) + " more";
    return list;
}

// "\x01" and a letter in a mark's part, in place of what it stands for.
std::string Expanded(std::string_view part, const std::string& program, const std::string& source, bool& byBytes)
{
    static const std::string self = std::to_string(::getpid()), parent = std::to_string(::getppid()),
                             selfStarted = std::to_string(StartedOf(::getpid(), "/proc")),
                             parentStarted = std::to_string(StartedOf(::getppid(), "/proc")), gone = [] {
                                 const pid_t child = ::fork();
                                 if (child == 0) ::_exit(0);
                                 ::waitpid(child, nullptr, 0);
                                 return std::to_string(child);
                             }();
    std::string out;
    byBytes = false;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\x01' && i + 1 < part.size()) {
            const char c = part[i + 1];
            const std::string* with = c == 'P'   ? &self
                                      : c == 'S' ? &selfStarted
                                      : c == 'Q' ? &parent
                                      : c == 'T' ? &parentStarted
                                      : c == 'D' ? &gone
                                      : c == 'B' ? &RealBoot()
                                      : c == 'F' ? &program
                                      : c == 'G' ? &source
                                                 : nullptr;
            if (with || c == 'Y' || c == 'H' || c == 'N') {
                if (with) out += *with;
                else if (c == 'Y') byBytes = true;
                ++i;
                continue;
            }
        }
        out += part[i];
    }
    return out;
}

// The lock file's text from its part: the codes as in a mark, and at the first \x01Y (or \x01Z) blanks
// enough that the line it is in ends at byte 255 (256), its last byte the last read (the first not).
std::string LockText(std::string_view part, const std::string& program, const std::string& source)
{
    bool byBytes = false;
    std::size_t pad = part.find("\x01Y");
    const std::size_t cut = part.find("\x01Z");
    const bool past = cut < pad;
    pad = std::min(pad, cut);
    if (pad == std::string_view::npos) return Expanded(part, program, source, byBytes);
    const std::string before = Expanded(part.substr(0, pad), program, source, byBytes),
                      after = Expanded(part.substr(pad + 2), program, source, byBytes);
    const std::size_t lineStart = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
    const std::size_t line = before.size() - lineStart + std::min(after.find('\n'), after.size());
    const std::size_t end = LockRead + (past ? 1 : 0);
    return before + std::string(line < end ? end - line : 0, ' ') + after;
}

// Whether a and b are one folder: its device and its node.
bool SameDir(const std::string& a, const std::string& b)
{
    struct stat x {}, y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && S_ISDIR(x.st_mode) && S_ISDIR(y.st_mode) &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The runs over a folder's own files that its mark names, each with its writer's text where its line has
// one; readable: the folder is one, and its mark is not there, or is a file (or a link to one) read whole
// that names runs.
struct OwnRuns {
    bool readable = false;
    std::vector<std::pair<Run, std::optional<std::string>>> runs;
    std::vector<bool> readProgram;  // of each run: what it read is the program folder
};
OwnRuns OwnRunsOf(const std::string& folder, const std::string& program)
{
    OwnRuns o;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return o;
    const std::string path = folder + "/ZELK.RESTORING";
    if (::lstat(path.c_str(), &st) != 0) {
        o.readable = errno == ENOENT;
        return o;
    }
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return o;
    if (!S_ISREG(st.st_mode)) return o;
    const auto text = fuzz::PlainRead(path);
    if (!text) return o;
    const Mark m = MarkOf(text);
    if (!m.noMarks.empty()) return o;
    o.readable = true;
    for (const std::string& line : m.lines) {
        if (BlankLine(line)) continue;
        Run r = RunOf(line);
        const auto fields = fuzz::PlainParts(line, '\t');
        std::optional<std::string> writer;
        if (fields.size() >= 3) writer = std::string(fields[2]);
        if (!r.target.empty()) continue;
        o.readProgram.push_back(SameDir(r.detail, program));
        o.runs.emplace_back(std::move(r), std::move(writer));
    }
    return o;
}

// A run cut off that wrote into another folder is settled once the mark there no longer holds the line it
// left: the same name less " into <that folder>", the same detail (a BACKUP's there names this folder,
// which its line here leaves out) and the same writer's text, where the line here has one. A folder not
// read keeps the run.
bool Settled(const std::string& line, const Run& r, const std::string& program, std::map<std::string, OwnRuns>& seen)
{
    if (r.running || OnlySpaces(r.target) || SameDir(r.target, program)) return false;
    if (!seen.contains(r.target)) seen.emplace(r.target, OwnRunsOf(r.target, program));
    const OwnRuns& there = seen.at(r.target);
    if (!there.readable) return false;
    std::string name = r.name;
    if (name.ends_with(" into " + r.target)) name.resize(name.size() - r.target.size() - 6);
    const auto fields = fuzz::PlainParts(line, '\t');
    for (std::size_t k = 0; k < there.runs.size(); ++k) {
        const auto& [s, writer] = there.runs[k];
        if (s.name != name) continue;
        if (name == "BACKUP" ? !there.readProgram[k] : s.detail != r.detail) continue;
        if (fields.size() >= 3 && writer != fields[2]) continue;
        return false;
    }
    return true;
}

// The runs the start reports as cut off: a mark that names no run as such; of the others, those whose
// writer is gone, less the settled runs into another folder.
std::vector<Run> Interrupted(const Mark& m, const std::string& program)
{
    std::vector<Run> runs;
    if (!m.noMarks.empty()) {
        Run unknown;
        unknown.noMarks = m.noMarks;
        runs.push_back(unknown);
        return runs;
    }
    std::map<std::string, OwnRuns> seen;
    for (const std::string& line : m.lines) {
        if (BlankLine(line)) continue;
        Run r = RunOf(line);
        if (!r.running && !Settled(line, r, program, seen)) runs.push_back(std::move(r));
    }
    return runs;
}

std::vector<Run> Plain(const std::vector<MarkedRun>& runs)
{
    std::vector<Run> out;
    for (const MarkedRun& r : runs) out.push_back({r.name, r.detail, r.target, r.running, r.noMarks, r.mustRemove});
    return out;
}

// The folders laid out like /proc that \x01H and \x01N stand for.
const std::string& HidingView()
{
    static const std::string root = [] {
        const std::string self = std::to_string(::getpid());
        const std::string r = fuzz::ScratchSubfolder("restore_folder/proc-hiding");
        fuzz::ScratchSubfolder("restore_folder/proc-hiding/" + self);
        fuzz::ScratchSubfolder("restore_folder/proc-hiding/sys/kernel/random");
        fuzz::WritePlain(r + "/" + self + "/stat", ReadFirstLine("/proc/" + self + "/stat") + "\n");
        fuzz::WritePlain(r + "/sys/kernel/random/boot_id", RealBoot() + "\n");
        return r;
    }();
    return root;
}
const std::string& NoView()
{
    static const std::string root = fuzz::ScratchSubfolder("restore_folder/proc-none");
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool longForm = (data[0] & 7) >= 1 && fuzz::Sealed(input);
    if (longForm) input.remove_suffix(1);
    const int pastLimit = longForm ? data[0] & 7 : 0;
    const bool small = data[0] & 8, atLimit = data[0] & 16, marked = data[0] & 32, chosenMarkLong = data[0] & 64,
               unmarked = data[0] & 128;
    const auto parts = fuzz::PlainParts(input.substr(1), '\f');

    bool hiding = false, none = false;
    for (std::size_t k = 6; k < parts.size() && k < 9; ++k) {
        hiding = hiding || parts[k].find("\x01H") != std::string_view::npos;
        none = none || parts[k].find("\x01N") != std::string_view::npos;
    }
    // For this input only: the next one sees the real /proc unless it says otherwise.
    struct ProcSeen {
        explicit ProcSeen(const std::string& root)
        {
            View = root;
            ProcFolder = root.c_str();
        }
        ~ProcSeen()
        {
            View = "/proc";
            ProcFolder = "/proc";
        }
    } const procSeen(none ? NoView() : hiding ? HidingView() : View);

    static const std::string program = fuzz::ScratchSubfolder("restore_folder/program"),
                             source = fuzz::ScratchSubfolder("restore_folder/backup");

    // Only a restore that went through changed the program folder: the others need not be set again.
    static bool restored = true;
    std::array<std::optional<std::string>, 7> given;  // 1-6
    for (int k = 1; k <= 6; ++k) {
        if (restored) fuzz::WritePlain(program + "/" + NameOf(k), Old);
        fuzz::PlainRemove(source + "/" + (small ? NameOf(k) : Small(NameOf(k))));
        if (static_cast<std::size_t>(k - 1) >= parts.size()) {
            fuzz::PlainRemove(source + "/" + (small ? Small(NameOf(k)) : NameOf(k)));
            continue;
        }
        given[k] = k != pastLimit ? std::string(parts[k - 1])
                   : atLimit   ? fuzz::PlainAtLimit(parts[k - 1])
                               : fuzz::PlainPastLimit(parts[k - 1]);
        fuzz::WritePlain(source + "/" + (small ? Small(NameOf(k)) : NameOf(k)), *given[k]);
    }

    // The two marks: 7 the chosen folder's, 8 the program folder's.
    std::array<std::optional<std::string>, 2> marks;
    for (int k = 7; k <= 8; ++k) {
        std::optional<std::string>& m = marks[static_cast<std::size_t>(k - 7)];
        bool byBytes = false;
        if (static_cast<std::size_t>(k - 1) < parts.size() && !(k == 7 && unmarked))
            m = Expanded(parts[k - 1], program, source, byBytes);
        if (k == 7 && marked) m = "BACKUP\t" + program + "\r\n" + m.value_or("");
        if (pastLimit == 7 && chosenMarkLong == (k == 7)) {
            std::string text = m.value_or("");
            if (byBytes) text.resize(std::max(text.size(), MarkBytes + (atLimit ? 0 : 1)), ' ');
            m = byBytes ? text : atLimit ? fuzz::PlainAtLimit(text) : fuzz::PlainPastLimit(text);
        }
    }
    const std::string mark = source + "/ZELK.RESTORING", programMark = program + "/ZELK.RESTORING";
    for (const auto& [path, m] : {std::pair{mark, marks[0]}, std::pair{programMark, marks[1]}}) {
        if (m) fuzz::WritePlain(path, *m);
        else fuzz::PlainRemove(path);
    }
    const std::vector<Run> chosenRuns = RunsOf(marks[0]);
    const std::vector<Run> cutOff = Interrupted(MarkOf(marks[1]), program);
    // What the start reports, before and after a refused restore.
    FUZZ_REQUIRE(Plain(MarkedRuns(source)) == chosenRuns);
    FUZZ_REQUIRE(Plain(InterruptedRuns(program)) == cutOff);
    std::optional<std::string> cutRestore;
    for (const Run& r : cutOff)
        if (!cutRestore && r.name == "RESTORE") cutRestore = r.detail;
    FUZZ_REQUIRE(InterruptedRestore(program) == cutRestore);

    // A chosen folder with a run over its own files in its mark (7), before any file: a backup cut off,
    // or any run cut off or still working; then the first file, in order, that is missing or too long,
    // or holding a line no member file holds; then a configuration short of thirteen. Why, as the message
    // says it.
    std::vector<const Run*> blockingRuns;
    for (const Run& r : chosenRuns)
        if (r.target.empty()) blockingRuns.push_back(&r);
    const Run* blocking = blockingRuns.empty() ? nullptr : blockingRuns.front();
    int refused = blocking ? 7 : 0;
    std::string why, notMember;  // notMember: the line no member file holds, as the message says it
    std::array<std::vector<std::string>, 7> lines;
    for (int k = 1; k <= 6 && !refused; ++k) {
        if (!given[k]) {
            refused = k;
            why = "File not found: ";
            break;
        }
        lines[k] = fuzz::PlainLines(*given[k]);
        if (lines[k].size() > Limit) {
            refused = k;
            why = "File holds more than 20000 lines: ";
        } else if (k <= 5 && !(notMember = fuzz::PlainNotMemberLine(lines[k])).empty()) {
            refused = k;
        }
    }
    if (!refused && lines[6].size() < 13) {
        refused = 6;
        why = "Input past end of file: ";
    }

    // A lock file (9) held by another run: RESTORE is refused before it reads anything, naming the
    // holder's process only while its line names one running.
    const std::string tail = "\n\nNothing was restored: the program folder's files are as they were.";
    const std::string lockFile = source + "/ZELK.COPY.LOCK";
    if (parts.size() > 8) {
        const std::string text = LockText(parts[8], program, source);
        fuzz::WritePlain(lockFile, text);
        const int held = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        FUZZ_REQUIRE(held >= 0);
        FUZZ_REQUIRE(::flock(held, LOCK_EX | LOCK_NB) == 0);
        const CopyOutcome busy = RestoreData(source, program);
        ::close(held);
        const long holder = HolderOf(text);
        FUZZ_REQUIRE(!busy.ok);
        FUZZ_REQUIRE(busy.message ==
                     "The folder " + source + " is in use by another BACKUP, RESTORE or COPY FILES" +
                         (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
                         ", which writes or reads its files: two at once would mix them. Run this one again once "
                         "that has finished." + tail);
        FUZZ_REQUIRE(fuzz::PlainRead(lockFile) == text);
        for (int k = 1; k <= 6; ++k) FUZZ_REQUIRE(fuzz::PlainRead(program + "/" + NameOf(k)) == Old);
        FUZZ_REQUIRE(fuzz::PlainRead(mark) == marks[0]);
        FUZZ_REQUIRE(fuzz::PlainRead(programMark) == marks[1]);
    }
    fuzz::PlainRemove(lockFile);

    const CopyOutcome out = RestoreData(source, program);
    restored = out.ok;
    FUZZ_REQUIRE(out.ok == (refused == 0));
    for (int k = 1; k <= 6; ++k) {
        const auto now = fuzz::PlainRead(program + "/" + NameOf(k));
        FUZZ_REQUIRE(now.has_value());
        if (refused) {
            FUZZ_REQUIRE(*now == Old);
            continue;
        }
        if (k <= 5) {
            FUZZ_REQUIRE(*now == fuzz::PlainCrLf(lines[k]));
        } else {
            std::vector<std::string> values;
            for (int n = 1; n <= 13; ++n) values.push_back(Value(n, lines[6][static_cast<std::size_t>(n - 1)]));
            FUZZ_REQUIRE(*now == fuzz::PlainCrLf(values));
            const ConfigValues& c = out.config;
            const std::vector<std::string> handed{c.MyCall,          c.MyNumber,    c.MyName,        c.MyAddress,
                                                  c.MyValdorianDate, c.MyDessaneDate, c.RigName,     c.ComPort,
                                                  c.MyJoinDate,      c.IcomAddress, c.BaudRate,      c.MyDessaneX8Date,
                                                  c.MyHalvernDate};
            FUZZ_REQUIRE(handed == values);
        }
    }
    // The chosen folder's mark as it was; the program folder's too after a refusal. A finished restore
    // keeps only the lines of runs still working and of runs over another folder's files; a mark it
    // could not read, or not read again with its own line added, it takes away whole.
    FUZZ_REQUIRE(fuzz::PlainRead(mark) == marks[0]);
    if (refused) {
        FUZZ_REQUIRE(fuzz::PlainRead(programMark) == marks[1]);
    } else {
        // With the restore's own line added, a mark past its lines or bytes is read again as naming no run.
        std::vector<std::string> kept = MarkOf(marks[1]).lines;
        const std::string own = "RESTORE\t" + source + "\tprocess " + std::to_string(::getpid()) + " started " +
                                std::to_string(StartedOf(::getpid())) + " boot " + Boot() + "\r\n";
        if (kept.size() + 1 > Limit || fuzz::PlainCrLf(kept).size() + own.size() > MarkBytes) kept.clear();
        std::erase_if(kept, [](const std::string& line) {
            const Run r = RunOf(line);
            return !r.running && r.target.empty();
        });
        const auto now = fuzz::PlainRead(programMark);
        if (kept.empty()) FUZZ_REQUIRE(!now);
        else FUZZ_REQUIRE(now == fuzz::PlainCrLf(kept));
        FUZZ_REQUIRE(Plain(InterruptedRuns(program)) == Interrupted(Mark{kept, {}}, program));
    }
    if (refused) {
        // The message names why and the file that stopped it, under the name it has in the chosen folder.
        if (refused == 7) {
            const std::string says = " (its mark " + mark + " says so)";
            const std::string others =
                blockingRuns.size() > 1 ? " The mark also names " + OthersOf(blockingRuns, source) + "." : "";
            const std::string name = RunNameOf(*blocking);
            std::string text;
            if (!blocking->noMarks.empty())
                text = "The mark " + mark + " holds no marks: " + blocking->noMarks +
                       ". A run may have been cut off in " + source + ", and the mark does not say which, so the "
                       "folder may hold a mix of older and newer files. Run BACKUP into that folder again, then "
                       "restore from it.";
            else if (blocking->name == "BACKUP" && blocking->running)
                text = "A BACKUP into " + source + " is still running in another copy of the program" + says +
                       ". Restore from it once that backup has finished.";
            else if (blocking->name == "BACKUP")
                text = "The backup in " + source + " was cut off: BACKUP was interrupted there before it had "
                       "replaced every file, so the folder may hold some new files and some older ones" + says +
                       ". The backup must be made again: run BACKUP into that folder, then restore from it.";
            else if (blocking->running)
                text = "The folder " + source + " is being written by " + name +
                       ", still running in another copy of the program" + says + ". Restore once it has finished.";
            else
                text = "The folder " + source + " holds files of a run that was cut off (" + name +
                       "), so they may be a mix of older and newer ones" + says +
                       ". Choose the folder that BACKUP wrote.";
            if (blocking->noMarks.empty()) text += others;
            FUZZ_REQUIRE(out.message == text + tail);
        } else {
            const std::string name = given[refused] && small ? Small(NameOf(refused)) : NameOf(refused);
            const std::string detail = why == "Input past end of file: "
                                           ? " (it holds fewer than thirteen configuration values; choose a folder "
                                             "that BACKUP wrote, which holds all thirteen)"
                                           : "";
            if (!notMember.empty()) FUZZ_REQUIRE(out.message == source + "/" + name + ": " + notMember + tail);
            else FUZZ_REQUIRE(out.message == why + source + "/" + name + detail + tail);
        }
    } else {
        FUZZ_REQUIRE(out.message.empty());
    }

    // The start takes the lines of settled runs out of the program folder's mark, and blank lines with the
    // last run: a mark that names no run, or no settled one, stays as it is. It reports the same runs.
    const auto before = fuzz::PlainRead(programMark);
    const Mark was = MarkOf(before);
    std::vector<std::string> left;
    std::map<std::string, OwnRuns> seen;
    for (const std::string& line : was.lines)
        if (BlankLine(line) || !Settled(line, RunOf(line), program, seen)) left.push_back(line);
    SettleRunsElsewhere(program);
    const auto after = fuzz::PlainRead(programMark);
    if (!was.noMarks.empty() || left.size() == was.lines.size()) FUZZ_REQUIRE(after == before);
    else if (std::all_of(left.begin(), left.end(), BlankLine)) FUZZ_REQUIRE(!after);
    else FUZZ_REQUIRE(after == fuzz::PlainCrLf(left));
    FUZZ_REQUIRE(Plain(InterruptedRuns(program)) == Interrupted(MarkOf(after), program));
    return 0;
}
