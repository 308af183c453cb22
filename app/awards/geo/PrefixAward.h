#pragma once
// The prefix award: one worked member for each callsign prefix, scored by the sum of the member
// numbers listed. Prefixes are cut from the front of a callsign by its shape, not looked up.
#include "store/Config.h"
#include "store/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelk {

// The prefix of a member line's callsign (columns 1-11): one to five characters, or " " when the
// callsign has no shape of the prefix table. A portable prefix before the home call is removed first.
std::string getPrefix(std::string_view memberLine);
// A trimmed, upper-cased callsign without its leading portable prefix when the shape before its
// first "/" is one of the table's; otherwise unchanged.
std::string StripPortablePrefix(std::string_view workCall);

// The contact that qualifies a member: YYMMDD date and band label ("160" .. "2").
struct PrefixContact {
    std::string date;
    std::string band;
};
// The member's qualifying contact on the band choice (1 all bands, 2..13 one band), if any.
std::optional<PrefixContact> QualifyPrefixContact(std::string_view memberLine, int bandIndex);

// "ZELKPFX.TXT", "ZELKPFX160.TXT", .. by band choice.
std::string PrefixFileName(int bandIndex);
// "ZELK PREFIX ALL BAND AWARD APPLICATION", "ZELK PREFIX 160 METER AWARD APPLICATION", ..
std::string PrefixBandTitle(int bandIndex);

constexpr std::size_t PrefixEntryWidth = 87;
// An unnumbered entry (87 columns) for a member under its prefix.
std::string PrefixEntryLine(std::string_view memberLine, const PrefixContact& contact, std::string_view prefix);
// The whole number formed by the leading digits of a member number (after leading blanks); 0 for none.
std::int64_t LeadingNumber(std::string_view number);

// The entries of one build. A member joins under its prefix: it replaces the first entry, in entry
// order, whose callsign begins with the prefix and whose number is lower than its own; it stays out
// when such entries exist but none is lower; it gets an entry of its own when none exists. The
// entries are found through an index of their callsign beginnings.
class PrefixEntries {
public:
    void Add(std::string_view memberLine, const PrefixContact& contact, const std::string& prefix);
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    using Key = std::uint64_t;  // up to five leading bytes and their count
    static Key KeyOf(std::string_view text, std::size_t length);
    void Index(std::size_t entry);
    void Unindex(std::size_t entry);

    std::vector<std::string> lines_;
    std::vector<std::int64_t> numbers_;
    std::unordered_map<Key, std::vector<std::size_t>> byBeginning_;  // entry positions, ascending
};

// Sorts by columns 20-30 in the exchange sort's exact order, then numbers the entries and writes the
// running total of points from column 77. Returns the total.
std::int64_t SortAndNumberPrefixEntries(std::vector<std::string>& entries);
// The points of one entry: its member number trimmed, a final "V" then a final "D" dropped, and the
// leading digits of what is left.
std::int64_t PrefixPoints(std::string_view entry);

// Sorted and numbered entries from ZELKDB1-5 (each read once; a missing file counts as empty).
// Throws FileError for a member file that cannot be read whole.
std::vector<std::string> BuildPrefixEntries(const std::string& folder, int bandIndex);
// The eight heading lines and the entries.
std::vector<std::string> PrefixAwardLines(const ConfigValues& config, int bandIndex,
                                          const std::vector<std::string>& entries, const Date& today);
// The whole file text of the band choice from the member files of folder.
std::vector<std::string> PrefixAwardFileLines(const std::string& folder, const ConfigValues& config,
                                              int bandIndex, const Date& today);
// Builds and writes the award file of the band choice into folder, replacing it whole; the other band
// files stay as they are. Returns its path. Throws FileError, before anything is written when a member
// file cannot be read.
std::string WritePrefixAwardFile(const std::string& folder, const ConfigValues& config, int bandIndex,
                                 const Date& today);

// "4717" as "4,717": groups of three from the right for a text of 4 to 12 characters, whatever they
// are; any other length unchanged.
std::string FormatPoints(std::string_view text);
// An award file's lines, a missing one giving none. No line limit: the build writes as many entries as
// qualify, and what it writes must show and print. Throws FileError for a file that cannot be read.
std::vector<std::string> ReadPrefixAwardLines(const std::string& path);
// The total shown under an award file: columns 77-88 of its last line, trimmed, formatted.
std::string PrefixTotalText(const std::vector<std::string>& fileLines);

}  // namespace zelk
