#include "DataGen.h"

#include "db/Files.h"
#include "db/MemberLine.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace zelk::bench {

namespace {
// n with leading zeros to width digits (n >= 0)
std::string ZeroPadded(int n, std::size_t width)
{
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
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
            number = ZeroPadded(n, 4);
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
                // year first, the order g++ drew them in before, so the data set stays as it was
                const int year = pick(25);
                const int day = 1 + pick(28);
                const int month = 1 + pick(12);
                Put(line, BandField(b), ZeroPadded(month, 2) + ZeroPadded(day, 2) + ZeroPadded(year, 2));
            }
        }
        if (pick(5) == 0) Put(line, member::JoinDate, "010105");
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
