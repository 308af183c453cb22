// A folder chosen for RESTORE, holding whatever a copy, an editor or another program left: the check of
// its six files and of its mark, and what the program folder holds afterwards, its own mark included,
// against a plain procedure written here.
//
// The input: a flags byte, then the five member files, ZELK.CFG, the chosen folder's ZELK.RESTORING and
// the program folder's, each part after a form feed (a part not given is a file not there). Flags: 1-6
// (bits 1-4) name a file given blank lines past the 20000 a file may hold, and with 16 set, up to exactly
// 20000, when the input has the seal as well (Check.h); 7 does so to the program folder's mark, or with 64
// set to the chosen folder's; 8 names the files in small letters; 32 puts first in the chosen folder's
// mark the line of a backup cut off there; 128 leaves the chosen folder without its part of a mark. In a mark, \x01 and a letter stand for what a line names that
// an input cannot know: P and S this process's id and start time, Q and T its parent's (a writer still
// working), B the boot id, F the program folder, G the chosen folder.
#include "Check.h"
#include "PlainFiles.h"

#include "db/Backup.h"
#include "store/RunMarker.h"

#include <array>
#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zelk;

namespace {

constexpr std::size_t Limit = 20000;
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
    bool operator==(const Run&) const = default;
};

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

const std::string& Boot()
{
    static const std::string boot = ReadFirstLine("/proc/sys/kernel/random/boot_id");
    return boot;
}

// The 22nd field of /proc/<pid>/stat, counted after the command name in parentheses; 0 when unknown.
unsigned long long StartedOf(long pid)
{
    std::string stat = ReadFirstLine("/proc/" + std::to_string(pid) + "/stat");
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

// Another process, still the one that wrote the line: never this one, whose lines are left over; only
// on this boot; by its start time when the line gives one.
bool StillWorking(const Writer& w)
{
    if (w.pid == ::getpid() || w.pid > INT_MAX) return false;
    if (w.boot.empty() || w.boot != Boot()) return false;
    if (!w.startedZero) return StartedOf(w.pid) == w.started;
    return ::access(("/proc/" + std::to_string(w.pid)).c_str(), F_OK) == 0;
}

Run RunOf(std::string_view line)
{
    const auto fields = fuzz::PlainParts(line, '\t');
    if (fields.size() >= 3)
        if (const auto w = WriterOf(fields[2]))
            return {std::string(fields[0]), std::string(fields[1]), fields.size() > 3 ? std::string(fields[3]) : "",
                    StillWorking(*w)};
    if (fields.size() == 1) return {"RESTORE", std::string(line), "", false};  // a restore from that folder
    const std::size_t tab = line.find('\t');
    Run run{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)), "", false};
    const std::string into = "COPY FILES from the older set into ";  // the older copy into another folder
    if (run.name.starts_with(into)) run.target = run.name.substr(into.size());
    return run;
}

// A mark's lines, none when it is missing or cannot be read (past the line limit); unreadable: it is
// there but cannot be read.
std::vector<std::string> MarkLines(const std::optional<std::string>& mark, bool& unreadable)
{
    unreadable = false;
    if (!mark) return {};
    std::vector<std::string> lines = fuzz::PlainLines(*mark);
    if (lines.size() > Limit) {
        unreadable = true;
        return {};
    }
    return lines;
}

// The runs a mark names: a mark with no line to read says a restore was cut off.
std::vector<Run> RunsOf(const std::optional<std::string>& mark)
{
    bool unreadable = false;
    std::vector<Run> runs;
    for (const std::string& line : MarkLines(mark, unreadable)) runs.push_back(RunOf(line));
    if (mark && runs.empty()) runs.push_back({"RESTORE", "", "", false});
    return runs;
}

// "\x01" and a letter in a mark's part, in place of what it stands for.
std::string Expanded(std::string_view part, const std::string& program, const std::string& source)
{
    static const std::string self = std::to_string(::getpid()), parent = std::to_string(::getppid()),
                             selfStarted = std::to_string(StartedOf(::getpid())),
                             parentStarted = std::to_string(StartedOf(::getppid()));
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\x01' && i + 1 < part.size()) {
            const char c = part[i + 1];
            const std::string* with = c == 'P'   ? &self
                                      : c == 'S' ? &selfStarted
                                      : c == 'Q' ? &parent
                                      : c == 'T' ? &parentStarted
                                      : c == 'B' ? &Boot()
                                      : c == 'F' ? &program
                                      : c == 'G' ? &source
                                                 : nullptr;
            if (with) {
                out += *with;
                ++i;
                continue;
            }
        }
        out += part[i];
    }
    return out;
}

