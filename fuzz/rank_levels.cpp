// A Dessane or Halvern application file and the member files, as the two level pages read them: the
// status (entries and level) and the add run (bare slot numbers dropped, the members of ZELKDB1-5 that
// newly qualify added, sorted, renumbered), against plain procedures written here.
//
// The input: a flags byte (1 Halvern, 2 the file's lines repeated to a count, 4 no file, 8 a larger
// count, 16 a member file past the line limit), a count byte, a rules byte (the band choice, 1 to 13,
// and the operator's own date), then the application file, a NUL, and the member lines, each into the
// member file of its first character. The repeat reaches the long files of the higher levels; files of
// more than 600 lines are checked for their status only.
#include "Check.h"
#include "PlainFiles.h"

#include "awards/rank/RankLevels.h"
#include "store/FileError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace zelk;

namespace {

constexpr std::size_t Heading = 8;

// The lines of a text as views into it (CR LF, CR or LF ends one, a last line without its end counts),
// and lines joined with CR LF: the long files of the higher levels are split and joined every run, so
// neither makes a string per line.
using Lines = std::vector<std::string_view>;
UNTRACED Lines SplitLines(std::string_view text)
{
    Lines lines;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(from, i - from));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}
template <class Strings>
UNTRACED std::string JoinLines(const Strings& lines)
{
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) out.append(l).append("\r\n");
    return out;
}
template <class A, class B>
UNTRACED bool SameLines(const A& a, const B& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::string_view(a[i]) != std::string_view(b[i])) return false;
    return true;
}

std::string Word(bool halvern) { return halvern ? "HALVERN" : "DESSANE"; }
std::size_t Step(bool halvern) { return halvern ? 200 : 50; }

std::string LevelName(bool halvern, std::size_t k) { return k == 1 ? Word(halvern) : Word(halvern) + "X" + std::to_string(k); }

UNTRACED LevelStatus StatusReference(bool halvern, const Lines& lines)
{
    LevelStatus s;
    const std::size_t longer = halvern ? 3 : 2;
    std::size_t last = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > longer) last = i + 1;
    s.entries = static_cast<int>(last) - static_cast<int>(Heading);
    if (!halvern) {
        const std::size_t lastSize = lines.empty() ? 0 : lines.back().size();
        if (lastSize == 2) s.level = "NONE";
        if (lastSize > 57) s.level = Word(false);
        for (std::size_t k = 2; k <= 10; ++k)
            if (lines.size() >= Heading + k * Step(false)) s.level = LevelName(false, k);
    } else {
        s.level = "NONE";
        for (std::size_t k = 1; k <= 10; ++k)
            if (s.entries >= static_cast<int>(k * Step(true))) s.level = LevelName(true, k);
    }
    return s;
}

std::optional<std::string> AddLevelReference(bool halvern, std::size_t lineCount)
{
    std::optional<std::string> level;
    for (std::size_t k = 1; k <= 10; ++k)
        if (lineCount >= Heading + k * Step(halvern)) level = LevelName(halvern, k);
    return level;
}

std::string_view Sub(std::string_view s, std::size_t from1, std::size_t n)
{
    if (from1 > s.size()) return "";
    return s.substr(from1 - 1, n);
}

