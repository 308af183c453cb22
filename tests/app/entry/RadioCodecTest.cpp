// The transceiver rules that need no port: which reader a RigName takes, the Icom address, the
// number texts.
#include "RadioTestSupport.h"
#include "entry/RadioCodec.h"
#include "entry/RadioReader.h"

#include <gtest/gtest.h>
#include <clocale>

using namespace zelk;
using namespace zelk::testkit;

TEST(RadioDispatch, EachRigNameTakesItsReaderExactly)
{
    // Rig names must match exactly, case included, so "ic-7600", "K3" and "FTdx-5000" take no
    // reader, and nor does a bare "IC-". Every "IC-" model named here takes the Icom reader, and
    // "Jupiter" shares the Omni7 reader.
    const std::pair<const char*, std::optional<RadioFamily>> cases[] = {
        {"Orion", RadioFamily::Orion},   {"Omni7", RadioFamily::Omni7},    {"Jupiter", RadioFamily::Omni7},
        {"K-2", RadioFamily::K2},        {"K-3", RadioFamily::K3},         {"IC-7800", RadioFamily::Icom},
        {"IC-703", RadioFamily::Icom},   {"IC-756Pro3", RadioFamily::Icom}, {"FT-1000MP", RadioFamily::Ft1000mp},
        {"FTdx5000", RadioFamily::Ftdx}, {"FTdx3000", RadioFamily::Ftdx},  {"FT-2000", RadioFamily::Ftdx},
        {"FT-950", RadioFamily::Ftdx},   {"FT-450", RadioFamily::Ftdx},    {"TS-990S", RadioFamily::Ts},
        {"TS-590S", RadioFamily::Ts},    {"TS-480S", RadioFamily::Ts},     {"TS-2000", RadioFamily::Ts},
        {"None", std::nullopt},          {"ic-7600", std::nullopt},        {"K3", std::nullopt},
        {"FTdx-5000", std::nullopt},     {"IC-", std::nullopt},            {"", std::nullopt},
    };
    for (auto [rig, family] : cases) EXPECT_EQ(FamilyOfRig(rig), family) << rig;
}

// A port layer that only counts what is asked of it.
class CountingPorts : public SerialPorts {
public:
    // Records the port and its settings text, then fails as if no device were there. Each reading
    // therefore stops right after its single open, and the test sees exactly what was asked for.
    std::unique_ptr<SerialPort> Open(const std::string& comPort, const PortSetup& setup, PortError& error) override
    {
        opened.push_back(comPort + " " + setup.settings);
        error = {PortError::Kind::NoDevice, "none here"};
        return nullptr;
    }
    std::vector<std::string> opened;
};

TEST(RadioDispatch, NothingIsReadWithoutARadioAndAPort)
{
    // Each config lacks a usable rig or port: a rig or port of "None", an empty one, or a rig name
    // no reader takes.
    const ConfigValues cases[] = {RadioConfig("K-3", "None"), RadioConfig("None", "com3"), RadioConfig("K3", "com3"),
                                  RadioConfig("ic-7600", "com3", "9600", "Hex 7A"), RadioConfig("K-3", ""),
                                  RadioConfig("", "com3")};
    for (const ConfigValues& c : cases) {
        CountingPorts ports;
        RadioReading r = ReadTransceiver(c, ports, Date{2024, 6, 15});
        EXPECT_FALSE(r.ok);
        // A reading that never starts gives an empty message, unlike a failed read, which carries
        // its family's text.
        EXPECT_EQ(r.message, "") << c.RigName;
        EXPECT_TRUE(ports.opened.empty()) << c.RigName;
    }
    // RadioReadable looks only at whether a rig and a port are named. "K3", which no reader takes,
    // still passes, and a port in capitals counts the same.
    EXPECT_FALSE(RadioReadable(RadioConfig("K-3", "None")));
    EXPECT_FALSE(RadioReadable(RadioConfig("None", "com1")));
    EXPECT_FALSE(RadioReadable(RadioConfig("K-3", "")));
    EXPECT_FALSE(RadioReadable(RadioConfig("", "com1")));
    EXPECT_TRUE(RadioReadable(RadioConfig("K3", "com1")));
    EXPECT_TRUE(RadioReadable(RadioConfig("K-3", "COM1")));
}

