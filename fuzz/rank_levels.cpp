// A Dessane or Halvern application file as the two level pages read it: the status (entries and level)
// and the add run's keeping of the entries it holds (bare slot numbers dropped, sorted, renumbered),
// against plain procedures written here. The member files are left empty, so every entry comes from
// the application itself.
//
// The input: a flags byte (1 Halvern, 2 the file's lines repeated to a count, 4 no file, 8 a larger
// count), a count byte, then the file. The repeat reaches the long files of the higher levels; files of
// more than 600 lines are checked for their status only.
#include "Check.h"
#include "PlainFiles.h"

#include "awards/rank/RankLevels.h"
#include "store/FileError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace zelk;

namespace {

constexpr std::size_t Heading = 8;

std::string Word(bool halvern) { return halvern ? "HALVERN" : "DESSANE"; }
std::size_t Step(bool halvern) { return halvern ? 200 : 50; }

std::string LevelName(bool halvern, std::size_t k) { return k == 1 ? Word(halvern) : Word(halvern) + "X" + std::to_string(k); }

LevelStatus StatusReference(bool halvern, const std::vector<std::string>& lines)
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

std::string Sub(const std::string& s, std::size_t from1, std::size_t n)
{
    if (from1 > s.size()) return "";
    return s.substr(from1 - 1, n);
}

bool NoEntry(const std::string& line)
{
    const std::string t = fuzz::PlainTrim(line);
    return t.empty() || fuzz::PlainDigits(t);
}

// The application's entries kept, sorted by date (Dessane) or callsign (Halvern) with the exchange
// sort, numbered from 1 under the heading.
std::vector<std::string> AddRunReference(bool halvern, const std::vector<std::string>& lines)
{
    std::vector<std::string> texts, keys;
    for (std::size_t i = Heading; i < lines.size(); ++i) {
        if (NoEntry(lines[i])) continue;
        const std::string t = Sub(lines[i], 8, 66);
        texts.push_back(t);
        keys.push_back(halvern ? Sub(t, 14, 11) : Sub(t, 1, 4) + Sub(t, 6, 2) + Sub(t, 9, 2));
    }
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (keys[i] > keys[j]) {
                std::swap(keys[i], keys[j]);
                std::swap(texts[i], texts[j]);
            }
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), Heading)));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::string n = std::to_string(k + 1);
        while (n.size() < 4) n += ' ';
        out.push_back(n + "   " + texts[k]);
    }
    return out;
}

bool Complete(bool halvern, const std::vector<std::string>& lines)
{
    if (lines.size() < Heading + Step(halvern)) return false;
    for (std::size_t i = Heading; i < Heading + Step(halvern); ++i)
        if (lines[i].size() < 5) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const bool halvern = data[0] & 1, repeat = data[0] & 2, missing = data[0] & 4;
    const std::size_t count = Heading + data[1] * ((data[0] & 8) ? 8u : 2u);
    std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (repeat) {
        // The heading as given, then its entry lines over and over.
        std::vector<std::string> lines = fuzz::PlainLines(bytes);
        const std::size_t from = std::min(lines.size(), Heading);
        const std::size_t cycle = lines.size() - from;
        for (std::size_t k = 0; cycle > 0 && lines.size() < count; ++k) lines.push_back(lines[from + k % cycle]);
        bytes = fuzz::PlainCrLf(lines);
    }

    static const std::string folder = [] {
        const std::string f = fuzz::ScratchFolder() + "/rank_levels";
        ::mkdir(f.c_str(), 0700);
        return f;
    }();
    const std::string path = folder + "/DESSANE20M.TXT";
    if (missing) fuzz::PlainRemove(path);
    else fuzz::WritePlain(path, bytes);

    const LevelRank rank = halvern ? LevelRank::Halvern : LevelRank::Dessane;
    const std::vector<std::string> plain = fuzz::PlainLines(bytes);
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
        FUZZ_REQUIRE(lines == plain);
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
    rules.bandIndex = 6;
    const AddRun run = RunAddRun(folder, path, rules);
    const auto after = fuzz::PlainRead(path);
    if (missing) {
        FUZZ_REQUIRE(run.outcome == AddRunOutcome::Missing && !after);
        return 0;
    }
    const AddRunOutcome want = plain.empty() ? AddRunOutcome::Empty
                               : !Complete(halvern, plain) ? AddRunOutcome::Incomplete
                                                           : AddRunOutcome::Done;
    FUZZ_REQUIRE(run.outcome == want);
    if (want != AddRunOutcome::Done) {
        FUZZ_REQUIRE(after == bytes);  // nothing written
        return 0;
    }
    const std::vector<std::string> grown = AddRunReference(halvern, plain);
    FUZZ_REQUIRE(run.result.added == 0);
    FUZZ_REQUIRE(run.result.lines == grown);
    FUZZ_REQUIRE(after == fuzz::PlainCrLf(grown));
    FUZZ_REQUIRE(AddRunLevel(rank, grown.size()) == AddLevelReference(halvern, grown.size()));
    return 0;
}
