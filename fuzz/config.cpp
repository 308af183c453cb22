// ZELK.CFG as a hand edit or another program may leave it.
#include "Check.h"
#include "PlainLines.h"
#include "PlainLogs.h"

#include "store/Config.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/Text.h"
#include "entry/RadioCodec.h"
#include "entry/RadioReader.h"
#include "store/SerialPort.h"

#include <cstdint>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

using namespace zelk;

namespace {

std::vector<std::string> Values(ConfigValues v)
{
    std::vector<std::string> out;
    for (int n = 1; n <= ConfigValueCount; ++n) out.push_back(ConfigValue(v, n));
    return out;
}

// The thirteen values by name, in the file's order.
std::vector<std::string> ByName(const ConfigValues& v)
{
    return {v.MyCall,   v.MyNumber,  v.MyName,       v.MyAddress,   v.MyValdorianDate, v.MyDessaneDate,
            v.RigName,  v.ComPort,   v.MyJoinDate,   v.IcomAddress, v.BaudRate,        v.MyDessaneX8Date,
            v.MyHalvernDate};
}

// A value as the file holds it: name and address (lines 3 and 4) whole, the others without the blanks
// around them, and when that starts with a double quote, what it encloses (to the end without a closing one).
std::string PlainValue(std::string_view line, int n)
{
    if (n == 3 || n == 4) return std::string(line);
    std::size_t a = 0, b = line.size();
    while (a < b && line[a] == ' ') ++a;
    while (b > a && line[b - 1] == ' ') --b;
    std::string v(line.substr(a, b - a));
    if (v.empty() || v[0] != '"') return v;
    std::string inside;
    for (std::size_t k = 1; k < v.size() && v[k] != '"'; ++k) inside += v[k];
    return inside;
}

// The transceiver reading's rules for the values, written out here: the family a RigName names (0 for none)
// and the port settings text its codec opens with (the baud rate value where the family takes it).
enum PlainFamily { NoFamily, Orion, Omni7, K2, K3, Icom, Ft1000mp, Ftdx, Ts };
PlainFamily PlainFamilyOf(const std::string& rig)
{
    struct Row {
        const char* rig;
        PlainFamily family;
    };
    static const Row Rows[] = {{"Orion", Orion},       {"Omni7", Omni7},       {"Jupiter", Omni7},
                               {"K-2", K2},            {"K-3", K3},            {"FT-1000MP", Ft1000mp},
                               {"FTdx5000", Ftdx},     {"FTdx3000", Ftdx},     {"FT-2000", Ftdx},
                               {"FT-950", Ftdx},       {"FT-450", Ftdx},       {"TS-990S", Ts},
                               {"TS-590S", Ts},        {"TS-480S", Ts},        {"TS-2000", Ts}};
    for (const Row& r : Rows)
        if (rig == r.rig) return r.family;
    return rig.size() >= 4 && rig.substr(0, 4) == "IC-7" ? Icom : NoFamily;
}
std::string PlainSettings(PlainFamily f, const std::string& baud)
{
    switch (f) {
    case Orion:
    case Omni7: return "57600,n,8,1";
    case K3: return "38400,n,8,2";
    case K2: return "4800,n,8,2";
    case Ftdx:
    case Ft1000mp: return baud + ",n,8,2";
    default: return baud + ",n,8,1";
    }
}

// A settings text the port takes: four parts between commas; the baud rate, data bits and stop bits each
// one to seven digits, the baud above 0, data bits 5 to 8, stop bits 1 or 2; a parity of one letter
// n, e, o, m or s in either case (kept in small letters).
std::optional<PortSettings> PlainPortSettings(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == ',') parts.emplace_back();
        else parts.back() += c;
    if (parts.size() != 4 || parts[1].size() != 1) return std::nullopt;
    auto number = [](const std::string& t) -> long {
        if (t.empty() || t.size() > 7) return -1;
        long v = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const long baud = number(parts[0]), data = number(parts[2]), stop = number(parts[3]);
    const char p = parts[1][0] >= 'A' && parts[1][0] <= 'Z' ? char(parts[1][0] - 'A' + 'a') : parts[1][0];
    if (baud <= 0 || data < 5 || data > 8 || (stop != 1 && stop != 2)) return std::nullopt;
    if (p != 'n' && p != 'e' && p != 'o' && p != 'm' && p != 's') return std::nullopt;
    return PortSettings{int(baud), p, int(data), int(stop)};
}

bool Same(const std::optional<PortSettings>& a, const std::optional<PortSettings>& b)
{
    if (!a || !b) return !a && !b;
    return a->baud == b->baud && a->parity == b->parity && a->dataBits == b->dataBits && a->stopBits == b->stopBits;
}

// An Icom address: "Hex " and one or two digits 0-9, A-F (capitals), as a byte.
std::optional<unsigned char> PlainIcomAddress(const std::string& text)
{
    if (text.size() < 5 || text.size() > 6 || text.substr(0, 4) != "Hex ") return std::nullopt;
    unsigned v = 0;
    for (std::size_t i = 4; i < text.size(); ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + unsigned(d);
    }
    return static_cast<unsigned char>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string repeated;  // kept from run to run, see PlainLines
    const std::string_view text =
        fuzz::SealedPastLimitMode({reinterpret_cast<const char*>(data), size}, fuzz::PlainLineLimit, repeated);
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, ConfigFileName);
    fuzz::WritePlain(path, text);
    static std::vector<std::string_view> lines;  // kept from run to run, see PlainLines
    fuzz::PlainLines(text, lines);

