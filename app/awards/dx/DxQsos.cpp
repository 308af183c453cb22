#include "awards/dx/DxQsos.h"

#include "awards/rank/RankFiles.h"
#include "awards/rank/RankSort.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

#include <deque>
#include <unordered_set>

namespace zelk {

namespace {

constexpr std::size_t QsoNameWidth(DxQsoLayout layout) { return layout == DxQsoLayout::List ? 24 : 30; }

// Columns 62-127, the dates of 160M to 6M: a line whose only date is on 2M never gets past this.
constexpr std::size_t GateColumn = 62;
constexpr std::size_t GateWidth = 66;

bool BlankFrom(std::string_view line, std::size_t col, std::size_t width)
{
    for (std::size_t i = col - 1; i < col - 1 + width && i < line.size(); ++i)
        if (line[i] != ' ') return false;
    return true;
}

void AppendPadded(std::string& out, std::string_view s, std::size_t width)
{
    const std::size_t n = std::min(s.size(), width);
    out.append(s.data(), n);
    out.append(width - n, ' ');
}

void AppendCol(std::string& out, std::string_view line, std::size_t col, std::size_t width)
{
    AppendPadded(out, col - 1 < line.size() ? line.substr(col - 1) : std::string_view(), width);
}

void BuildLine(std::string& out, const CountryMatch& match, std::string_view line, const DxQsoDate& date,
               DxQsoLayout layout)
{
    out.clear();
    AppendPadded(out, match.prefx, PrefixWidth);
    AppendPadded(out, match.name, QsoNameWidth(layout));
    AppendCol(out, line, 1, 11);
    AppendCol(out, line, 12, 6);
    out += "  ";
    AppendCol(out, line, 18, 10);
    out += "  ";
    out += date.key;
    out += layout == DxQsoLayout::List ? "   " : "  ";
    out += DxBandLabel(date.band);
}

}  // namespace

std::size_t DxQsoLineWidth(DxQsoLayout layout) { return layout == DxQsoLayout::List ? 78 : 83; }

std::string FindOwnCountry(const CountryTable& table, std::string_view myCall)
{
    std::string own;
    table.MatchCountry(myCall, [&](const CountryMatch& match) { own.assign(match.name); });
    return own;
}

DxQsoDate FirstCountingDate(std::string_view line)
{
    for (int b = 0; b < BandCount; ++b) {
        const std::size_t col = BandColumns[static_cast<std::size_t>(b)];
        if (BlankFrom(line, col, 6)) continue;
        const std::string d = Col(line, col, 6);
        std::string key = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
        if (key > DxQsoStartKey) return {b, std::move(key)};
    }
    return {};
}

std::string DxQsoLine(const CountryMatch& match, std::string_view line, const DxQsoDate& date, DxQsoLayout layout)
{
    std::string out;
    BuildLine(out, match, line, date, layout);
    return out;
}

std::vector<std::string> DxQsoList(const std::string& folder, const CountryTable& table, std::string_view ownCountry,
                                   DxQsoLayout layout, const DxProgress& progress)
{
    // The lines stay where they are as the list grows, so the set can hold views of them.
    std::deque<std::string> found;
    std::unordered_set<std::string_view> seen;
    std::string scratch;
    LineTable file;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        file.LoadOrEmpty(FindFile(folder, MemberFileName(fileNo)));
        if (progress) progress(fileNo, 0);
        int index = 0;
        for (std::string_view line : file) {
            ++index;
            if (progress) progress(fileNo, index);
            if (BlankFrom(line, GateColumn, GateWidth)) continue;  // a shorter line would find no date either
            int state = 0;  // the line's own tests, made once: 0 not yet, -1 not recorded, 1 recorded
            DxQsoDate date;
            table.MatchCountry(line, [&](const CountryMatch& match) {
                if (!ownCountry.empty() && match.name == ownCountry) return;
                if (state == 0) {
                    date = PassesEntityStateRules(line, DxVariant::Application, WpStates::PrOnly) ? FirstCountingDate(line)
                                                                                                 : DxQsoDate{};
                    state = date.band < 0 ? -1 : 1;
                }
                if (state < 0) return;
                BuildLine(scratch, match, line, date, layout);
                if (seen.find(scratch) != seen.end()) return;
                found.push_back(scratch);
                seen.insert(found.back());
            });
        }
    }
    seen.clear();
    std::vector<std::string> list(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    found.clear();
    std::vector<std::string> keys;
    keys.reserve(list.size());
    for (const std::string& l : list) keys.push_back(l.substr(0, PrefixWidth));
    ExchangeSortByKeys(list, keys);
    return list;
}

std::string LoadQsoCountryTable(const std::string& folder, std::vector<std::string>& entries)
{
    entries.clear();
    const std::string path = FindFile(folder, QsoCountryFileName);
    try {
        entries = ReadCountryFile(path);
    } catch (const FileError& e) {
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            return std::string("THE COUNTRY TABLE ") + QsoCountryFileName + " IS NOT IN THE PROGRAM FOLDER " + folder + ".";
        return std::string("THE COUNTRY TABLE ") + QsoCountryFileName + " CANNOT BE READ: " + Describe(e);
    }
    if (entries.empty()) return std::string("THE COUNTRY TABLE ") + path + " IS EMPTY.";
    return {};
}

std::vector<std::string> DxQsoApplicationLines(const DxApplicant& applicant, const std::vector<std::string>& list)
{
    std::vector<std::string> out;
    out.reserve(DxApplicationHeadingLines + list.size());
    out.push_back(std::string(25, ' ') + "ZELK DX QSO AWARD APPLICATION ");
    out.push_back(std::string(24, ' ') + std::string(31, '='));
    out.push_back(" ");
    out.push_back("  Name: " + applicant.name + "    Call: " + applicant.call + "     ZELK#: " + applicant.number);
    out.push_back(" ");
    out.push_back("  Address: " + applicant.address);
    out.push_back(" ");
    out.push_back("Qso# Prefx Country                       Call       ZELK#   Name        QSO Date    Band");
    out.push_back("---- ----- -----------------------       ---------- ------- ----------- ----------  ----");
    std::size_t n = 0;
    for (const std::string& line : list) {
        std::string number = std::to_string(++n);
        if (number.size() < 5) number.append(5 - number.size(), ' ');
        out.push_back(number + line);
    }
    return out;
}

std::string DxQsoFileName(std::string_view myCall) { return CallForFileName(myCall) + DxQsoFileSuffix; }

std::vector<std::string> DxQsoPrintLines(const std::vector<std::string>& list)
{
    std::vector<std::string> out;
    out.reserve(list.size() + 4);
    out.push_back("   ........DX QSOS WORKED........");
    out.push_back(" ");
    out.insert(out.end(), list.begin(), list.end());
    out.push_back(" ");
    out.push_back("TOTAL QSOS:  " + std::to_string(list.size()));
    return out;
}

}  // namespace zelk
