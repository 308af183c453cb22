/*
 * Supplies the configuration page's list contents and fills them from stored values: fixed
 * rig-model, Icom-address and baud-rate lists, a serial-port list built from the devices found,
 * and the entry each list selects. The rig list holds the IcomModels rows as one block, and the
 * address list holds them after "None", so an Icom rig's position maps to its address position by
 * a fixed offset. The file also loads ZELK's configuration for the page, checks the operator's own
 * award dates, and finds the operator's own member line so that the date boxes can be filled from
 * it.
 */
#include "db/ConfigPage.h"

#include "store/Date.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

namespace zelk {

namespace {

// Icom models and their addresses, in list order; the address list shows "Hex 04" but stores "Hex 4".
struct IcomModel {
    // The rig list shows and stores model; the address list shows caption and stores stored.
    const char* model;
    const char* caption;
    const char* stored;
};
// Two rows share "Hex 66" (the fourth row and the seventeenth). Since LastMatch keeps the last
// hit, a stored "Hex 66" selects address entry 17.
constexpr IcomModel IcomModels[] = {
    {"IC-7800", "Hex 6A", "Hex 6A"},     {"IC-7700", "Hex 74", "Hex 74"},    {"IC-7600", "Hex 7A", "Hex 7A"},
    {"IC-7400", "Hex 66", "Hex 66"},     {"IC-7200", "Hex 76", "Hex 76"},    {"IC-7000", "Hex 70", "Hex 70"},
    {"IC-790", "Hex 2E", "Hex 2E"},      {"IC-781", "Hex 26", "Hex 26"},     {"IC-775", "Hex 46", "Hex 46"},
    {"IC-765", "Hex 2C", "Hex 2C"},      {"IC-761", "Hex 1E", "Hex 1E"},     {"IC-756Pro3", "Hex 6E", "Hex 6E"},
    {"IC-756Pro2", "Hex 64", "Hex 64"},  {"IC-756Pro", "Hex 5C", "Hex 5C"},  {"IC-756", "Hex 50", "Hex 50"},
    {"IC-751", "Hex 1C", "Hex 1C"},      {"IC-746Pro", "Hex 66", "Hex 66"},  {"IC-746", "Hex 56", "Hex 56"},
    {"IC-736", "Hex 40", "Hex 40"},      {"IC-735", "Hex 04", "Hex 4"},      {"IC-729", "Hex 3A", "Hex 3A"},
    {"IC-728", "Hex 38", "Hex 38"},      {"IC-726", "Hex 30", "Hex 30"},     {"IC-725", "Hex 28", "Hex 28"},
    {"IC-718", "Hex 5E", "Hex 5E"},      {"IC-706MKIIG", "Hex 58", "Hex 58"}, {"IC-706", "Hex 4E", "Hex 4E"},
    {"IC-703", "Hex 68", "Hex 68"},
};
// For example, the first IcomModels row is rig entry 12 and address entry 1; the last row is rig
// entry 39 and address entry 28.
constexpr int FirstIcomModel = 12;  // model position = address position + 11

// The last entry whose stored text equals value exactly; -1 when none.
int LastMatch(const std::vector<ListEntry>& entries, const std::string& value)
{
    // Scans the whole list instead of stopping at the first hit, so duplicate stored texts resolve
    // to the later entry.
    int found = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].stored == value) found = static_cast<int>(i);
    return found;
}

// Turns a six-digit MMDDYY field into MM-DD-20YY; for example, "031524" becomes "03-15-2024". The
// century is always 20.
std::string DateBox(const std::string& line, Field f)
{
    // A line that ends before the date, or six blanks there, leaves the box blank.
    if (line.size() < f.col || IsBlank(Get(line, f))) return std::string(10, ' ');
    std::string d = Get(line, f);
    return d.substr(0, 2) + "-" + d.substr(2, 2) + "-20" + d.substr(4, 2);
}

}  // namespace

const std::vector<ListEntry>& RigModelEntries()
{
    // Built once on first use and returned by reference for the life of the program.
    static const std::vector<ListEntry> entries = [] {
        std::vector<ListEntry> e = {{"None", "None"},          {"Orion", "Orion"},         {"Omni7", "Omni7"},
                                    {"Jupiter", "Jupiter"},    {"K-3", "K-3"},             {"K-2", "K-2"},
                                    {"FTdx-5000", "FTdx5000"}, {"FTdx-3000", "FTdx3000"}, {"FT-2000", "FT-2000"},
                                    {"FT-1000MP", "FT-1000MP"}, {"FT-950", "FT-950"},      {"FT-450", "FT-450"}};
        // These land at positions 12 to 39, right after the twelve fixed entries. Adding an entry
        // before them would break the FirstIcomModel offset.
        for (const IcomModel& m : IcomModels) e.push_back({m.model, m.model});
        for (const char* k : {"TS-990S", "TS-590S", "TS-480S", "TS-2000"}) e.push_back({k, k});
        return e;
    }();
    return entries;
}

const std::vector<ListEntry>& IcomAddressEntries()
{
    static const std::vector<ListEntry> entries = [] {
        // "None" takes position 0, so IcomModels row i is address entry i + 1.
        std::vector<ListEntry> e = {{"None", "None"}};
        for (const IcomModel& m : IcomModels) e.push_back({m.caption, m.stored});
        return e;
    }();
    return entries;
}

