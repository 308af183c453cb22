#pragma once
// The country table (country.dat) and the matcher that finds a member's countries by callsign.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelk {

constexpr const char* CountryFileName = "country.dat";

// The two pages that count countries read the table apart: the menu looks at 200 characters of an entry
// and keeps the first matching token; the application page at 110 and keeps the last one before ">".
// They also hold Alaska to "AK" differently ("KL7" against "KL").
enum class DxVariant { Menu, Application };

std::size_t ScanWidth(DxVariant variant);

// Widths of a country line's fields: a token or name longer than these is cut.
constexpr std::size_t PrefixWidth = 6;
constexpr std::size_t CountryNameWidth = 24;

// The items of country.dat, in file order: blanks before an item are skipped; an item that begins with a
// double quote runs to the next one on its line (commas included, the quotes dropped, anything after it up
// to the comma or line end ignored); any other item runs to the next comma or the line end. An empty line
// is one empty item; an empty file has none. Lines end at CR LF, CR or LF.
std::vector<std::string> ParseCountryItems(std::string_view bytes);
// The items of a file; throws FileError.
std::vector<std::string> ReadCountryFile(const std::string& path);

// What one entry gives for one member line: the token that matched and the country name, both views into
// the entry (cut to their widths when the line is built).
struct CountryMatch {
    std::string_view prefx;
    std::string_view name;
};

// The entries that break the format for this variant: no "<...>" within the scan width, a token over 6
// characters or holding a lower-case letter (Windows-1252), or a name over 24. Empty entries are not
// reported.
std::vector<std::string> MalformedEntries(const std::vector<std::string>& entries, DxVariant variant);
// One message that lists them, or "" when there are none.
std::string MalformedEntriesText(const std::vector<std::string>& malformed);
// The message for a program folder without country.dat.
std::string MissingCountryTableText(const std::string& folder);

// Which state codes the WP3 and WP4 rows take: the country award's "PR" or "VI", the contact award's "PR".
enum class WpStates { PrOrVi, PrOnly };

// False when the callsign's prefix names an outlying entity that the member's state field (columns 52-53)
// does not hold: the member is then recorded for no country.
bool PassesEntityStateRules(std::string_view line, DxVariant variant, WpStates wp = WpStates::PrOrVi);

// The table as one page holds it, ready for matching. The result for every line equals the character
// scan of every entry, but a line is only held against the entries with a token that can begin it.
class CountryTable {
public:
    CountryTable() = default;
    CountryTable(std::vector<std::string> entries, DxVariant variant);
    CountryTable(const CountryTable&) = delete;  // the matches hold views into the entries
    CountryTable& operator=(const CountryTable&) = delete;
    CountryTable(CountryTable&&) noexcept = default;
    CountryTable& operator=(CountryTable&&) noexcept = default;

    DxVariant Variant() const { return variant_; }
    const std::vector<std::string>& Entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // One entry against a line, as its character scan finds it; none when it does not match or has no
    // complete "<...>" after the matched token.
    std::optional<CountryMatch> MatchEntry(std::size_t entry, std::string_view line) const;

    // Runs record(match) for every entry that matches the line, in table order (the entity rules are the
    // caller's, as they depend on the line alone).
    template <class Record>
    void MatchCountry(std::string_view line, Record&& record) const
    {
        for (std::uint32_t e : Candidates(line))
            if (auto match = MatchEntry(e, line)) record(*match);
    }

    // The entries that can match a line, in table order: those with a token that can begin it.
    const std::vector<std::uint32_t>& Candidates(std::string_view line) const;
    // Columns 6-29 of every country line the entry can give (the prefix's sixth column and 23 of the
    // name's), when they are the same whichever token matches: every token is shorter than 6 and every
    // match names one country. Empty otherwise.
    std::string_view FixedKey(std::size_t entry) const { return fixedKeys_[entry]; }

private:
    struct Token {
        std::uint32_t start;      // offset in the entry
        std::uint32_t length;
        std::uint32_t dash;       // 1-based position of the "-" that ends it
        std::uint32_t nameStart;  // 1-based, 0 when no "<" follows before the ">"
        std::uint32_t nameEnd;    // 1-based position of the first ">" after the token, 0 when none in reach
    };
    struct Entry {
        std::uint32_t firstToken;
        std::uint32_t tokenCount;
    };

    std::vector<std::string> entries_;
    std::vector<std::string> fixedKeys_;
    DxVariant variant_ = DxVariant::Menu;
    std::vector<Entry> compiled_;
    std::vector<Token> tokens_;
    // The entries a line may match, by its first two bytes; by its first byte where no token of two or
    // more characters begins with those two; entries with an empty token are in every list.
    std::unordered_map<std::uint16_t, std::vector<std::uint32_t>> byTwo_;
    std::vector<std::vector<std::uint32_t>> byOne_ = std::vector<std::vector<std::uint32_t>>(256);
    std::vector<std::uint32_t> always_;
};

}  // namespace zelk