TEST(RadioDispatch, SettingsTextsFollowTheBaudRate)
{
    // FTdx3000, TS-2000, FT-1000MP and IC-7200 take the configured baud. K-3 always opens at 38400
    // and K-2 at 4800, both with two stop bits, and the Orion and Omni7 open at 57600 with one,
    // whatever the baud says. FTdx3000 and FT-1000MP also use two stop bits.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"FTdx3000", "38400", "38400,n,8,2"}, {"TS-2000", "9600", "9600,n,8,1"},   {"FT-1000MP", "4800", "4800,n,8,2"},
        {"IC-7200", "19200", "19200,n,8,1"},  {"K-3", "1200", "38400,n,8,2"},    {"K-2", "None", "4800,n,8,2"},
        {"Orion", "None", "57600,n,8,1"},     {"Omni7", "9600", "57600,n,8,1"},
    };
    for (auto [rig, baud, settings] : cases) {
        CountingPorts ports;
        ReadTransceiver(RadioConfig(rig, "com10", baud), ports, Date{});
        ASSERT_EQ(ports.opened.size(), 1u) << rig;
        EXPECT_EQ(ports.opened[0], std::string("com10 ") + settings) << rig;
    }
}

TEST(RadioDispatch, IcomAddressTexts)
{
    EXPECT_EQ(IcomAddressByte("Hex 4"), 0x04);
    EXPECT_EQ(IcomAddressByte("Hex 6A"), 0x6A);
    EXPECT_EQ(IcomAddressByte("Hex 1E"), 0x1E);
    // A valid text is "Hex " followed by one or two upper-case hex digits. Lower case, a third
    // digit, a missing prefix or a non-hex letter all give no address.
    for (const char* none : {"None", "", "Hex ", "Hex 6a", "Hex 123", "hex 6A", "Hex G1", "6A"})
        EXPECT_EQ(IcomAddressByte(none), std::nullopt) << none;

    // The address byte takes the third place in the query, after the two 0xFE bytes.
    const std::string q4 = CodecFor(RadioFamily::Icom, RadioConfig("IC-735", "com1", "9600", "Hex 4")).query;
    EXPECT_EQ(q4, Bytes({0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD}));
    const std::string q6a = CodecFor(RadioFamily::Icom, RadioConfig("IC-7800", "com1", "9600", "Hex 6A")).query;
    EXPECT_EQ(q6a, Bytes({0xFE, 0xFE, 0x6A, 0xE0, 0x03, 0xFD}));
}

TEST(RadioNumbers, ShortestDecimalTextWithAPointWhateverTheLocale)
{
    // The current locale is saved and restored so that the comma locale set below does not leak
    // into other tests.
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    // If that locale is not installed, setlocale fails and the checks run under the current
    // locale, which must still give a point.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale where one is installed
    EXPECT_EQ(DecimalText(14025, 3), "14.025");
    // Trailing zeros are dropped, and the point goes with them when nothing is left after it, as
    // "14" shows.
    EXPECT_EQ(DecimalText(14100, 3), "14.1");
    EXPECT_EQ(DecimalText(14000, 3), "14");
    EXPECT_EQ(DecimalText(7025120, 6), "7.02512");
    // A value with fewer digits than decimals is padded with leading zeros: 5 with three decimals
    // is 0.005.
    EXPECT_EQ(DecimalText(5, 3), "0.005");
    EXPECT_EQ(DecimalText(42, 0), "42");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(RadioNumbers, ByteFrameTextsAreCutAsTheFamiliesCutThem)
{
    RadioCodec omni = CodecFor(RadioFamily::Omni7, {});
    RadioCodec ftmp = CodecFor(RadioFamily::Ft1000mp, RadioConfig("FT-1000MP", "com1", "4800"));
    // An Omni7 reply is "A", the frequency in hertz as four big-endian bytes, then a carriage
    // return. An FT-1000MP reply is 0x01, four big-endian bytes counting 0.625 Hz steps, then
    // eleven zero bytes.
    auto omniText = [&](std::uint32_t hz) { return FrequencyFromReply(omni, "A" + BigEndian32(hz) + "\r"); };
    auto ftmpText = [&](std::uint32_t units) { return FrequencyFromReply(ftmp, "\x01" + BigEndian32(units) + std::string(11, '\0')); };
    EXPECT_EQ(omniText(14100000), "14.1");
    EXPECT_EQ(omniText(7100000), "7.1");
    EXPECT_EQ(omniText(50125000), "50.125");
    // 22440000 steps of 0.625 Hz are 14025000 Hz, and this text carries a " MHz" suffix, unlike
    // the Omni7's texts.
    EXPECT_EQ(ftmpText(22440000), "14.025 MHz");
    EXPECT_EQ(ftmpText(22440001), "14.025 MHz");  // 14.025000625 MHz
    EXPECT_EQ(ftmpText(22400000), "14");  // whole MHz: neither cut applies
}
