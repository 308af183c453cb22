#include "awards/dx/DxQsos.h"

#include "store/CallFileName.h"
#include "db/MemberSort.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>

namespace zelk {

namespace {

constexpr std::size_t QsoNameWidth(DxQsoLayout layout) { return layout == DxQsoLayout::List ? 24 : 30; }

// Columns 62-127, the dates of 160M to 6M: a line whose only date is on 2M never gets past this.
constexpr std::size_t GateColumn = 62;
constexpr std::size_t GateWidth = 66;

bool BlankFrom(std::string_view line, std::size_t col, std::size_t width)
{
    for (std::size_t i = col - 1; i < col - 1 + width && i < line.size(); ++i)
        if (line[i] != ' ') return false;
    return true;
}

// Everything after the prefix and country fields: call, number, name, date and band.
void AppendMemberFields(std::string& out, std::string_view line, const DxQsoDate& date, DxQsoLayout layout)
{
    AppendCol(out, line, 1, 11);
    AppendCol(out, line, 12, 6);
    out += "  ";
    AppendCol(out, line, 18, 10);
    out += "  ";
    out += date.key;
    out += layout == DxQsoLayout::List ? "   " : "  ";
    out += DxBandLabel(date.band);
}

}  // namespace

std::size_t DxQsoLineWidth(DxQsoLayout layout) { return layout == DxQsoLayout::List ? 78 : 83; }

std::string FindOwnCountry(const CountryTable& table, std::string_view myCall)
{
    std::string own;
    table.MatchCountry(myCall, [&](const CountryMatch& match) { own.assign(match.name); });
    return own;
}

DxQsoDate FirstCountingDate(std::string_view line)
{
    for (int b = 0; b < BandCount; ++b) {
        const std::size_t col = BandColumns[static_cast<std::size_t>(b)];
        if (BlankFrom(line, col, 6)) continue;
        const std::string d = Col(line, col, 6);
        std::string key = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
        if (key > DxQsoStartKey) return {b, std::move(key)};
    }
    return {};
}

std::vector<std::string> DxQsoLines::Strings() const
{
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
    return out;
}

namespace {

// A set of nonzero 64-bit keys, open addressing: the list's repeats are tested once per line found, and
// a run can find millions.
class KeySet {
public:
    bool Insert(std::uint64_t key)  // true when it was not there
    {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == key) return false;
            if (slots_[i] == 0) {
                slots_[i] = key;
                ++count_;
                return true;
            }
        }
    }

private:
    static std::size_t Mix(std::uint64_t k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<std::size_t>(k);
    }
    void Grow()
    {
        std::vector<std::uint64_t> old(std::max<std::size_t>(slots_.size() * 2, 1024), 0);
        old.swap(slots_);
        count_ = 0;
        for (std::uint64_t k : old)
            if (k != 0) Insert(k);
    }

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
};

// The distinct member fields of a run, each kept once, one after another, in one buffer. A run looks up
// every line it lists, so the slots hold only the fields' number and the top half of their hash: no
// allocation per member and no chains to walk.
class FieldsIndex {
public:
    explicit FieldsIndex(std::size_t width) : width_(width) {}

    // The number of these fields, and whether they are new (they are then kept).
    std::pair<std::uint32_t, bool> Add(std::string_view fields)
    {
        if ((std::size_t{count_} + 1) * 2 > slots_.size()) Grow();
        const std::uint64_t hash = std::hash<std::string_view>{}(fields);
        const std::uint64_t tag = hash >> 32;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) {
                texts_.append(fields);
                slots_[i] = tag << 32 | (std::uint64_t{count_} + 1);
                return {count_++, true};
            }
            const std::uint32_t id = static_cast<std::uint32_t>(slot) - 1;
            if ((slot >> 32) == tag && Fields(id) == fields) return {id, false};
        }
    }
    const std::string& Texts() const { return texts_; }

private:
    std::string_view Fields(std::uint32_t id) const { return std::string_view(texts_).substr(id * width_, width_); }
    void Grow()
    {
        slots_.assign(std::max<std::size_t>(slots_.size() * 2, 1024), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::uint32_t id = 0; id < count_; ++id) {
            const std::uint64_t hash = std::hash<std::string_view>{}(Fields(id));
            std::size_t i = static_cast<std::size_t>(hash) & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = (hash >> 32) << 32 | (std::uint64_t{id} + 1);
        }
    }

    std::size_t width_;
    std::string texts_;
    std::vector<std::uint64_t> slots_;
    std::uint32_t count_ = 0;
};