    if (lines.size() > fuzz::PlainLineLimit) {
        // Past the line limit the file is refused, by both reads, as the program's pages expect.
        for (int way = 0; way < 2; ++way) {
            try {
                (void)(way == 0 ? ReadConfigFile(folder) : ReadConfigOrEmpty(folder));
                FUZZ_REQUIRE(!"a file past the line limit was read");
            } catch (const FileError& e) {
                FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
            }
        }
        return 0;
    }
    const ConfigValues read = ReadConfigFile(folder);
    std::vector<std::string> expected;
    for (int n = 1; n <= ConfigValueCount; ++n)
        expected.push_back(static_cast<std::size_t>(n) <= lines.size() ? PlainValue(lines[static_cast<std::size_t>(n - 1)], n) : "");
    FUZZ_REQUIRE(ByName(read) == expected);
    FUZZ_REQUIRE(Values(read) == expected);
    FUZZ_REQUIRE(ByName(ReadConfigOrEmpty(folder)) == expected);

    // Saved: each value on its line with CR LF, in the same order.
    WriteConfigFile(folder, read);
    std::string saved;
    for (const std::string& v : expected) (saved += v) += "\r\n";
    FUZZ_REQUIRE(ReadWholeFile(path) == saved);

    // The values the transceiver reading takes from the file: READ RADIO needs a transceiver and a port,
    // each neither empty nor "None".
    auto chosen = [](const std::string& v) { return !v.empty() && v != "None"; };
    FUZZ_REQUIRE(RadioReadable(read) == (chosen(expected[6]) && chosen(expected[7])));
    // Every value is held to the rules of a date, the rig name, the port settings and the Icom address, so
    // that one file reaches every row of them.
    for (const std::string& v : expected) {
        FUZZ_REQUIRE(IsMmDdYyyyDate(v) == fuzz::PlainMmDdYyyyDate(v));
        const auto family = FamilyOfRig(v);
        const PlainFamily plain = PlainFamilyOf(v);
        FUZZ_REQUIRE(family.has_value() == (plain != NoFamily));
        FUZZ_REQUIRE(Same(ParsePortSettings(v), PlainPortSettings(v)));
        FUZZ_REQUIRE(IcomAddressByte(v) == PlainIcomAddress(v));
        if (!family) continue;
        static const RadioFamily Families[] = {RadioFamily::Orion, RadioFamily::Omni7,    RadioFamily::K2,
                                               RadioFamily::K3,    RadioFamily::Icom,     RadioFamily::Ft1000mp,
                                               RadioFamily::Ftdx,  RadioFamily::Ts};
        FUZZ_REQUIRE(*family == Families[plain - 1]);
        ConfigValues asRig = read;
        asRig.RigName = v;
        const RadioCodec codec = CodecFor(*family, asRig);
        FUZZ_REQUIRE(codec.setup.settings == PlainSettings(plain, read.BaudRate));
        if (plain == Icom) FUZZ_REQUIRE(codec.icomAddress == PlainIcomAddress(read.IcomAddress));
    }
    return 0;
}
