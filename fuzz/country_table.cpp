// A country table as the operator may have put it in the program folder: its items, and the matcher of
// both pages on callsigns made from them, against the character scan the award has always made.
#include "Check.h"
#include "DxScan.h"
#include "PlainText.h"

#include "awards/dx/CountryTable.h"
#include "awards/dx/DxCountries.h"
#include "store/Files.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;

namespace {

// An entry that breaks the format, written out here: among its first width characters no "<" with a ">"
// after it; or a token (the text before a "-", up to the first "<") over 6 characters or with a character
// that Windows-1252 upper case changes; or a name (from the last "<" before that ">") over 24. An empty
// entry is never reported.
UNTRACED bool PlainMalformed(const std::string& entry, std::size_t width)
{
    if (entry.empty()) return false;
    const std::string_view seen = std::string_view(entry).substr(0, width);
    std::size_t lt = 0;
    while (lt < seen.size() && seen[lt] != '<') ++lt;
    std::size_t gt = lt + 1;
    while (gt < seen.size() && seen[gt] != '>') ++gt;
    if (lt >= seen.size() || gt >= seen.size()) return true;
    std::size_t nameStart = gt;
    while (seen[nameStart - 1] != '<') --nameStart;
    if (gt - nameStart > 24) return true;
    std::size_t run = 0;
    bool lower = false;
    for (std::size_t p = 0; p < lt; ++p) {
        if (seen[p] != '-') {
            ++run;
            if (fuzz::PlainUpper(seen[p]) != seen[p]) lower = true;
            continue;
        }
        if (run > 6 || lower) return true;
        run = 0;
    }
    return false;
}

// The message that lists them: the heading, then the first 40, each on its own line, and how many more.
std::string PlainMalformedText(const std::vector<std::string>& malformed)
{
    if (malformed.empty()) return "";
    std::string text = "THESE ENTRIES OF country.dat DO NOT KEEP THE FORMAT PREFIX-PREFIX-<COUNTRY NAME> (PREFIXES IN "
                       "UPPER CASE OF AT MOST 6 CHARACTERS, A NAME OF AT MOST 24): A MEMBER OF ONE OF THEIR COUNTRIES "
                       "IS RECORDED WITH A CUT NAME OR NOT AT ALL.\n";
    for (std::size_t i = 0; i < malformed.size() && i < 40; ++i) text += "\n" + malformed[i];
    if (malformed.size() > 40) text += "\n... AND " + std::to_string(malformed.size() - 40) + " MORE";
    return text;
}

// A country line: prefix 6, country 24, call 11, number 6, 2 blanks, name 10, 2 blanks, the band's date
// (six columns from 62 + 6 per band) as MM-DD-YY, 3 blanks, the band's name right-aligned in 4.
std::string PlainWorkedLine(const std::string& prefx, const std::string& name, const std::string& line, int band)
{
    static const char* const names[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                        "15M",  "12M", "10M", "60M", "6M",  "2M"};
    const std::string d = fuzz::PlainCol(line, 62 + 6 * std::size_t(band), 6);
    const std::string n = names[band];
    return fuzz::PlainCol(prefx, 1, 6) + fuzz::PlainCol(name, 1, 24) + fuzz::PlainCol(line, 1, 11) +
           fuzz::PlainCol(line, 12, 6) + "  " + fuzz::PlainCol(line, 18, 10) + "  " + d.substr(0, 2) + "-" +
           d.substr(2, 2) + "-" + d.substr(4, 2) + "   " + std::string(4 - n.size(), ' ') + n;
}

// The outlying entities by callsign prefix, as the countries count holds them: a member is counted for
// them only when columns 52-53 hold the code (WP3 and WP4 also take VI; Alaska is KL7 on the menu, KL on
// the application page).
UNTRACED bool PlainEntityRules(const std::string& line, DxVariant v)
{
    struct Rule {
        const char *prefix, *code, *orCode;
    };
    static const Rule rules[] = {
        {"KC4", "AN", ""}, {"KC6", "PL", ""}, {"KG6", "GU", ""}, {"KH2", "GU", ""}, {"AH2", "GU", ""},
        {"NH2", "GU", ""}, {"WH2", "GU", ""}, {"KP5", "DI", ""}, {"AL", "AK", ""},  {"NL", "AK", ""},
        {"WL", "AK", ""},  {"KG4", "GB", ""}, {"AG4", "GB", ""}, {"NG4", "GB", ""}, {"WG4", "GB", ""},
        {"KH0", "MR", ""}, {"AH0", "MR", ""}, {"NH0", "MR", ""}, {"WH0", "MR", ""}, {"KH1", "BH", ""},
        {"AH1", "BH", ""}, {"NH1", "BH", ""}, {"WH1", "BH", ""}, {"KH3", "JO", ""}, {"AH3", "JO", ""},
        {"NH3", "JO", ""}, {"WH3", "JO", ""}, {"KH4", "MW", ""}, {"AH4", "MW", ""}, {"NH4", "MW", ""},
        {"WH4", "MW", ""}, {"KH5", "PJ", ""}, {"AH5", "PJ", ""}, {"NH5", "PJ", ""}, {"WH5", "PJ", ""},
        {"KH6", "HI", ""}, {"AH6", "HI", ""}, {"NH6", "HI", ""}, {"WH6", "HI", ""}, {"KH7", "KU", ""},
        {"AH7", "KU", ""}, {"NH7", "KU", ""}, {"WH7", "KU", ""}, {"KH8", "AS", ""}, {"AH8", "AS", ""},
        {"NH8", "AS", ""}, {"WH8", "AS", ""}, {"KH9", "WK", ""}, {"AH9", "WK", ""}, {"NH9", "WK", ""},
        {"WH9", "WK", ""}, {"KP1", "NA", ""}, {"NP1", "NA", ""}, {"WP1", "NA", ""}, {"KP2", "VI", ""},
        {"KV4", "VI", ""}, {"NP2", "VI", ""}, {"WP2", "VI", ""}, {"KP3", "PR", ""}, {"KP4", "PR", ""},
        {"NP3", "PR", ""}, {"WP3", "PR", "VI"}, {"WP4", "PR", "VI"}};
    const std::string code = fuzz::PlainCol(line, 52, 2);
    auto holds = [&](const Rule& r) {
        return line.rfind(r.prefix, 0) != 0 || code == r.code || code == r.orCode;
    };
    for (const Rule& r : rules)
        if (!holds(r)) return false;
    return holds(v == DxVariant::Menu ? Rule{"KL7", "AK", ""} : Rule{"KL", "AK", ""});
}

// A band date counts from 19 December 2009: "20" YY MM DD after "20091218".
bool PlainCounts(const std::string& d) { return "20" + d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2) > "20091218"; }

