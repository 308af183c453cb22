// A folder chosen for RESTORE, holding whatever a copy, an editor or another program left: the check of
// its six files, and what the program folder holds afterwards, against a plain procedure written here.
//
// The input: a flags byte, then the five member files and ZELK.CFG, each part after a form feed (a
// part not given is a file not there). Flags: 1-6 (bits 1-4) name a file given blank lines past the
// 20000 a file may hold, and with 16 set, up to exactly 20000, when the input has the seal as well
// (Check.h); 8 names the files in small letters; 32 leaves in the folder the mark of a backup cut off
// there.
#include "Check.h"
#include "PlainFiles.h"

#include "db/Backup.h"
#include "store/RunMarker.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool longForm = (data[0] & 7) >= 1 && (data[0] & 7) <= 6 && fuzz::Sealed(input);
    if (longForm) input.remove_suffix(1);
    const int pastLimit = longForm ? data[0] & 7 : 0;
    const bool small = data[0] & 8, atLimit = data[0] & 16, marked = data[0] & 32;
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

    const std::string mark = source + "/ZELK.RESTORING";
    if (marked) fuzz::WritePlain(mark, "BACKUP\t" + program + "\r\n");
    else fuzz::PlainRemove(mark);

    // A folder a backup was cut off in (7), before any file; then the first file, in order, that is
    // missing or too long, or holding a line no member file holds; then a configuration short of thirteen. Why, as the message says it.
    int refused = marked ? 7 : 0;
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
    FUZZ_REQUIRE(!fuzz::PlainRead(program + "/" + RestoreMarkerName));
    if (refused) {
        // The message names why and the file that stopped it, under the name it has in the chosen folder.
        const std::string tail = "\n\nNothing was restored: the program folder's files are as they were.";
        if (refused == 7) {
            FUZZ_REQUIRE(out.message ==
                         "The backup in " + source + " was cut off: BACKUP was interrupted there before it had "
                         "replaced every file, so the folder may hold some new files and some older ones (its mark " +
                         mark + " says so). The backup must be made again: run BACKUP into that folder, then "
                         "restore from it." + tail);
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