std::vector<Run> Interrupted(std::vector<Run> runs)
{
    std::erase_if(runs, [](const Run& r) { return r.running; });
    return runs;
}

std::vector<Run> Plain(const std::vector<MarkedRun>& runs)
{
    std::vector<Run> out;
    for (const MarkedRun& r : runs) out.push_back({r.name, r.detail, r.target, r.running});
    return out;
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
        if (static_cast<std::size_t>(k - 1) < parts.size() && !(k == 7 && unmarked))
            m = Expanded(parts[k - 1], program, source);
        if (k == 7 && marked) m = "BACKUP\t" + program + "\r\n" + m.value_or("");
        if (pastLimit == 7 && chosenMarkLong == (k == 7))
            m = atLimit ? fuzz::PlainAtLimit(m.value_or("")) : fuzz::PlainPastLimit(m.value_or(""));
    }
    const std::string mark = source + "/ZELK.RESTORING", programMark = program + "/ZELK.RESTORING";
    for (const auto& [path, m] : {std::pair{mark, marks[0]}, std::pair{programMark, marks[1]}}) {
        if (m) fuzz::WritePlain(path, *m);
        else fuzz::PlainRemove(path);
    }
    const std::vector<Run> chosenRuns = RunsOf(marks[0]), programRuns = RunsOf(marks[1]);
    // What the start reports, before and after a refused restore.
    FUZZ_REQUIRE(Plain(MarkedRuns(source)) == chosenRuns);
    FUZZ_REQUIRE(Plain(InterruptedRuns(program)) == Interrupted(programRuns));
    std::optional<std::string> cutRestore;
    for (const Run& r : Interrupted(programRuns))
        if (!cutRestore && r.name == "RESTORE") cutRestore = r.detail;
    FUZZ_REQUIRE(InterruptedRestore(program) == cutRestore);

    // A chosen folder with a run over its own files in its mark (7), before any file: a backup cut off,
    // or any run cut off or still working; then the first file, in order, that is missing or too long,
    // or holding a line no member file holds; then a configuration short of thirteen. Why, as the message
    // says it.
    const Run* blocking = nullptr;
    for (const Run& r : chosenRuns)
        if (!blocking && r.target.empty()) blocking = &r;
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
        bool unreadable = false;
        std::vector<std::string> kept = MarkLines(marks[1], unreadable);
        if (kept.size() + 1 > Limit) kept.clear();
        std::erase_if(kept, [](const std::string& line) {
            const Run r = RunOf(line);
            return !r.running && r.target.empty();
        });
        const auto now = fuzz::PlainRead(programMark);
        if (kept.empty()) FUZZ_REQUIRE(!now);
        else FUZZ_REQUIRE(now == fuzz::PlainCrLf(kept));
        std::vector<Run> left;
        for (const std::string& line : kept) left.push_back(RunOf(line));
        FUZZ_REQUIRE(Plain(InterruptedRuns(program)) == Interrupted(left));
    }
    if (refused) {
        // The message names why and the file that stopped it, under the name it has in the chosen folder.
        const std::string tail = "\n\nNothing was restored: the program folder's files are as they were.";
        if (refused == 7) {
            const std::string says = " (its mark " + mark + " says so)";
            std::string text;
            if (blocking->name == "BACKUP" && blocking->running)
                text = "A BACKUP into " + source + " is still running in another copy of the program" + says +
                       ". Restore from it once that backup has finished.";
            else if (blocking->name == "BACKUP")
                text = "The backup in " + source + " was cut off: BACKUP was interrupted there before it had "
                       "replaced every file, so the folder may hold some new files and some older ones" + says +
                       ". The backup must be made again: run BACKUP into that folder, then restore from it.";
            else if (blocking->running)
                text = "The folder " + source + " is being written by " + blocking->name +
                       ", still running in another copy of the program" + says + ". Restore once it has finished.";
            else
                text = "The folder " + source + " holds files of a run that was cut off (" + blocking->name +
                       "), so they may be a mix of older and newer ones" + says + ". Choose the folder that BACKUP wrote.";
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
    return 0;
}
