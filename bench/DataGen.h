#pragma once
// A full-size, realistic data set for the benchmarks.
#include <string>
#include <vector>

namespace zelk::bench {

// Five member files of `perFile` lines each (callsigns by file letter, a few of them portable, numbers
// with award letters, some blank and some repeated numbers, worked bands, join dates), written into folder.
void WriteMemberFiles(const std::string& folder, int perFile = 20000, unsigned seed = 1);
std::vector<std::string> MemberLines(int fileNo, int count, unsigned seed);

// A Cabrillo log ("log.cbr", call at column 56) and an ADIF log ("log.adi") of `contacts` contacts each,
// mostly CW contacts with members of the generated member files, with other modes and bands, the own
// call "K1OWN", dates before 2007-03-01 and repeated members mixed in.
void WriteLogs(const std::string& folder, int contacts = 100000, int perFile = 20000, unsigned seed = 1);

// A times-two low-power log of `contacts` contacts (at most 999), each call once on a random band, with
// its blank line and total line, as the page writes it.
std::vector<std::string> QrpLogLines(int contacts, unsigned seed = 1);

// A country table of `entries` entries in the layout of country.dat ("K-W-N-A-<United States>"): one to
// five prefix tokens of one to three characters, most beginning as the generated callsigns do.
std::vector<std::string> CountryTableItems(int entries = 500, unsigned seed = 1);
// A prefix table as a real country.dat is one: every two-character start the generated callsigns can have
// (Canadian ones included) belongs to exactly one entry of one or two tokens, and a few entries hold a
// longer token ("KH6") inside a neighbour's start, so a call matches its own entry and now and then a second.
std::vector<std::string> PrefixTableItems(unsigned seed = 1);
// The club's roster lists for the members of the generated member files: every member, `newPerFile`
// members not yet in each file, some lines twice, header lines among them, both year forms of the dates.
// zelkdata.txt (every member with its five dates), zelklist.txt (number, call, name, city, state),
// valdorianlist.txt, dessanelist.txt and halvern.txt (the members holding that rank, with a date in the
// month-name or the slash form; Dx8 markers in the Dessane list; a few callsigns no member has).
void WriteRosterLists(const std::string& folder, int perFile = 20000, int newPerFile = 400, unsigned seed = 1);
// A one-hour-contact log of `lines` lines in all: its four header lines, then records of distinct calls.
std::vector<std::string> LongarraLogLines(int lines);

// A scratch folder removed with its contents at destruction.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace zelk::bench
