// Member files as any editor may leave them: both worked-all-states applications on every band choice,
// against the plain state-by-state search that reads each member file anew for every state.
#include "Check.h"
#include "PlainLines.h"

#include "awards/geo/WasApplication.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace zelk;

namespace {

const char* const Labels[12] = {"160 ", " 80 ", " 40 ", " 30 ", " 20 ", " 17 ",
                                " 15 ", " 12 ", " 10 ", " 60 ", " 6  ", " 2  "};

std::string Ymd(const std::string& mmddyy) { return mmddyy.substr(4, 2) + mmddyy.substr(0, 2) + mmddyy.substr(2, 2); }

// The search for one state as the club's procedure words it: files 1 to 5, lines in order, the first
// candidate its band rule accepts.
std::string PlainStateLine(const std::vector<std::vector<std::string_view>>& files, const std::string& entry,
                           WasAward award, int bandValue)
{
    for (const auto& file : files) {
        for (std::string_view line : file) {
            if (Col(line, 52, 3) != entry || IsBlank(Col(line, 62, 72))) continue;
            if (award == WasAward::Wasv) {
                const std::string number = Trim(Col(line, 12, 6));
                if (number.empty() || (number.back() != 'V' && number.back() != 'D' && number.back() != 'H')) continue;
            }
            int taken = -1;
            if (bandValue == 1) {
                for (int b = 0; b < 12 && taken < 0; ++b) {
                    const std::string d = Col(line, 62 + 6 * static_cast<std::size_t>(b), 6);
                    if (award == WasAward::Was ? d != "      " : Ymd(d) > "110611") taken = b;
                }
            } else {
                const std::string d = Col(line, 62 + 6 * static_cast<std::size_t>(bandValue - 2), 6);
                if (d != "      " && (award == WasAward::Was || !(Ymd(d) < "110612"))) taken = bandValue - 2;
            }
            if (taken < 0) continue;
            const std::string d = Col(line, 62 + 6 * static_cast<std::size_t>(taken), 6);
            return " " + entry + "      " + Col(line, 1, 11) + "  " + Col(line, 12, 6) + "    " + Col(line, 18, 10) +
                   "    " + d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2) + "        " + Labels[taken];
        }
    }
    return " " + entry + "  . . . . . . . . . . ";
}

}  // namespace

// The first byte picks the band (from 0xF3 on, with the seal (Check.h), with member file 1 repeated past
// the line limit); the rest is split at NUL bytes into member files 1 to 5.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int band = 1 + data[0] % 13;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool longForm = data[0] >= 0xF3 && fuzz::Sealed(input);
    if (longForm) input.remove_suffix(1);
    const std::string_view text = input.substr(1);
    const std::string& folder = fuzz::ScratchFolder();
    std::size_t from = 0;
    std::string repeated;
    std::vector<std::vector<std::string_view>> files(5);
    bool tooLong = false;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        const std::string path = JoinPath(folder, MemberFileName(fileNo));
        if (from > text.size()) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);  // a missing file counts as empty
            continue;
        }
        const std::size_t end = fileNo == 5 ? text.size() : std::min(text.find('\0', from), text.size());
        std::string_view bytes = text.substr(from, end - from);
        if (fileNo == 1 && longForm) bytes = repeated = fuzz::Repeated(bytes, fuzz::PlainLineLimit);
        fuzz::WritePlain(path, bytes);
        files[static_cast<std::size_t>(fileNo - 1)] = fuzz::PlainLines(bytes);
        tooLong |= files[static_cast<std::size_t>(fileNo - 1)].size() > fuzz::PlainLineLimit;
        from = end + 1;
    }

    StateTable table;
    LoadStateTable(table);
    for (WasAward award : {WasAward::Was, WasAward::Wasv}) {
        WasStates states;
        try {
            states = SelectWasStates(folder, award, band);
        } catch (const FileError& e) {
            FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && tooLong);
            return 0;
        }
        FUZZ_REQUIRE(!tooLong);
        int worked = 0;
        for (int s = 0; s < StateCount; ++s) {
            const std::string& line = states.lines[static_cast<std::size_t>(s)];
            FUZZ_REQUIRE(line == PlainStateLine(files, table[static_cast<std::size_t>(s)], award, band));
            if (line.size() == 67) ++worked;
        }
        FUZZ_REQUIRE(worked == states.worked);

        const std::vector<std::string> lines =
            WasApplicationLines(award, WasForm{"A B", "K1A", "1V", "X"}, states, Date{2024, 6, 15});
        FUZZ_REQUIRE(lines.size() == 62);
        FUZZ_REQUIRE(lines[58] == WasWorkedText(worked) + " ");
    }
    return 0;
}
