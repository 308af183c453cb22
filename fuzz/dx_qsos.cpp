// A country table and a member file as the operator may have them, through the DX contact list: the
// list in both layouts against the character scan and list search the award has always made, and the
// application written from it.
#include "Check.h"
#include "DxScan.h"
#include "PlainText.h"

#include "awards/dx/DxQsos.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

using namespace zelk;

namespace {

// The outlying entities by callsign prefix (the call in columns 1-11): a member is counted for them only
// when columns 52-53 hold the entity's code.
UNTRACED bool PlainEntityRules(const std::string& line)
{
    struct Rule {
        const char *prefix, *code;
    };
    static const Rule rules[] = {
        {"KC4", "AN"}, {"KC6", "PL"}, {"KG6", "GU"}, {"KH2", "GU"}, {"AH2", "GU"}, {"NH2", "GU"}, {"WH2", "GU"},
        {"KP5", "DI"}, {"AL", "AK"},  {"NL", "AK"},  {"WL", "AK"},  {"KG4", "GB"}, {"AG4", "GB"}, {"NG4", "GB"},
        {"WG4", "GB"}, {"KH0", "MR"}, {"AH0", "MR"}, {"NH0", "MR"}, {"WH0", "MR"}, {"KH1", "BH"}, {"AH1", "BH"},
        {"NH1", "BH"}, {"WH1", "BH"}, {"KH3", "JO"}, {"AH3", "JO"}, {"NH3", "JO"}, {"WH3", "JO"}, {"KH4", "MW"},
        {"AH4", "MW"}, {"NH4", "MW"}, {"WH4", "MW"}, {"KH5", "PJ"}, {"AH5", "PJ"}, {"NH5", "PJ"}, {"WH5", "PJ"},
        {"KH6", "HI"}, {"AH6", "HI"}, {"NH6", "HI"}, {"WH6", "HI"}, {"KH7", "KU"}, {"AH7", "KU"}, {"NH7", "KU"},
        {"WH7", "KU"}, {"KH8", "AS"}, {"AH8", "AS"}, {"NH8", "AS"}, {"WH8", "AS"}, {"KH9", "WK"}, {"AH9", "WK"},
        {"NH9", "WK"}, {"WH9", "WK"}, {"KP1", "NA"}, {"NP1", "NA"}, {"WP1", "NA"}, {"KP2", "VI"}, {"KV4", "VI"},
        {"NP2", "VI"}, {"WP2", "VI"}, {"KP3", "PR"}, {"KP4", "PR"}, {"NP3", "PR"}, {"WP3", "PR"}, {"WP4", "PR"},
        {"KL", "AK"}};
    const std::string code = fuzz::PlainCol(line, 52, 2);
    for (const Rule& r : rules)
        if (line.rfind(r.prefix, 0) == 0 && code != r.code) return false;
    return true;
}

UNTRACED std::vector<std::string> PlainList(const std::vector<std::string>& lines, const std::vector<std::string>& entries,
                                   const std::string& own, DxQsoLayout layout)
{
    const bool app = layout == DxQsoLayout::Application;
    std::vector<std::string> list;
    for (const std::string& line : lines) {
        if (fuzz::PlainTrim(fuzz::PlainMid(line, 62, 66)).empty() || !PlainEntityRules(line)) continue;
        for (const std::string& entry : entries) {
            auto m = fuzz::ReferenceScan(entry, line, DxVariant::Application);
            if (!m || (!own.empty() && m->second == own)) continue;
            // The first band (160M .. 10M, 60M, 6M, 2M: six columns each from 62) with a date after
            // 13 June 2009.
            static const char* const names[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                                "15M",  "12M", "10M", "60M", "6M",  "2M"};
            std::string key;
            int band = -1;
            for (int b = 0; b < 12 && band < 0; ++b) {
                const std::string d = fuzz::PlainCol(line, 62 + 6 * std::size_t(b), 6);
                if (d == "      ") continue;
                key = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
                if (key > "2009-06-13") band = b;
            }
            if (band < 0) continue;
            const std::string name = names[band];
            const std::string l = fuzz::PlainCol(m->first, 1, 6) + fuzz::PlainCol(m->second, 1, app ? 30 : 24) +
                                  fuzz::PlainCol(line, 1, 11) + fuzz::PlainCol(line, 12, 6) + "  " +
                                  fuzz::PlainCol(line, 18, 10) + "  " + key + (app ? "  " : "   ") +
                                  std::string(4 - name.size(), ' ') + name;
            if (std::find(list.begin(), list.end(), l) == list.end()) list.push_back(l);
        }
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j].compare(0, 6, list[i], 0, 6) < 0) std::swap(list[i], list[j]);
    return list;
}

// The country name of the last entry whose scan matches the operator's call; "" when none does.
std::string PlainOwnCountry(const std::vector<std::string>& entries, const std::string& myCall)
{
    std::string own;
    for (const std::string& entry : entries)
        if (auto m = fuzz::ReferenceScan(entry, myCall, DxVariant::Application)) own = m->second;
    return own;
}

