/*
 * Names a rank application file from the call, made fit for a file name, plus the award word, the
 * band suffix and ".TXT", and looks that name up in the program folder.
 */
#include "awards/rank/RankFiles.h"

#include "store/Files.h"
#include "store/MemberLine.h"

namespace zelk {

namespace {
const char* AwardWord(RankAward award)
{
    switch (award) {
    case RankAward::Valdorian: return "-VALDORIAN";
    case RankAward::Dessane: return "-DESSANE";
    case RankAward::Halvern: return "-HALVERN";
    }
    // Reached only for a value outside the enum, which adds no award word.
    return "";
}
}  // namespace

std::string RankAwardFileName(std::string_view myCall, RankAward award, int bandIndex)
{
    return CallForFileName(myCall) + AwardWord(award) + BandSuffix(bandIndex) + ".TXT";
}

std::string RankAwardFilePath(const std::string& folder, std::string_view myCall, RankAward award, int bandIndex)
{
    return FindFile(folder, RankAwardFileName(myCall, award, bandIndex));
}

}  // namespace zelk