// The countries count written out: each member line on the chosen band (" " all, else a band's name; any
// other text none) that has a date there, against every entry in table order; a match that the entity
// rules pass, on the band that counts (the chosen one, or on all bands the first in band order), gives a
// country line unless one with the same columns 6-29 came before; then the exchange sort on the first six
// columns, and dxWorked.TXT: the heading and the lines, each with CR LF.
using Scan = std::optional<std::pair<std::string, std::string>>;
UNTRACED std::vector<std::string> PlainCountries(const std::vector<std::string>& lines, const std::vector<std::vector<Scan>>& scans,
                                                 DxVariant v, const std::string& selected)
{
    static const char* const names[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                        "15M",  "12M", "10M", "60M", "6M",  "2M"};
    int band = selected == " " ? -1 : -2;
    for (int b = 0; b < 12; ++b)
        if (selected == names[b]) band = b;
    std::vector<std::string> out, keys;
    auto date = [](const std::string& line, int b) { return fuzz::PlainCol(line, 62 + 6 * std::size_t(b), 6); };
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        if (band == -2 || (band == -1 && fuzz::PlainCol(line, 62, 72) == std::string(72, ' ')) ||
            (band >= 0 && date(line, band) == "      ") || !PlainEntityRules(line, v))
            continue;
        for (const Scan& m : scans[l]) {
            if (!m) continue;
            int counting = -1;
            for (int b = band < 0 ? 0 : band; b <= (band < 0 ? 11 : band) && counting < 0; ++b)
                if (date(line, b) != "      " && PlainCounts(date(line, b))) counting = b;
            if (counting < 0) continue;
            const std::string country = PlainWorkedLine(m->first, m->second, line, counting);
            if (std::find(keys.begin(), keys.end(), country.substr(5, 24)) != keys.end()) continue;
            keys.push_back(country.substr(5, 24));
            out.push_back(country);
        }
    }
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j)
            if (out[j].compare(0, 6, out[i], 0, 6) < 0) std::swap(out[i], out[j]);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = ParseCountryItems(text);
    // Each line's items by the comma-and-quote rule, in file order.
    std::vector<std::string> expected;
    for (const std::string& line : fuzz::PlainLines(text))
        for (std::string& item : fuzz::PlainCommaFields(line)) expected.push_back(std::move(item));
    FUZZ_REQUIRE(items == expected);

    // A table of the first items (the character scan below is slow), and calls that begin with their
    // first tokens, or are the items themselves.
    const std::vector<std::string> entries(items.begin(), items.begin() + static_cast<long>(std::min<std::size_t>(items.size(), 32)));
    std::vector<std::string> calls{""};
    for (std::size_t i = 0; i < entries.size() && i < 12; ++i) {
        calls.push_back(entries[i]);
        const std::size_t dash = entries[i].find('-');
        if (dash != std::string::npos) calls.push_back(entries[i].substr(0, dash) + "1ABC");
    }
    // The rest of each member line: the input's bytes, so that its columns hold anything.
    // (A line end among them would split a member line: a blank stands for it.)
    std::string rest(text.substr(0, std::min<std::size_t>(text.size(), 233)));
    for (char& c : rest)
        if (c == '\r' || c == '\n') c = ' ';
    // The countries count over a member file of a line for each entry: its first token, the entry's place
    // (0-9) and "ABC" as the callsign, the rest of the input after it, the first two characters of the
    // entry's name as the state, and band dates from either side of the first counting day (for an
    // entry with a "~", none, or one on the band a letter after it names: a for 160M .. l for 2M).
    static const char* const dates[] = {"      ", "121809", "121909", "010110", "0101AA", "123199", "1219 9"};
    std::vector<std::string> members;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        const std::size_t dash = e.find('-'), lt = e.find('<');
        const std::string call = dash == std::string::npos ? e : e.substr(0, dash) + std::to_string(i % 10) + "ABC";
        std::string line = fuzz::PlainCol(call, 1, 11) + fuzz::PlainCol(rest, 1, 40) +
                           fuzz::PlainCol(lt == std::string::npos ? "" : e.substr(lt + 1), 1, 2) + std::string(8, ' ');
        const std::size_t tilde = e.find('~');
        const char only = tilde != std::string::npos && tilde + 1 < e.size() ? e[tilde + 1] : ' ';
        for (std::size_t b = 0; b < 12; ++b)
            line += tilde == std::string::npos ? dates[(i + 5 * b) % 7] : only == char('a' + b) ? "121909" : "      ";
        members.push_back(line);
    }
    // Member files 2-5 empty, written once: a missing one would cost a search of the folder each run.
    static const bool others = [] {
        for (int n = 2; n <= 5; ++n) fuzz::WritePlain(JoinPath(fuzz::ScratchFolder(), "ZELKDB" + std::to_string(n) + ".TXT"), "");
        return true;
    }();
    (void)others;
    fuzz::WritePlain(JoinPath(fuzz::ScratchFolder(), "ZELKDB1.TXT"), fuzz::PlainCrLf(members));
    for (DxVariant v : {DxVariant::Menu, DxVariant::Application}) {
        // Every item of the file is held to the format, in file order.
        const auto malformed = MalformedEntries(items, v);
        std::vector<std::string> broken;
        for (const std::string& e : items)
            if (PlainMalformed(e, fuzz::PlainScanWidth(v))) broken.push_back(e);
        FUZZ_REQUIRE(malformed == broken);
        FUZZ_REQUIRE(MalformedEntriesText(malformed) == PlainMalformedText(broken));
        const CountryTable table(entries, v);
        for (const std::string& call : calls) {
            std::string line = call;
            line.resize(std::max<std::size_t>(line.size(), 11), ' ');
            line += rest;
            line.resize(std::max<std::size_t>(line.size(), 244), ' ');
            std::vector<std::pair<std::string, std::string>> found, expected;
            int band = 0;
            table.MatchCountry(line, [&](const CountryMatch& m) {
                found.emplace_back(m.prefx, m.name);
                FUZZ_REQUIRE(WorkedCountryLine(m, line, band) ==
                             PlainWorkedLine(std::string(m.prefx), std::string(m.name), line, band));
                band = (band + 1) % 12;
            });
            for (const std::string& entry : entries)
                if (auto m = fuzz::ReferenceScan(entry, line, v)) expected.push_back(*m);
            FUZZ_REQUIRE(found == expected);
        }

        // The count costs a run as much as all the rest: an input of even length counts on the menu, over
        // all bands; one of odd length on the application page, on a band its length picks (or a text that
        // is no band). The seeds come in both.
        if ((size % 2 == 0) != (v == DxVariant::Menu)) continue;
        static const char* const selections[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M",
                                                 "12M",  "10M", "60M", "6M",  "2M",  "2m"};
        std::vector<std::vector<Scan>> scans(members.size());
        for (std::size_t l = 0; l < members.size(); ++l) {
            scans[l].reserve(entries.size());
            for (const std::string& entry : entries) scans[l].push_back(fuzz::ReferenceScan(entry, members[l], v));
        }
        const std::string selected = v == DxVariant::Menu ? " " : selections[size % 13];
        const DxCountries counted = Calculate(fuzz::ScratchFolder(), table, selected);
        const std::vector<std::string> plain = PlainCountries(members, scans, v, selected);
        FUZZ_REQUIRE(counted.lines == plain);
        FUZZ_REQUIRE(counted.workedText == "COUNTRIES WORKED:\r\n" + fuzz::PlainCrLf(plain));
    }
    return 0;
}