// The application: nine heading lines with the applicant's texts as they stand, then each list line
// after its number, left-aligned in five columns; every line ends in CR LF.
std::string PlainApplication(const DxApplicant& a, const std::vector<std::string>& list)
{
    std::vector<std::string> lines{
        std::string(25, ' ') + "ZELK DX QSO AWARD APPLICATION ",
        std::string(24, ' ') + "===============================",
        " ",
        "  Name: " + a.name + "    Call: " + a.call + "     ZELK#: " + a.number,
        " ",
        "  Address: " + a.address,
        " ",
        "Qso# Prefx Country                       Call       ZELK#   Name        QSO Date    Band",
        "---- ----- -----------------------       ---------- ------- ----------- ----------  ----"};
    for (std::size_t n = 1; n <= list.size(); ++n) {
        std::string number = std::to_string(n);
        if (number.size() < 5) number += std::string(5 - number.size(), ' ');
        lines.push_back(number + list[n - 1]);
    }
    return fuzz::PlainCrLf(lines);
}

}  // namespace

// The input is the country table, a NUL byte, then the member file. An input beginning with byte 1 has
// a short member file repeated past the lines a member file may hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(input.find('\0'), input.size());
    std::vector<std::string> entries;
    for (const std::string& line : fuzz::PlainLines(input.substr(0, cut)))
        for (std::string& item : fuzz::PlainCommaFields(line)) entries.push_back(std::move(item));
    if (entries.size() > 32) entries.resize(32);  // the plain scan is slow
    std::string members(cut < input.size() ? input.substr(cut + 1) : std::string_view());
    const bool past = size > 0 && data[0] == 1;
    if (past) {
        if (members.empty() || members.size() > 4) return 0;
        members = fuzz::Repeated(members, 20001);
    }

    const std::string& folder = fuzz::ScratchFolder();
    // Member files 2-5 empty, written once: a missing one would cost a search of the folder each run.
    static const bool others = [&folder] {
        for (int n = 2; n <= 5; ++n) fuzz::WritePlain(JoinPath(folder, "ZELKDB" + std::to_string(n) + ".TXT"), "");
        return true;
    }();
    (void)others;
    fuzz::WritePlain(JoinPath(folder, MemberFileName(1)), members);
    const std::vector<std::string> lines = fuzz::PlainLines(members);
    if (lines.size() > MaxLines) {
        // Past the lines a member file may hold: the list is refused, naming the file and why.
        const CountryTable table(entries, DxVariant::Application);
        bool refused = false;
        try {
            DxQsoList(folder, table, "", DxQsoLayout::List);
        } catch (const FileError& e) {
            refused = e.kind() == FileError::Kind::TooManyLines;
        }
        FUZZ_REQUIRE(refused);
        return 0;
    }
    // The contact pages' reading of the table: every item, or why there is none to serve a run.
    {
        std::vector<std::string> all;
        for (const std::string& line : fuzz::PlainLines(input.substr(0, cut)))
            for (std::string& item : fuzz::PlainCommaFields(line)) all.push_back(std::move(item));
        const std::string tablePath = JoinPath(folder, "Country.dat");
        fuzz::WritePlain(tablePath, input.substr(0, cut));
        std::vector<std::string> loaded;
        const std::string why = LoadQsoCountryTable(folder, loaded);
        FUZZ_REQUIRE(loaded == all);
        FUZZ_REQUIRE(why == (all.empty() ? "THE COUNTRY TABLE " + tablePath + " IS EMPTY." : ""));
        // Without the file (once: the message hangs on no input).
        static const bool missing = [&] {
            ::unlink(tablePath.c_str());
            FUZZ_REQUIRE(LoadQsoCountryTable(folder, loaded) ==
                             "THE COUNTRY TABLE Country.dat IS NOT IN THE PROGRAM FOLDER " + folder + "." &&
                         loaded.empty());
            return true;
        }();
        (void)missing;
    }
    // The plain scan is slow: a file of a few lines against many entries, or many lines against a few.
    if (past || lines.size() > 160 || lines.size() * std::max<std::size_t>(1, entries.size()) > 1024) return 0;

    const CountryTable table(entries, DxVariant::Application);
    // The operator's call: the first member's, so that its own country is often one the file holds.
    const std::string myCall = lines.empty() ? std::string("G3XYZ") : TrimRight(fuzz::PlainCol(lines[0], 1, 11));
    const std::string own = FindOwnCountry(table, myCall);
    FUZZ_REQUIRE(own == PlainOwnCountry(entries, myCall));
    for (DxQsoLayout layout : {DxQsoLayout::List, DxQsoLayout::Application}) {
        const DxQsoLines list = DxQsoList(folder, table, own, layout);
        const std::vector<std::string> plain = PlainList(lines, entries, own, layout);
        FUZZ_REQUIRE(list.Strings() == plain);
        FUZZ_REQUIRE(DxQsoLineWidth(layout) == (layout == DxQsoLayout::List ? 78u : 83u));
        const DxApplicant applicant{" n ", myCall, "1", "A b"};
        FUZZ_REQUIRE(DxQsoApplicationText(applicant, list) == PlainApplication(applicant, plain));
    }
    return 0;
}
