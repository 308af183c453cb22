#pragma once
// The configuration page's rules: its four lists, how stored values select entries, the date checks,
// and the own dates taken from the operator's member line.
#include "store/Config.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// One list entry: what the list shows and what the configuration stores.
struct ListEntry {
    std::string caption;
    std::string stored;
};

const std::vector<ListEntry>& RigModelEntries();    // Combo1, 44 entries
const std::vector<ListEntry>& IcomAddressEntries();  // Combo4, 29 entries
const std::vector<ListEntry>& BaudRateEntries();     // Combo3, 9 entries
// Combo2: "None", "Com1".."Com10", then the serial devices given (device paths, shown and stored as
// they are), then a stored device path that is none of these, so that it stays selectable.
std::vector<ListEntry> ComPortEntries(const std::vector<std::string>& devices, const std::string& storedComPort);

// The entry positions the stored values select (-1: no selection).
struct ConfigSelection {
    int rig = -1;
    int comPort = -1;
    int baudRate = -1;
    int icomAddress = -1;
};
ConfigSelection SelectEntries(const ConfigValues& values, const std::vector<ListEntry>& comPorts);

// The values the page opens with. A missing file gives all values empty; a file of the older nine-value
// layout gives six blanks as the join date and values 10 to 13 empty. Throws FileError for a file that
// exists but cannot be read.
ConfigValues LoadConfigForPage(const std::string& folder);

// The message that blocks SAVE, with the box it concerns (5 to 9): a Valdorian or Dessane date with a
// two-digit year (eight characters), then a Valdorian, Dessane, join, Halvern or Dessane x8 date box that is
// neither blank nor an MM-DD-YYYY calendar date. Nothing when all are acceptable. year is today's
// four-digit year.
struct DateComplaint {
    int box;
    std::string text;
};
std::optional<DateComplaint> CheckOwnDates(const std::string& valdorian, const std::string& dessane,
                                           const std::string& joined, const std::string& halvern,
                                           const std::string& dessaneX8, int year);

// The five own-date boxes from the operator's member line, as MM-DD-20YY or ten blanks.
struct OwnDates {
    std::string valdorian;  // Text5
    std::string dessane;    // Text6
    std::string joined;     // Text7
    std::string dessaneX8;  // Text9
    std::string halvern;    // Text8
};
OwnDates OwnDatesFromLine(const std::string& line);
// The operator's member line in the member files of folder (first line whose callsign columns equal
// the key of call); nothing when there is none. Throws FileError when the member file cannot be read.
std::optional<std::string> FindOwnLine(const std::string& folder, const std::string& call);

}  // namespace zelk
