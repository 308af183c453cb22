// The club's roster lists, as any server, editor or download may have left them. The first byte says
// which reader takes the rest: 0 the roster data list (zelkdata.txt).
#include "Check.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"
#include "import/MemberTables.h"
#include "import/RosterData.h"
#include "import/RosterText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace zelk;

namespace {

const std::string& Folder() { return fuzz::ScratchFolder(); }

// Member files whose callsigns the list may name: the fitted callsigns of the list's own lines, one
// file padded short, so found and new members both occur.
void WriteMembers(const std::vector<std::string>& list)
{
    std::vector<std::vector<std::string>> files(5);
    for (std::size_t i = 0; i < list.size() && i < 64; i += 2) {
        std::string call = FitRosterCall(FixSlashedZero(list[i].substr(0, list[i].find('|'))));
        std::string line = call + std::string(member::LineWidth - 11, i % 4 == 0 ? '7' : ' ');
        if (i % 6 == 0) line.resize(100);
        files[static_cast<std::size_t>(MemberFileNumber(call) - 1)].push_back(line);
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string path = JoinPath(Folder(), MemberFileName(n));
        if (n == 3 && files[2].empty()) std::remove(path.c_str());
        else WriteTextLines(path, files[static_cast<std::size_t>(n - 1)]);
    }
}

std::vector<std::string> ReadMembers()
{
    std::vector<std::string> out;
    for (int n = 1; n <= 5; ++n) {
        const std::string path = JoinPath(Folder(), MemberFileName(n));
        out.push_back(FileExists(path) ? ReadWholeFile(path) : "-");
    }
    return out;
}

// The merge as first described: a search from the top for every list line.
long PlainDataRun(const std::vector<std::string>& list, std::vector<std::vector<std::string>>& tables)
{
    for (std::string& line : tables[3])
        if (line.size() < 232) line.resize(232, ' ');
    long added = 0;
    for (const std::string& listLine : list) {
        auto e = ParseRosterDataLine(listLine);
        if (!e) continue;
        auto& t = tables[static_cast<std::size_t>(MemberFileNumber(e->call) - 1)];
        std::size_t at = 0;
        while (at < t.size() && Col(t[at], 1, 11) != e->call) ++at;
        if (at < t.size()) {
            const std::string_view stored = t[at];
            t[at] = RosterDataLine(*e, &stored);
        } else {
            t.push_back(RosterDataLine(*e, nullptr));
            ++added;
        }
    }
    return added;
}

void DataList(std::string_view bytes)
{
    const std::vector<std::string> list = SplitLines(ListText(bytes), LineEnds::Outside);
    for (const std::string& line : list) {
        auto e = ParseRosterDataLine(line);
        if (!e) continue;
        FUZZ_REQUIRE(e->call.size() == 11 && e->head.size() == 61 && e->head.compare(0, 11, e->call) == 0);
        for (const auto* d : {&e->valdorian, &e->dessane, &e->joined, &e->dessaneX8, &e->halvern})
            FUZZ_REQUIRE(!*d || (*d)->size() == 6);
        const std::string_view stored = std::string_view(line).substr(0, 300);
        const std::string rebuilt = RosterDataLine(*e, &stored);
        FUZZ_REQUIRE(rebuilt.size() == member::LineWidth);
        FUZZ_REQUIRE(Col(rebuilt, 62, 153) == Col(stored, 62, 153));
        FUZZ_REQUIRE(RosterDataLine(*e, nullptr).size() == member::LineWidth);
    }

    WriteMembers(list);
    std::vector<std::vector<std::string>> tables;
    for (int n = 1; n <= 5; ++n) tables.push_back(ReadTextLinesOrEmpty(JoinPath(Folder(), MemberFileName(n))));
    const bool had3 = FileExists(JoinPath(Folder(), MemberFileName(3)));
    const std::string listPath = JoinPath(Folder(), "zelkdata.txt");
    WriteFileAtomic(listPath, bytes);
    const long added = ReadRosterData(Folder(), listPath);
    FUZZ_REQUIRE(PlainDataRun(list, tables) == added);
    const auto files = ReadMembers();
    for (int n = 1; n <= 5; ++n) {
        const auto& t = tables[static_cast<std::size_t>(n - 1)];
        if (n == 3 && !had3 && t.empty()) FUZZ_REQUIRE(files[2] == "-");
        else FUZZ_REQUIRE(files[static_cast<std::size_t>(n - 1)] == JoinCrLf(t));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 4096) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 1) {
    case 0: DataList(bytes); break;
    }
    return 0;
}
