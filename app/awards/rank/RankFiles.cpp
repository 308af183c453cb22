#include "awards/rank/RankFiles.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

namespace zelk {

namespace {
const char* AwardWord(RankAward award)
{
    switch (award) {
    case RankAward::Valdorian: return "-VALDORIAN";
    case RankAward::Dessane: return "-DESSANE";
    case RankAward::Halvern: return "-HALVERN";
    }
    return "";
}
}  // namespace

std::string RankAwardFileName(std::string_view myCall, RankAward award, int bandIndex)
{
    std::string call(myCall);
    for (char& c : call)
        if (c == '/' || c == '\\') c = '_';
    return call + AwardWord(award) + BandSuffix(bandIndex) + ".TXT";
}

std::string RankAwardFilePath(const std::string& folder, std::string_view myCall, RankAward award, int bandIndex)
{
    return FindFile(folder, RankAwardFileName(myCall, award, bandIndex));
}

ConfigValues ReadConfigOrEmpty(const std::string& folder)
{
    try {
        return ReadConfigFile(folder);
    } catch (const FileError&) {
        return {};
    }
}

void ForEachMemberLine(const std::string& folder, const std::function<bool(const std::string&)>& visit)
{
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        for (const std::string& line : ReadTextLinesOrEmpty(FindFile(folder, MemberFileName(fileNo))))
            if (!visit(line)) return;
    }
}

std::string Mid(std::string_view s, std::size_t start, std::size_t length)
{
    if (start < 1 || start > s.size()) return "";
    return std::string(s.substr(start - 1, length));
}

}  // namespace zelk
