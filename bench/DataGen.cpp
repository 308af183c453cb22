#include "DataGen.h"

#include "db/Files.h"
#include "db/MemberLine.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace zelk::bench {

namespace {
// Rank dates on the members with award letters: a Valdorian date on V, D and H, a Dessane date on D and
// H (a few placeholders and blanks among them). Its own random stream, so the other fields stay as they were.
void AddRankDates(std::string& line, int fileNo, int index, unsigned seed)
{
    const std::string number = GetTrim(line, member::Number);
    if (number.empty() || !IsAwardLetter(number.back())) return;
    std::mt19937 rng(seed * 104729u + static_cast<unsigned>(fileNo) * 1000003u + static_cast<unsigned>(index));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto date = [&](int firstYear, int years) -> std::string {
        int r = pick(20);
        if (r == 0) return "      ";
        if (r == 1) return "MMDDYY";
        char d[8];
        std::snprintf(d, sizeof d, "%02d%02d%02d", 1 + pick(12), 1 + pick(28), firstYear + pick(years));
        return d;
    };
    Put(line, member::ValdorianDate, date(0, 12));
    if (number.back() != 'V') Put(line, member::DessaneDate, date(8, 10));
}
}  // namespace

std::vector<std::string> MemberLines(int fileNo, int count, unsigned seed)
{
    static const char* firstLetters = "AKNW";
    static const char* states[] = {"MA", "NY", "CA", "TX", "ON", "QC", "DL", "G", "JA", "VK"};
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(fileNo));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string call;
        call += fileNo <= 4 ? firstLetters[fileNo - 1] : static_cast<char>("DFGJOPV9"[pick(8)]);
        if (pick(3) == 0) call += static_cast<char>('A' + pick(26));
        call += static_cast<char>('0' + pick(10));
        for (int k = 0, n = 1 + pick(3); k < n; ++k) call += static_cast<char>('A' + pick(26));
        std::string number;
        int r = pick(100);
        if (r < 3) {
            number = "";  // no number
        } else {
            int n = r < 8 ? 1 + pick(50) : 1 + pick(25000);  // a few numbers repeat often
            char buf[8];
            std::snprintf(buf, sizeof buf, "%04d", n);
            number = buf;
            int a = pick(10);
            if (a == 0) number += 'V';
            else if (a == 1) number += 'D';
            else if (a == 2) number += 'H';
        }
        std::string line(member::LineWidth, ' ');
        Put(line, member::Call, call);
        Put(line, member::Number, number);
        Put(line, member::Name, "NAME" + std::to_string(pick(1000)));
        Put(line, member::Qth, "TOWN" + std::to_string(pick(5000)));
        Put(line, member::State, states[pick(10)]);
        for (int b = 0; b < BandCount; ++b) {
            if (pick(4) == 0) {
                char d[8];
                std::snprintf(d, sizeof d, "%02d%02d%02d", 1 + pick(12), 1 + pick(28), pick(25));
                Put(line, BandField(b), d);
            }
        }
        if (pick(5) == 0) Put(line, member::JoinDate, "010105");
        AddRankDates(line, fileNo, i, seed);
        lines.push_back(std::move(line));
    }
    return lines;
}

void WriteMemberFiles(const std::string& folder, int perFile, unsigned seed)
{
    for (int f = 1; f <= 5; ++f) WriteTextLines(JoinPath(folder, MemberFileName(f)), MemberLines(f, perFile, seed));
}

ScratchFolder::ScratchFolder()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zelk-bench-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    if (!made) std::abort();
    path_ = made;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace zelk::bench
