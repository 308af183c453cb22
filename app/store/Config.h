#pragma once
#include <string>
#include <vector>

namespace zelk {

// The thirteen values of ZELK.CFG, one a line, in this order.
struct ConfigValues {
    std::string MyCall;
    std::string MyNumber;
    std::string MyName;
    std::string MyAddress;
    std::string MyValdorianDate;
    std::string MyDessaneDate;
    std::string RigName;
    std::string ComPort;
    std::string MyJoinDate;
    std::string IcomAddress;
    std::string BaudRate;
    std::string MyDessaneX8Date;
    std::string MyHalvernDate;
};

constexpr const char* ConfigFileName = "ZELK.CFG";
constexpr int ConfigValueCount = 13;

// Values from the file's lines: each from its own line; 3 and 4 whole, the others trimmed (a value
// that begins with a double quote runs to the next one). Missing lines give empty values.
ConfigValues ParseConfig(const std::vector<std::string>& lines);
std::vector<std::string> ConfigLines(const ConfigValues& values);
// The address of value n (1-13).
std::string& ConfigValue(ConfigValues& values, int n);

// READ RADIO is enabled only when a transceiver and its port are configured: neither RigName nor
// ComPort is "None", nor empty (a configuration saved with no list chosen).
bool RadioReadable(const ConfigValues& values);

// Throws FileError (NotFound when the folder has no ZELK.CFG).
ConfigValues ReadConfigFile(const std::string& folder);
// ZELK.CFG as it stands; a missing file gives empty values. Throws FileError for one that exists but
// cannot be read (no permission, a folder of that name, over 20000 lines): blanks would hide the settings.
ConfigValues ReadConfigOrEmpty(const std::string& folder);
void WriteConfigFile(const std::string& folder, const ConfigValues& values);

}  // namespace zelk