const std::vector<ListEntry>& BaudRateEntries()
{
    static const std::vector<ListEntry> entries = [] {
        std::vector<ListEntry> e;
        for (const char* b : {"None", "115200", "57600", "38400", "19200", "9600", "4800", "2400", "1200"})
            e.push_back({b, b});
        return e;
    }();
    return entries;
}

std::vector<ListEntry> ComPortEntries(const std::vector<std::string>& devices, const std::string& storedComPort)
{
    std::vector<ListEntry> e = {{"None", "None"}};
    // The lists show "Com1" to "Com10" but store the lowercase "com1" to "com10".
    for (int n = 1; n <= 10; ++n) e.push_back({"Com" + std::to_string(n), "com" + std::to_string(n)});
    auto listed = [&e](const std::string& s) { return LastMatch(e, s) >= 0; };
    // The check runs against stored texts and includes entries just added, so a device listed
    // twice or already stored appears once; empty device names are skipped.
    for (const std::string& d : devices)
        if (!d.empty() && !listed(d)) e.push_back({d, d});
    // Only an absolute path is kept when it is not otherwise listed; a stored "com12" is not added
    // and so selects nothing.
    if (!storedComPort.empty() && storedComPort.front() == '/' && !listed(storedComPort))
        e.push_back({storedComPort, storedComPort});
    return e;
}

// Each index is -1 when its stored text matches no entry. A rig in the Icom block sets the address
// first, and a stored address that matches then overrides it; a stored "Hex 4" selects the row
// whose caption is "Hex 04".
ConfigSelection SelectEntries(const ConfigValues& values, const std::vector<ListEntry>& comPorts)
{
    ConfigSelection s;
    s.rig = LastMatch(RigModelEntries(), values.RigName);
    // 12 + 28 - 1 = 39.
    int lastIcomModel = FirstIcomModel + static_cast<int>(std::size(IcomModels)) - 1;
    if (s.rig >= FirstIcomModel && s.rig <= lastIcomModel) s.icomAddress = s.rig - (FirstIcomModel - 1);
    s.baudRate = LastMatch(BaudRateEntries(), values.BaudRate);
    s.comPort = LastMatch(comPorts, values.ComPort);
    int address = LastMatch(IcomAddressEntries(), values.IcomAddress);
    if (address >= 0) s.icomAddress = address;
    return s;
}

ConfigValues LoadConfigForPage(const std::string& folder)
{
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(FindFile(folder, ConfigFileName));
    } catch (const FileError& e) {
        // A missing file gives default values; any other read error propagates to the caller.
        if (e.kind() == FileError::Kind::NotFound) return {};
        throw;
    }
    ConfigValues v = ParseConfig(lines);
    if (lines.size() == 9) v.MyJoinDate = "      ";  // the older layout's ninth line is no join date
    return v;
}

// Returns the first complaint with its box number. An eight-character Valdorian or Dessane text,
// such as "03-15-24", is refused first, with the year in the message, and only then is each box's
// format checked.
std::optional<DateComplaint> CheckOwnDates(const std::string& valdorian, const std::string& dessane,
                                           const std::string& joined, const std::string& halvern,
                                           const std::string& dessaneX8, int year)
{
    std::string y = std::to_string(year);
    if (valdorian.size() == 8) return DateComplaint{5, "The initial Valdorian Date is Incorrect. Year = " + y};
    if (dessane.size() == 8) return DateComplaint{6, "The initial Dessane Date is Incorrect.Year = " + y};
    // READ QSOs and the award writers take these as dates; text that is none would be compared as one, or
    // refused only when an application is written.
    const struct {
        int box;
        const char* caption;
        const std::string& text;
    } boxes[] = {{5, "YOUR VALDORIAN AWARD", valdorian},
                 {6, "Your DESSANE AWARD", dessane},
                 {7, "DATE YOU JOINED ZELK", joined},
                 {8, "YOUR HALVERN AWARD", halvern},
                 {9, "YOUR DESSANE X 8", dessaneX8}};
    // Boxes are checked in the order 5 to 9. A blank box passes; the first box that is neither
    // blank nor MM-DD-YYYY wins.
    for (const auto& b : boxes)
        if (!IsBlank(b.text) && !IsMmDdYyyyDate(b.text))
            return DateComplaint{b.box, NoDateText(b.caption, b.text, "MM-DD-YYYY, or leave the box blank") +
                                            "\n\nThe configuration was not saved."};
    return std::nullopt;
}

// Each box takes its own member field through DateBox, so a short line or a blank field gives ten
// blanks.
OwnDates OwnDatesFromLine(const std::string& line)
{
    return OwnDates{DateBox(line, member::ValdorianDate), DateBox(line, member::DessaneDate),
                    DateBox(line, member::JoinDate), DateBox(line, member::DessaneX8Date),
                    DateBox(line, member::HalvernDate)};
}

std::optional<std::string> FindOwnLine(const std::string& folder, const std::string& call)
{
    // A key is at most eleven characters; a longer callsign is no member's.
    if (Trim(call).size() > member::Call.width) return std::nullopt;
    // The member file is chosen from the call's key, and a missing file reads as no lines.
    std::vector<std::string> lines =
        ReadTextLinesOrEmpty(FindFile(folder, MemberFileName(MemberFileNumber(CallKey(call)))));
    int index = FindMemberLine(lines, call);
    // FindMemberLine counts from 1 and returns 0 for no match, hence the index - 1 below.
    if (index == 0) return std::nullopt;
    return lines[static_cast<std::size_t>(index - 1)];
}

}  // namespace zelk