constexpr std::uint32_t OwnCountryPair = 0xFFFFFFFF;
// The member fields of a line (call, number, name) end at column 27.
constexpr std::size_t MemberFieldsEnd = 27;

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The length of the longest token any entry holds within the scan width.
std::size_t LongestToken(const CountryTable& table)
{
    std::size_t longest = 0;
    const std::size_t width = ScanWidth(table.Variant());
    for (const std::string& entry : table.Entries()) {
        std::size_t start = 0;
        for (std::size_t p = 0; p < std::min(entry.size(), width); ++p)
            if (entry[p] == '-') {
                longest = std::max(longest, p - start);
                start = p + 1;
            }
    }
    return longest;
}

}  // namespace

DxQsoLines DxQsoList(const std::string& folder, const CountryTable& table, std::string_view ownCountry,
                     DxQsoLayout layout, const DxProgress& progress)
{
    // A list line is its prefix and country fields, which the entry gives, followed by its member fields,
    // which the member line gives. Both halves are kept once each and a line found is the pair of their
    // numbers: equal lines are equal pairs, and the text is written once, in the sorted order.
    const std::size_t pairWidth = PrefixWidth + QsoNameWidth(layout);
    const std::size_t width = DxQsoLineWidth(layout);
    const std::size_t memberWidth = width - pairWidth;

    std::string pairTexts;
    std::unordered_map<std::string, std::uint32_t> pairIds;
    struct EntryMatch {
        const char* prefx;
        std::size_t prefxSize;
        const char* name;
        std::size_t nameSize;
        std::uint32_t pair;
    };
    std::vector<std::vector<EntryMatch>> byEntry(table.size());
    auto pairOf = [&](std::uint32_t e, const CountryMatch& m) {
        for (const EntryMatch& k : byEntry[e])
            if (k.prefx == m.prefx.data() && k.prefxSize == m.prefx.size() && k.name == m.name.data() &&
                k.nameSize == m.name.size())
                return k.pair;
        std::uint32_t pair = OwnCountryPair;
        if (ownCountry.empty() || m.name != ownCountry) {
            std::string text;
            AppendPadded(text, m.prefx, PrefixWidth);
            AppendPadded(text, m.name, QsoNameWidth(layout));
            auto [it, added] = pairIds.emplace(std::move(text), static_cast<std::uint32_t>(pairIds.size()));
            if (added) pairTexts += it->first;
            pair = it->second;
        }
        byEntry[e].push_back({m.prefx.data(), m.prefx.size(), m.name.data(), m.name.size(), pair});
        return pair;
    };

    // The entries a line matches depend only on its first bytes, as far as the longest token reaches:
    // the pairs of each such start are found once, in the order the entries give them, each once.
    const std::size_t reach = LongestToken(table);
    std::unordered_map<std::string, std::vector<std::uint32_t>, TextHash, std::equal_to<>> pairsByStart;
    auto pairsOf = [&](std::string_view line) -> const std::vector<std::uint32_t>& {
        const std::string_view start = line.substr(0, std::min(reach, line.size()));
        auto it = pairsByStart.find(start);
        if (it != pairsByStart.end()) return it->second;
        std::vector<std::uint32_t> pairs;
        for (std::uint32_t e : table.Candidates(line)) {
            const std::optional<CountryMatch> match = table.MatchEntry(e, line);
            if (!match) continue;
            const std::uint32_t pair = pairOf(e, *match);
            if (pair != OwnCountryPair && std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
        }
        return pairsByStart.emplace(std::string(start), std::move(pairs)).first->second;
    };
    // When that start lies within the member fields (call, number, name), lines with equal member fields
    // match alike: a member already listed adds nothing, and a new one repeats no earlier line.
    const bool startInMember = reach <= MemberFieldsEnd;

    FieldsIndex members(memberWidth);
    std::vector<std::uint64_t> found;  // (pair + 1) << 32 | member, in the order found
    KeySet seen;
    std::string scratch;
    LineTable file;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        file.LoadOrEmpty(FindFile(folder, MemberFileName(fileNo)));
        if (progress) progress(fileNo, 0);
        int index = 0;
        for (std::string_view line : file) {
            ++index;
            if (progress) progress(fileNo, index);
            if (BlankFrom(line, GateColumn, GateWidth)) continue;  // a shorter line would find no date either
            const std::vector<std::uint32_t>& pairs = pairsOf(line);
            if (pairs.empty()) continue;
            if (!PassesEntityStateRules(line, DxVariant::Application, WpStates::PrOnly)) continue;
            const DxQsoDate date = FirstCountingDate(line);
            if (date.band < 0) continue;
            scratch.clear();
            AppendMemberFields(scratch, line, date, layout);
            const auto [id, added] = members.Add(scratch);
            const std::uint64_t member = id;
            if (startInMember) {
                if (!added) continue;
                for (std::uint32_t pair : pairs) found.push_back((std::uint64_t{pair} + 1) << 32 | member);
            } else {
                for (std::uint32_t pair : pairs) {
                    const std::uint64_t key = (std::uint64_t{pair} + 1) << 32 | member;
                    if (seen.Insert(key)) found.push_back(key);
                }
            }
        }
    }

    // The exchange sort on the first six columns: the prefix field alone decides.
    std::vector<std::string_view> prefixes;
    for (std::size_t p = 0; p < pairIds.size(); ++p) prefixes.push_back(std::string_view(pairTexts).substr(p * pairWidth, PrefixWidth));
    std::vector<std::string_view> distinct = prefixes;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::uint32_t> pairRank(prefixes.size());
    for (std::size_t p = 0; p < prefixes.size(); ++p)
        pairRank[p] = static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), prefixes[p]) - distinct.begin());
    std::vector<std::uint32_t> rank(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) rank[i] = pairRank[(found[i] >> 32) - 1];

    std::string bytes;
    bytes.reserve(found.size() * width);
    for (std::size_t i : ExchangeSortOrder(rank)) {
        const std::uint64_t key = found[i];
        bytes.append(pairTexts, ((key >> 32) - 1) * pairWidth, pairWidth);
        bytes.append(members.Texts(), (key & 0xFFFFFFFF) * memberWidth, memberWidth);
    }
    return DxQsoLines(std::move(bytes), width);
}