UNTRACED bool NoEntry(std::string_view line)
{
    std::size_t b = 0, e = line.size();
    while (b < e && line[b] == ' ') ++b;
    while (e > b && line[e - 1] == ' ') --e;
    for (std::size_t i = b; i < e; ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return true;  // blank, or digits only
}

// A member number reduced so that one member's numbers agree: blanks off, a final award letter off (the
// Halvern pages: only D or H), zeros in front to four characters.
std::string MemberKey(bool halvern, std::string_view number)
{
    std::string n = fuzz::PlainTrim(number);
    if (!n.empty() && (n.back() == 'D' || n.back() == 'H' || (!halvern && n.back() == 'V'))) n.pop_back();
    while (n.size() < 4) n = "0" + n;
    return n;
}

// A band date's key: "20" and the column's MMDDYY as YYMMDD; none for six blanks.
std::string ContactKey(const std::string& line, std::size_t col)
{
    const std::string d = fuzz::PlainCol(line, col, 6);
    if (d == "      ") return "";
    return "20" + d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
}

// The entry (without its number) a member line gives, or none: a number ending in V, D or H (Halvern: D
// or H) not yet listed; a band date; the other member's Valdorian date (Halvern: Dessane date) recorded;
// then the first band column of the choice whose date is on or after the own date and his date (Halvern:
// and 2013-08-01).
std::optional<std::string> PlainEntry(bool halvern, int band, const std::string& own, const std::string& line,
                                      const std::vector<std::string>& listed)
{
    static const std::size_t Columns[12] = {62, 68, 74, 80, 86, 92, 98, 104, 110, 116, 122, 128};
    static const char* const Texts[12] = {"160 ", "80  ", "40  ", "30  ", "20  ", "17  ",
                                          "15  ", "12  ", "10  ", "60  ", "6   ", "2   "};
    const std::string number = fuzz::PlainTrim(fuzz::PlainCol(line, 12, 6));
    const char last = number.empty() ? ' ' : number.back();
    if (!(last == 'D' || last == 'H' || (!halvern && last == 'V'))) return std::nullopt;
    for (const std::string& key : listed)
        if (key == MemberKey(halvern, number)) return std::nullopt;
    if (fuzz::PlainCol(line, 62, 72) == std::string(72, ' ')) return std::nullopt;
    const std::size_t hisCol = halvern ? 221 : 215;
    const std::string his = "20" + fuzz::PlainCol(line, hisCol + 4, 2) + fuzz::PlainCol(line, hisCol, 2) +
                            fuzz::PlainCol(line, hisCol + 2, 2);
    if (his == "20YYMMDD" || his == "20      ") return std::nullopt;
    for (int b = 0; b < 12; ++b) {
        if (band != 1 && b != band - 2) continue;
        const std::string key = ContactKey(line, Columns[b]);
        if (key.empty() || key < own || key < his || (halvern && key < "20130801")) continue;
        return key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2) + "   " + fuzz::PlainCol(line, 1, 11) +
               "   " + fuzz::PlainCol(line, 12, 6) + "   " + fuzz::PlainCol(line, 18, 10) + "   " +
               fuzz::PlainCol(line, 52, 2) + std::string(8, ' ') + "   " + Texts[b];
    }
    return std::nullopt;
}

// The application's entries kept, then the new entries of the member lines in file and line order, sorted
// by date (Dessane) or callsign (Halvern) with the exchange sort: the texts to number from 1 under the
// heading. The texts are views into the lines and into fresh, which holds the new entries.
UNTRACED std::vector<std::string_view> AddRunReference(bool halvern, int band, const std::string& own, const Lines& lines,
                                              const std::vector<std::vector<std::string>>& members,
                                              std::vector<std::string>& fresh)
{
    std::vector<std::string_view> texts;
    std::vector<std::string> listed;
    for (std::size_t i = Heading; i < lines.size(); ++i) {
        if (NoEntry(lines[i])) continue;
        texts.push_back(Sub(lines[i], 8, 66));
        listed.push_back(MemberKey(halvern, fuzz::PlainCol(lines[i], 35, 6)));
    }
    for (const auto& file : members)
        for (const std::string& line : file)
            if (auto entry = PlainEntry(halvern, band, own, line, listed)) {
                listed.push_back(MemberKey(halvern, fuzz::PlainCol(line, 12, 6)));
                fresh.push_back(std::move(*entry));
            }
    for (const std::string& t : fresh) texts.push_back(t);

    // A key's characters (a short entry's key is shorter) as one number whose order is the text order:
    // the characters from the most significant byte down, zero bytes after them, the length last.
    std::vector<unsigned __int128> keys;
    keys.reserve(texts.size());
    for (std::string_view t : texts) {
        std::string key(Sub(t, halvern ? 14 : 1, halvern ? 11 : 4));
        if (!halvern) key.append(Sub(t, 6, 2)).append(Sub(t, 9, 2));
        unsigned __int128 n = 0;
        for (std::size_t k = 0; k < 15; ++k) n = n << 8 | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0);
        keys.push_back(n << 8 | key.size());
    }
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(texts[i], texts[j]);
            }
    return texts;
}

// Entry k (from 0) of the grown file: its number left-aligned in four characters, three blanks, the text.
UNTRACED bool IsNumbered(std::string_view line, std::size_t k, std::string_view text)
{
    std::string number = std::to_string(k + 1);
    while (number.size() < 4) number += ' ';
    return line.size() == number.size() + 3 + text.size() && line.substr(0, number.size()) == number &&
           line.substr(number.size(), 3) == "   " && line.substr(number.size() + 3) == text;
}

