#pragma once
// The worked-all-states applications (WAS, and WASV for members who hold a club rank): the state
// table, the member accepted for each state and the whole 62-line application text.
#include "store/Date.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

enum class WasAward { Was, Wasv };

constexpr int StateCount = 50;
// The fifty codes in table order, each followed by one blank ("AK ", "AL ", ..); DC is no entry.
using StateTable = std::array<std::string, StateCount>;
void LoadStateTable(StateTable& table);
// 1..50 for columns 52-54 of a member line that hold a table entry exactly, else 0.
int StateNumber(std::string_view memberLine);

// The four-character band label of a band value 2..13 ("160 ", " 80 ", .., " 6  ", " 2  ").
const char* WasBandLabel(int bandValue);
// "ZELKWAS160.TXT", "ZELKWASV.TXT", ..
std::string WasFileName(WasAward award, int bandValue);
// The writer's award and band title: "WAS ALL BANDS", "WAS 20M BAND ", "WASV 160M BAND", ..
std::string WasBandTitle(WasAward award, int bandValue);
// The writer's sentence on what it will write, naming the file in the program folder.
std::string WasExplanation(WasAward award, const std::string& folder, int bandValue);

// The StateLine for a member line when it counts for the state's award on the band value, else none.
// The caller has matched the state.
std::optional<std::string> WasStateLine(WasAward award, std::string_view memberLine, int bandValue);
std::string WasNotWorkedLine(int stateNumber);

// One line per state, table order: the first member in file order, then line order, that counts.
// Reads ZELKDB1-5 once each (a missing one counts as empty); throws FileError for one that cannot be
// read whole.
struct WasStates {
    std::array<std::string, StateCount> lines;
    int worked = 0;
};
WasStates SelectWasStates(const std::string& folder, WasAward award, int bandValue);

// The applicant's boxes as they stand when the file is created.
struct WasForm {
    std::string name;
    std::string call;
    std::string number;
    std::string address;
};
std::vector<std::string> WasApplicationLines(WasAward award, const WasForm& form, const WasStates& states,
                                             const Date& today);
// " WORKED  4 ZELK STATES" (line 59 without its closing blank).
std::string WasWorkedText(int worked);

}  // namespace zelk
