/*
 * Maps ZELK.CFG's lines to ConfigValues by position and back. ConfigValue ties each number from 1
 * to 13 to a field, and both ParseConfig and ConfigLines walk those numbers, so the line order is
 * kept only in its switch. ReadConfigOrEmpty turns only a NotFound failure into empty values.
 */
#include "store/Config.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/Text.h"

namespace zelk {

namespace {
std::string FieldValue(const std::string& line)
{
    std::string v = Trim(line);
    // A quoted value stops at the closing quote: "AB1CD" x gives AB1CD; with no closing quote, the
    // rest after the first quote.
    if (!v.empty() && v.front() == '"') {
        auto close = v.find('"', 1);
        return close == std::string::npos ? v.substr(1) : v.substr(1, close - 1);
    }
    return v;
}
}  // namespace

std::string& ConfigValue(ConfigValues& v, int n)
{
    switch (n) {
    case 1: return v.MyCall;
    case 2: return v.MyNumber;
    case 3: return v.MyName;
    case 4: return v.MyAddress;
    case 5: return v.MyValdorianDate;
    case 6: return v.MyDessaneDate;
    case 7: return v.RigName;
    case 8: return v.ComPort;
    case 9: return v.MyJoinDate;
    case 10: return v.IcomAddress;
    case 11: return v.BaudRate;
    case 12: return v.MyDessaneX8Date;
    // Number 13 and any number outside 1-12 land here.
    default: return v.MyHalvernDate;
    }
}

bool RadioReadable(const ConfigValues& v)
{
    auto chosen = [](const std::string& value) { return !value.empty() && value != "None"; };
    return chosen(v.ComPort) && chosen(v.RigName);
}

ConfigValues ParseConfig(const std::vector<std::string>& lines)
{
    ConfigValues v;
    // Lines beyond the thirteenth are ignored; missing ones leave their fields empty.
    for (int n = 1; n <= ConfigValueCount && n <= static_cast<int>(lines.size()); ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        ConfigValue(v, n) = (n == 3 || n == 4) ? line : FieldValue(line);
    }
    return v;
}

std::vector<std::string> ConfigLines(const ConfigValues& values)
{
    // The copy is needed because ConfigValue hands out non-const references.
    ConfigValues v = values;
    std::vector<std::string> lines;
    for (int n = 1; n <= ConfigValueCount; ++n) lines.push_back(ConfigValue(v, n));
    return lines;
}

ConfigValues ReadConfigFile(const std::string& folder)
{
    return ParseConfig(ReadTextLines(FindFile(folder, ConfigFileName)));
}

ConfigValues ReadConfigOrEmpty(const std::string& folder)
{
    try {
        return ReadConfigFile(folder);
    } catch (const FileError& e) {
        if (e.kind() == FileError::Kind::NotFound) return {};
        throw;
    }
}

void WriteConfigFile(const std::string& folder, const ConfigValues& values)
{
    WriteTextLines(FindFile(folder, ConfigFileName), ConfigLines(values));
}

}  // namespace zelk
