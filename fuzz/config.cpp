// ZELK.CFG as a hand edit or another program may leave it.
#include "Check.h"
#include "PlainLines.h"

#include "store/Config.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/Text.h"
#include "entry/RadioCodec.h"
#include "entry/RadioReader.h"
#include "store/SerialPort.h"

#include <cstdint>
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

    // The values the transceiver reading takes from the file.
    (void)RadioReadable(read);
    if (auto family = FamilyOfRig(read.RigName)) {
        RadioCodec codec = CodecFor(*family, read);
        if (auto settings = ParsePortSettings(codec.setup.settings)) {
            FUZZ_REQUIRE(settings->baud > 0 && settings->dataBits >= 5 && settings->dataBits <= 8);
            FUZZ_REQUIRE(settings->stopBits == 1 || settings->stopBits == 2);
        }
    }
    (void)ParsePortSettings(read.BaudRate);
    return 0;
}
