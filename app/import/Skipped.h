#pragma once
// What a reader passed over, by reason: logs and lists from other programs are loose, and a record left
// out must be told, not dropped in silence.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk {

namespace skip {
constexpr std::string_view NoDate = "with no valid date";
constexpr std::string_view NoBand = "with no band";
constexpr std::string_view CutOff = "cut off at the end of the file";
// A band date keeps two digits of the year and ranks by them: a year before 2000 would outrank every later one.
constexpr std::string_view Before2000 = "dated before 2000";
constexpr std::string_view BeforeAdifStart = "dated before 2007-03-01";
// A contact from before a ZELK member joined is no ZELK contact: before the operator's join date (as
// ZELK.CFG holds it, MM-DD-YYYY), or before that of the member worked.
inline std::string BeforeJoinDate(std::string_view mmDdYyyy)
{
    return "dated before your join date " + std::string(mmDdYyyy);
}
constexpr std::string_view BeforeMemberJoined = "dated before the member's join date";
constexpr std::string_view TooLong = "too long";
constexpr std::string_view TooFewBars = "with too few bars";
constexpr std::string_view ControlBytes = "with control bytes";
constexpr std::string_view LongNumber = "with a member number over six characters";
// A list line whose callsign field is blank, or holds a blank inside once the blanks around it are off:
// stored, it would be a member no page finds by call, or a second one beside the member it means.
constexpr std::string_view NoCall = "with no call";
constexpr std::string_view BlankInCall = "with a blank inside the call";
}  // namespace skip

// The log readers take only CW contacts, so only those are told as skipped. A record cut off at the end of
// a log may have been one while its mode, as far as it was read, is empty, "C" or "CW".
inline bool MayBeCw(std::string_view modeSoFar)
{
    return modeSoFar.empty() || modeSoFar == "C" || modeSoFar == "CW";
}

class Skipped {
public:
    void Add(std::string_view reason, long long n = 1);
    long long Total() const;
    long long Of(std::string_view reason) const;
    bool empty() const { return reasons_.empty(); }
    // The reasons in the order first met, with their counts.
    const std::vector<std::pair<std::string, long long>>& Reasons() const { return reasons_; }
    // "3 QSOs skipped: 2 with no valid date, 1 with no band" (one: "QSO", many: "QSOs"); empty when none.
    std::string Text(std::string_view one, std::string_view many) const;

private:
    std::vector<std::pair<std::string, long long>> reasons_;
};

}  // namespace zelk
