/*
 * Reads the items of country.dat, checks each entry's shape and the outlying-entity state rules,
 * and compiles the entries into a matcher for member lines. The constructor cuts each entry at
 * every "-" within the scan width into tokens, notes for each token the first "<...>" after it,
 * works out a fixed country-line key where one exists, and files the entry under the first one or
 * two bytes of its tokens. Candidates narrows a line to those entries and MatchEntry tests each
 * one; MatchCountry joins the two, and every match it passes on is a view into entries_.
 */
#include "awards/dx/CountryTable.h"

#include "store/Files.h"
#include "store/Text.h"

#include <algorithm>
#include <cstring>

namespace zelk {

// A "-" or ">" beyond this width is never seen by ShapeOf or by the constructor, so it ends no
// token and closes no name.
std::size_t ScanWidth(DxVariant variant) { return variant == DxVariant::Menu ? 200 : 110; }

std::vector<std::string> ParseCountryItems(std::string_view bytes)
{
    std::vector<std::string> items;
    for (const std::string& line : SplitLines(bytes, LineEnds::Outside)) {
        std::size_t p = 0;
        const std::size_t n = line.size();
        // Each pass reads one item; the comma that closes it is consumed, and a comma at the line's end
        // leaves one more (empty) item before the line end.
        while (true) {
            while (p < n && line[p] == ' ') ++p;
            // A quoted item with no closing quote takes the rest of the line and ends it.
            if (p < n && line[p] == '"') {
                const std::size_t close = line.find('"', p + 1);
                const std::size_t end = close == std::string::npos ? n : close;
                items.push_back(line.substr(p + 1, end - p - 1));
                // Text between the closing quote and the next comma is skipped, so a line "A"x,B
                // gives the items A and B.
                p = close == std::string::npos ? n : line.find(',', close + 1);
                if (p == std::string::npos) p = n;
            } else {
                std::size_t comma = line.find(',', p);
                if (comma == std::string::npos) comma = n;
                items.push_back(line.substr(p, comma - p));
                p = comma;
            }
            if (p >= n) break;
            ++p;  // the comma
        }
    }
    return items;
}

std::vector<std::string> ReadCountryFile(const std::string& path) { return ParseCountryItems(ReadWholeFile(path)); }

namespace {

// MalformedEntries reports an entry when complete is false or any other flag is true.
struct Shape {
    bool complete = false;  // a "<" and a later ">" within the scan width
    bool longToken = false;
    bool lowerToken = false;  // member lines are upper case and matching is exact: it matches no one
    bool longName = false;
};

// Only the first width characters count, as for the matcher. Example: "VE-VA-<CANADA>" has tokens
// "VE" and "VA" of 2 characters and a name of 6, so every flag but complete stays false.
Shape ShapeOf(std::string_view entry, std::size_t width)
{
    Shape s;
    const std::string_view seen = entry.substr(0, std::min(entry.size(), width));
    const std::size_t lt = seen.find('<');
    if (lt == std::string_view::npos) return s;
    const std::size_t gt = seen.find('>', lt + 1);
    if (gt == std::string_view::npos) return s;
    s.complete = true;
    // rfind from gt finds the last "<" before it, so in "A-<X<NAME>" the name is "NAME", 4
    // characters.
    const std::size_t nameStart = seen.rfind('<', gt) + 1;
    s.longName = gt - nameStart > CountryNameWidth;
    std::size_t start = 0;
    bool lower = false;
    // Only tokens closed by a "-" before the first "<" are checked; any text between the last such
    // dash and "<" is not.
    for (std::size_t p = 0; p < lt; ++p) {
        if (seen[p] != '-') {
            lower = lower || Upper1252(seen[p]) != seen[p];
            continue;
        }
        // p - start is the length of the token just closed: 7 characters sets longToken, 6 does
        // not.
        if (p - start > PrefixWidth) s.longToken = true;
        if (lower) s.lowerToken = true;
        start = p + 1;
        lower = false;
    }
    return s;
}

bool StartsWith(std::string_view line, std::string_view prefix)
{
    return line.size() >= prefix.size() && std::memcmp(line.data(), prefix.data(), prefix.size()) == 0;
}

// A callsign that begins with prefix needs code in the state field, or orCode where one is given
// and the caller allows it.
struct EntityRule {
    const char* prefix;
    const char* code;
    const char* orCode;
};

// By callsign prefix, the entity code that columns 52-53 must hold.
constexpr EntityRule CommonRules[] = {
    {"KC4", "AN", nullptr}, {"KC6", "PL", nullptr}, {"KG6", "GU", nullptr}, {"KH2", "GU", nullptr},
    {"AH2", "GU", nullptr}, {"NH2", "GU", nullptr}, {"WH2", "GU", nullptr}, {"KP5", "DI", nullptr},
    {"AL", "AK", nullptr},  {"NL", "AK", nullptr},  {"WL", "AK", nullptr},  {"KG4", "GB", nullptr},
    {"AG4", "GB", nullptr}, {"NG4", "GB", nullptr}, {"WG4", "GB", nullptr}, {"KH0", "MR", nullptr},
    {"AH0", "MR", nullptr}, {"NH0", "MR", nullptr}, {"WH0", "MR", nullptr}, {"KH1", "BH", nullptr},
    {"AH1", "BH", nullptr}, {"NH1", "BH", nullptr}, {"WH1", "BH", nullptr}, {"KH3", "JO", nullptr},
    {"AH3", "JO", nullptr}, {"NH3", "JO", nullptr}, {"WH3", "JO", nullptr}, {"KH4", "MW", nullptr},
    {"AH4", "MW", nullptr}, {"NH4", "MW", nullptr}, {"WH4", "MW", nullptr}, {"KH5", "PJ", nullptr},
    {"AH5", "PJ", nullptr}, {"NH5", "PJ", nullptr}, {"WH5", "PJ", nullptr}, {"KH6", "HI", nullptr},
    {"AH6", "HI", nullptr}, {"NH6", "HI", nullptr}, {"WH6", "HI", nullptr}, {"KH7", "KU", nullptr},
    {"AH7", "KU", nullptr}, {"NH7", "KU", nullptr}, {"WH7", "KU", nullptr}, {"KH8", "AS", nullptr},
    {"AH8", "AS", nullptr}, {"NH8", "AS", nullptr}, {"WH8", "AS", nullptr}, {"KH9", "WK", nullptr},
    {"AH9", "WK", nullptr}, {"NH9", "WK", nullptr}, {"WH9", "WK", nullptr}, {"KP1", "NA", nullptr},
    {"NP1", "NA", nullptr}, {"WP1", "NA", nullptr}, {"KP2", "VI", nullptr}, {"KV4", "VI", nullptr},
    {"NP2", "VI", nullptr}, {"WP2", "VI", nullptr}, {"KP3", "PR", nullptr}, {"KP4", "PR", nullptr},
    {"NP3", "PR", nullptr}, {"WP3", "PR", "VI"},    {"WP4", "PR", "VI"},
};

}  // namespace

std::vector<std::string> MalformedEntries(const std::vector<std::string>& entries, DxVariant variant)
{
    std::vector<std::string> out;
    for (const std::string& e : entries) {
        if (e.empty()) continue;
        const Shape s = ShapeOf(e, ScanWidth(variant));
        if (!s.complete || s.longToken || s.lowerToken || s.longName) out.push_back(e);
    }
    return out;
}

std::string MalformedEntriesText(const std::vector<std::string>& malformed)
{
    if (malformed.empty()) return {};
    std::string text = std::string("THESE ENTRIES OF ") + CountryFileName +
                       " DO NOT KEEP THE FORMAT PREFIX-PREFIX-<COUNTRY NAME> (PREFIXES IN UPPER CASE OF AT MOST 6 "
                       "CHARACTERS, A NAME OF AT MOST 24): A MEMBER OF ONE OF THEIR COUNTRIES IS RECORDED WITH A CUT "
                       "NAME OR NOT AT ALL.\n";
    // At most 40 entries are listed; with 45 the text ends with "... AND 5 MORE".
    constexpr std::size_t Shown = 40;
    for (std::size_t i = 0; i < malformed.size() && i < Shown; ++i) text += "\n" + malformed[i];
    if (malformed.size() > Shown) text += "\n... AND " + std::to_string(malformed.size() - Shown) + " MORE";
    return text;
}

std::string MissingCountryTableText(const std::string& folder)
{
    return std::string("THE COUNTRY TABLE ") + CountryFileName + " IS NOT IN THE PROGRAM FOLDER " + folder +
           ".\n\nPut it there and open this page again.";
}

// Every row whose prefix begins the line must hold; a line that begins with no listed prefix
// passes. Example: "WP4XYZ" with "VI" in columns 52-53 passes under PrOrVi and fails under PrOnly.
bool PassesEntityStateRules(std::string_view line, DxVariant variant, WpStates wp)
{
    const std::string code = Col(line, 52, 2);
    auto holds = [&](const char* prefix, const char* need, const char* orNeed) {
        if (!StartsWith(line, prefix)) return true;
        return code == need || (orNeed && code == orNeed);
    };
    for (const EntityRule& r : CommonRules)
        if (!holds(r.prefix, r.code, wp == WpStates::PrOnly ? nullptr : r.orCode)) return false;
    // The menu holds only KL7 calls to "AK", the application page every KL call.
    return holds(variant == DxVariant::Menu ? "KL7" : "KL", "AK", nullptr);
}

// Entries keep their table positions as ids, and every index list holds them in ascending order.
CountryTable::CountryTable(std::vector<std::string> entries, DxVariant variant)
    : entries_(std::move(entries)), variant_(variant)
{
    const std::size_t width = ScanWidth(variant);
    compiled_.reserve(entries_.size());
    std::vector<std::pair<std::uint16_t, std::uint32_t>> two;  // (first two bytes of a token, entry)
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const std::string& text = entries_[e];
        const std::size_t limit = std::min(text.size(), width);
        // An entry's tokens lie together in tokens_, from firstToken on.
        Entry entry{static_cast<std::uint32_t>(tokens_.size()), 0};
        std::size_t start = 0;
        for (std::size_t p = 0; p < limit; ++p) {
            if (text[p] != '-') continue;
            // Every "-" within the limit closes a token, so "--" gives an empty token, and a "-"
            // inside a name gives one that reaches back to the previous dash.
            Token t{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(p - start),
                    static_cast<std::uint32_t>(p + 1), 0, 0};
            // Positions are kept 1-based so 0 can mean none. For "VE-VA-<CANADA>" both tokens get
            // nameEnd 14 and nameStart 8, and the name read back is "CANADA".
            const std::size_t gt = text.find('>', p + 1);
            if (gt != std::string::npos && gt < limit) {
                t.nameEnd = static_cast<std::uint32_t>(gt + 1);
                // A "<" before this token's dash does not open its name, so the token keeps
                // nameStart 0 and MatchEntry gives nothing when it is the first to match.
                const std::size_t lt = text.rfind('<', gt);
                if (lt != std::string::npos && lt > p) t.nameStart = static_cast<std::uint32_t>(lt + 2);
            }
            tokens_.push_back(t);
            ++entry.tokenCount;
            start = p + 1;
        }
        compiled_.push_back(entry);

        // One key for the whole entry when no token reaches the prefix's sixth column and all names agree.
        std::string key;
        bool fixed = true;
        for (std::uint32_t k = 0; k < entry.tokenCount && fixed; ++k) {
            const Token& t = tokens_[entry.firstToken + k];
            // A token of 6 or more characters fills the prefix's sixth column itself, so the key
            // cannot be shared.
            if (t.length >= PrefixWidth) fixed = false;
            if (t.nameStart == 0 || t.nameEnd == 0) continue;
            const std::string own = " " + PadRight(std::string_view(text).substr(t.nameStart - 1, t.nameEnd - t.nameStart),
                                                   CountryNameWidth - 1);
            if (key.empty())
                key = own;
            else if (key != own)
                fixed = false;
        }
        // An entry with no named token also gets an empty key, as does one whose tokens name two
        // countries.
        fixedKeys_.push_back(fixed ? key : std::string());

        const auto id = static_cast<std::uint32_t>(e);
        // Ids rise with the entries, so checking only the last id drops the repeats one entry
        // makes in a list and keeps each list sorted.
        auto add = [id](std::vector<std::uint32_t>& list) {
            if (list.empty() || list.back() != id) list.push_back(id);
        };
        for (std::uint32_t k = 0; k < entry.tokenCount; ++k) {
            const Token& t = tokens_[entry.firstToken + k];
            const auto* c = reinterpret_cast<const unsigned char*>(text.data() + t.start);
            // An empty token begins every line; a one-character token begins only lines with that
            // first byte.
            if (t.length == 0)
                add(always_);
            else if (t.length == 1)
                add(byOne_[c[0]]);
            else {
                // Tokens of two or more characters are grouped by their first two bytes once every
                // entry is known.
                two.emplace_back(static_cast<std::uint16_t>(c[0] << 8 | c[1]), id);
            }
        }
    }
    // Each list gathers every entry that can match a line of its start, in table order, each once.
    auto merged = [](std::initializer_list<const std::vector<std::uint32_t>*> lists) {
        std::vector<std::uint32_t> out;
        for (const auto* l : lists) out.insert(out.end(), l->begin(), l->end());
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    std::sort(two.begin(), two.end());
    // Sorted by key and then id, each run of one key gives its entries in table order, possibly
    // repeated, which merged removes.
    for (std::size_t i = 0; i < two.size();) {
        const std::uint16_t key = two[i].first;
        std::vector<std::uint32_t> own;
        for (; i < two.size() && two[i].first == key; ++i) own.push_back(two[i].second);
        // A line with these two first bytes can also match a one-character token on its first byte
        // and any empty token, so those lists join this one.
        byTwo_[key] = merged({&always_, &byOne_[key >> 8], &own});
    }
    // byOne_ also serves one-byte lines and two-byte starts that byTwo_ lacks, so it takes the
    // empty-token entries too.
    for (auto& list : byOne_) list = merged({&always_, &list});
}

// Example: with "K-<X>" as entry 0 and "KH6-<Y>" as entry 1, "KH6ABC" gets {0, 1} from byTwo_,
// while "K1ABC", with no "K1" key, gets byOne_['K'] = {0}.
const std::vector<std::uint32_t>& CountryTable::Candidates(std::string_view line) const
{
    // An empty line can match only empty tokens.
    if (line.empty()) return always_;
    const auto* c = reinterpret_cast<const unsigned char*>(line.data());
    if (line.size() >= 2) {
        auto it = byTwo_.find(static_cast<std::uint16_t>(c[0] << 8 | c[1]));
        if (it != byTwo_.end()) return it->second;
    }
    // A one-byte line can match no token of two characters or more.
    return byOne_[c[0]];
}

// The first token that begins the line decides the match and the name; when it has no complete
// name the entry gives nothing, even if a later token would.
std::optional<CountryMatch> CountryTable::MatchEntry(std::size_t entry, std::string_view line) const
{
    const Entry& e = compiled_[entry];
    const std::string& text = entries_[entry];
    auto matches = [&](const Token& t) {
        return line.size() >= t.length && std::memcmp(line.data(), text.data() + t.start, t.length) == 0;
    };
    const Token* first = tokens_.data() + e.firstToken;
    const Token* end = first + e.tokenCount;
    const Token* hit = first;
    while (hit != end && !matches(*hit)) ++hit;
    if (hit == end || hit->nameEnd == 0 || hit->nameStart == 0) return std::nullopt;
    const Token* prefx = hit;
    // The application page keeps instead the last later token that also begins the line, among
    // those whose dash lies before the matched token's ">". Example: "K-KH6-<HAWAII>" against
    // "KH6ABC" gives "K" on the menu and "KH6" on the application page, both with "HAWAII".
    if (variant_ == DxVariant::Application)
        for (const Token* t = hit + 1; t != end && t->dash < hit->nameEnd; ++t)
            if (matches(*t)) prefx = t;
    const std::string_view all(text);
    // The name runs from 0-based nameStart - 1 for nameEnd - nameStart characters, stopping just
    // before ">".
    return CountryMatch{all.substr(prefx->start, prefx->length),
                        all.substr(hit->nameStart - 1, hit->nameEnd - hit->nameStart)};
}

}  // namespace zelk
