// ZELK.CFG as a hand edit or another program may leave it.
#include "Check.h"

#include "db/Config.h"
#include "db/FileError.h"
#include "db/Files.h"
#include "db/Text.h"
#include "entry/RadioCodec.h"
#include "entry/RadioReader.h"
#include "entry/SerialPort.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, ConfigFileName);
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        FUZZ_REQUIRE(f != nullptr);
        FUZZ_REQUIRE(std::fwrite(text.data(), 1, text.size(), f) == text.size());
        FUZZ_REQUIRE(std::fclose(f) == 0);
    }

    std::vector<std::string> lines;
    ConfigValues read;
    try {
        lines = ReadTextLines(path);
        read = ReadConfigFile(folder);
    } catch (const FileError& e) {
        // Only a file past the line limit is refused, and then every value reads empty.
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
        FUZZ_REQUIRE(Values(ReadConfigOrEmpty(folder)) == Values(ConfigValues{}));
        return 0;
    }
    const std::vector<std::string> values = Values(read);
    FUZZ_REQUIRE(Values(ReadConfigOrEmpty(folder)) == values);
    for (int n = 1; n <= ConfigValueCount; ++n) {
        const std::string& value = values[static_cast<std::size_t>(n - 1)];
        const std::size_t at = static_cast<std::size_t>(n - 1);
        if (at >= lines.size()) {
            FUZZ_REQUIRE(value.empty());  // a short file's missing values
        } else if (n == 3 || n == 4) {
            FUZZ_REQUIRE(value == lines[at]);  // name and address are taken whole
        } else {
            // A value is its line, trimmed, or what a leading double quote encloses.
            const std::string trimmed = Trim(lines[at]);
            if (trimmed.empty() || trimmed.front() != '"')
                FUZZ_REQUIRE(value == trimmed);
            else
                FUZZ_REQUIRE(value.find('"') == std::string::npos && trimmed.compare(1, value.size(), value) == 0);
        }
    }

    // Saved and read again, the values settle after one round: a second save changes nothing.
    WriteConfigFile(folder, read);
    const ConfigValues once = ReadConfigFile(folder);
    WriteConfigFile(folder, once);
    FUZZ_REQUIRE(Values(ReadConfigFile(folder)) == Values(once));
    FUZZ_REQUIRE(ReadTextLines(path).size() == static_cast<std::size_t>(ConfigValueCount));

    // The values the transceiver reading takes from the file.
    (void)RadioReadable(read);
    if (auto family = FamilyOfRig(read.RigName)) {
        RadioCodec codec = CodecFor(*family, read);
        if (auto settings = ParsePortSettings(codec.setup.settings)) {
            FUZZ_REQUIRE(settings->baud > 0 && settings->dataBits >= 5 && settings->dataBits <= 8);
            FUZZ_REQUIRE(settings->stopBits == 1 || settings->stopBits == 2);
        }
        if (*family == RadioFamily::Icom) FUZZ_REQUIRE(codec.icomAddress == IcomAddressByte(read.IcomAddress));
    }
    (void)ParsePortSettings(read.BaudRate);
    return 0;
}