std::string LoadQsoCountryTable(const std::string& folder, std::vector<std::string>& entries)
{
    entries.clear();
    const std::string path = FindFile(folder, QsoCountryFileName);
    try {
        entries = ReadCountryFile(path);
    } catch (const FileError& e) {
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            return std::string("THE COUNTRY TABLE ") + QsoCountryFileName + " IS NOT IN THE PROGRAM FOLDER " + folder + ".";
        return std::string("THE COUNTRY TABLE ") + QsoCountryFileName + " CANNOT BE READ: " + Describe(e);
    }
    if (entries.empty()) return std::string("THE COUNTRY TABLE ") + path + " IS EMPTY.";
    return {};
}

std::string DxQsoApplicationText(const DxApplicant& applicant, const DxQsoLines& list)
{
    const std::vector<std::string> heading = {
        std::string(25, ' ') + "ZELK DX QSO AWARD APPLICATION ",
        std::string(24, ' ') + std::string(31, '='),
        " ",
        "  Name: " + applicant.name + "    Call: " + applicant.call + "     ZELK#: " + applicant.number,
        " ",
        "  Address: " + applicant.address,
        " ",
        "Qso# Prefx Country                       Call       ZELK#   Name        QSO Date    Band",
        "---- ----- -----------------------       ---------- ------- ----------- ----------  ----",
    };
    std::string text = JoinCrLf(heading);
    const std::size_t headingSize = text.size();
    const std::size_t width = list.empty() ? 0 : list[0].size();
    // Every numbered line is the number in five columns (more for a number of six digits or more), the
    // list line and CR LF.
    std::size_t size = headingSize + list.size() * (5 + width + 2);
    for (std::size_t from = 100000; from <= list.size(); from *= 10) size += list.size() - from + 1;
    text.resize(size);
    char* out = text.data() + headingSize;
    for (std::size_t n = 1; n <= list.size(); ++n) {
        char digits[24];
        std::size_t d = 0;
        for (std::size_t v = n; v != 0; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
        for (std::size_t k = 0; k < d; ++k) *out++ = digits[d - 1 - k];
        for (std::size_t k = d; k < 5; ++k) *out++ = ' ';
        const std::string_view line = list[n - 1];
        std::memcpy(out, line.data(), line.size());
        out += line.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

std::string DxQsoFileName(std::string_view myCall) { return CallForFileName(myCall) + DxQsoFileSuffix; }

std::vector<std::string> DxQsoPrintLines(const DxQsoLines& list)
{
    std::vector<std::string> out;
    out.reserve(list.size() + 4);
    out.push_back("   ........DX QSOS WORKED........");
    out.push_back(" ");
    for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
    out.push_back(" ");
    out.push_back("TOTAL QSOS:  " + std::to_string(list.size()));
    return out;
}

}  // namespace zelk