UNTRACED bool Complete(bool halvern, const Lines& lines)
{
    if (lines.size() < Heading + Step(halvern)) return false;
    for (std::size_t i = Heading; i < Heading + Step(halvern); ++i)
        if (lines[i].size() < 5) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const bool halvern = data[0] & 1, repeat = data[0] & 2, missing = data[0] & 4, pastLimit = data[0] & 16;
    const std::size_t count = Heading + data[1] * ((data[0] & 8) ? 8u : 2u);
    static const char* const OwnKeys[] = {"", "20100315", "20130801", "20991231"};
    const int band = 1 + data[2] % 13;
    const std::string own = OwnKeys[data[2] / 13 % 4];
    const std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::size_t nul = std::min(input.find('\0'), input.size());
    std::string bytes(input.substr(0, nul));
    if (repeat) {
        // The heading as given, then its entry lines over and over.
        Lines lines = SplitLines(input.substr(0, nul));
        const std::size_t from = std::min(lines.size(), Heading);
        const std::size_t cycle = lines.size() - from;
        for (std::size_t k = 0; cycle > 0 && lines.size() < count; ++k) lines.push_back(lines[from + k % cycle]);
        bytes = JoinLines(lines);
    }

    static const std::string folder = fuzz::ScratchSubfolder("rank_levels");
    // The member lines, each in the file of its first character; a file that gets none is missing. Past
    // the limit: the first file that gets lines, followed by blank lines past 20000.
    std::vector<std::vector<std::string>> members(5);
    for (std::string_view line : SplitLines(input.substr(std::min(nul + 1, input.size()))))
        members[static_cast<std::size_t>(fuzz::PlainFileOf(line) - 1)].emplace_back(line);
    bool overLimit = false;
    for (int n = 1; n <= 5; ++n) {
        const std::string memberPath = folder + "/" + fuzz::PlainMemberName(n);
        auto& lines = members[static_cast<std::size_t>(n - 1)];
        if (lines.empty()) {
            fuzz::PlainRemove(memberPath);
            continue;
        }
        if (pastLimit && !overLimit) {
            fuzz::WritePlain(memberPath, fuzz::PlainPastLimit(JoinLines(lines)));
            overLimit = true;
        } else {
            fuzz::WritePlain(memberPath, JoinLines(lines));
        }
    }

    const std::string path = folder + "/DESSANE20M.TXT";
    if (missing) fuzz::PlainRemove(path);
    else fuzz::WritePlain(path, bytes);

    const LevelRank rank = halvern ? LevelRank::Halvern : LevelRank::Dessane;
    const Lines plain = SplitLines(bytes);
    if (missing) {
        bool notFound = false;
        try {
            ReadApplication(path);
        } catch (const FileError& e) {
            notFound = e.kind() == FileError::Kind::NotFound;
        }
        FUZZ_REQUIRE(notFound);
    } else {
        const std::vector<std::string> lines = ReadApplication(path);
        FUZZ_REQUIRE(SameLines(lines, plain));
        const LevelStatus got = CheckLevelStatus(rank, lines);
        const LevelStatus want = StatusReference(halvern, plain);
        FUZZ_REQUIRE(got.entries == want.entries);
        FUZZ_REQUIRE(got.level == want.level);
    }

    // The add run's plain exchange sort takes time with the square of the entries: the long files of
    // the larger counts are for the status alone.
    if (!missing && plain.size() > 600) return 0;
    LevelRules rules;
    rules.rank = rank;
    rules.bandIndex = band;
    rules.ownKey = own;
    const AddRunOutcome want = missing        ? AddRunOutcome::Missing
                               : plain.empty() ? AddRunOutcome::Empty
                               : !Complete(halvern, plain) ? AddRunOutcome::Incomplete
                                                           : AddRunOutcome::Done;
    AddRun run;
    try {
        run = RunAddRun(folder, path, rules);
    } catch (const FileError& e) {
        // A member file past the limit stops the scan before anything is written.
        FUZZ_REQUIRE(overLimit && want == AddRunOutcome::Done && e.kind() == FileError::Kind::TooManyLines);
        FUZZ_REQUIRE(fuzz::PlainRead(path) == bytes);
        return 0;
    }
    FUZZ_REQUIRE(!(overLimit && want == AddRunOutcome::Done));
    FUZZ_REQUIRE(run.outcome == want);
    const auto after = fuzz::PlainRead(path);
    if (missing) {
        FUZZ_REQUIRE(!after);
        return 0;
    }
    if (want != AddRunOutcome::Done) {
        FUZZ_REQUIRE(after == bytes);  // nothing written
        return 0;
    }
    std::vector<std::string> fresh;
    const std::vector<std::string_view> texts = AddRunReference(halvern, band, own, plain, members, fresh);
    const std::size_t heading = std::min(plain.size(), Heading);
    const auto& grown = run.result.lines;
    FUZZ_REQUIRE(run.result.added == fresh.size());
    FUZZ_REQUIRE(grown.size() == heading + texts.size());
    for (std::size_t i = 0; i < heading; ++i) FUZZ_REQUIRE(grown[i] == plain[i]);
    for (std::size_t k = 0; k < texts.size(); ++k) FUZZ_REQUIRE(IsNumbered(grown[heading + k], k, texts[k]));
    FUZZ_REQUIRE(after == JoinLines(grown));
    FUZZ_REQUIRE(AddRunLevel(rank, grown.size()) == AddLevelReference(halvern, grown.size()));
    return 0;
}
