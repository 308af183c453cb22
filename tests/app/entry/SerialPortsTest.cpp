// The program's serial ports: which device a ComPort opens, the settings texts, and what a
// reading says when the port is missing, refused or dies.
#include "RadioSimulator.h"
#include "RadioTestSupport.h"
#include "entry/RadioReader.h"
#include "platform/SerialPorts.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::testkit;

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // setenv's last argument 1 overwrites any value already set, and the destructor unsets the
    // variable rather than restoring it, so a value set before the scope is gone after it.
    ScopedEnv(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name string must outlive the object; every use here passes
    // a string literal.
    const char* name_;
};

// Twenty-three blanks, then the error heading. The long messages expected below start with it,
// while some rigs report only a short fixed text with no path or detail.
const std::string ErrorPrefix = std::string(23, ' ') + "AN ERROR HAS OCCURED: ";

}  // namespace

// com1 to com10 map to /dev/ttyS0 to /dev/ttyS9 in any letter case (com3 gives ttyS2), and a full
// /dev path passes through unchanged. A ZELK_COMn variable overrides the mapping for that one
// port.
TEST(SerialPorts, ComPortsMapToDevices)
{
    // Clears any inherited ZELK_COM3 so the plain mappings below are what get checked.
    unsetenv("ZELK_COM3");
    EXPECT_EQ(SerialDevicePath("com1"), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath("com3"), "/dev/ttyS2");
    EXPECT_EQ(SerialDevicePath("com10"), "/dev/ttyS9");
    EXPECT_EQ(SerialDevicePath("COM3"), "/dev/ttyS2");
    EXPECT_EQ(SerialDevicePath("Com10"), "/dev/ttyS9");
    EXPECT_EQ(SerialDevicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
    // Each of these maps to the empty string: com0 and COM11 fall outside 1..10, "com" has no
    // number, a device name without /dev/ is not taken as a path, and a trailing blank is not
    // trimmed.
    for (const char* none : {"None", "com0", "COM11", "com", "", "ttyUSB0", "com3 "})
        EXPECT_EQ(SerialDevicePath(none), "") << none;
    // The override applies to com3 however it is capitalised, and com4 still gets its plain
    // mapping.
    ScopedEnv env("ZELK_COM3", "/dev/ttyUSB1");
    EXPECT_EQ(SerialDevicePath("com3"), "/dev/ttyUSB1");
    EXPECT_EQ(SerialDevicePath("COM3"), "/dev/ttyUSB1");
    EXPECT_EQ(SerialDevicePath("com4"), "/dev/ttyS3");
}

// Settings text is "baud,parity,databits,stopbits". Rejected here: an empty, zero or non-numeric
// speed, parity x, 9 data bits, 3 stop bits, and three or five fields.
TEST(SerialPorts, SettingsTexts)
{
    auto s = ParsePortSettings("57600,n,8,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baud, 57600);
    EXPECT_EQ(s->parity, 'n');
    EXPECT_EQ(s->dataBits, 8);
    EXPECT_EQ(s->stopBits, 1);
    EXPECT_EQ(ParsePortSettings("4800,N,7,2")->stopBits, 2);
    for (const char* bad : {"None,n,8,2", ",n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8,3", "9600,n,8", "9600,n,8,1,1", "0,n,8,1"})
        EXPECT_FALSE(ParsePortSettings(bad)) << bad;
}

TEST(SerialPorts, AComPortNamedByTheEnvironmentReachesTheRadio)
{
    // a ComPort stored in capitals by another program is the same port
    for (const char* comPort : {"com7", "COM7", "Com7"}) {
        // queryLength 3 matches the "FA;" query the K-3 sends, as Received() confirms. The reply
        // FA00014025000; is expected to read as "14.025".
        SimulatedRadio radio({.queryLength = 3, .replies = {"FA00014025000;"}});
        // Set inside the loop, so each spelling gets a fresh variable that is removed at the end
        // of its pass.
        ScopedEnv env("ZELK_COM7", radio.Device());
        RadioReading r = ReadTransceiver(RadioConfig("K-3", comPort), *MakeQtSerialPorts(), Date{});
        EXPECT_EQ(r.frequencyText, "14.025") << comPort << ": " << r.message;
        EXPECT_EQ(radio.Received(), "FA;") << comPort;
    }
}

// Each rig has its own missing-port text. IC-7600, Orion, Omni7, K-3, K-2 and FT-1000MP give "
// Incorrect COM Port ". FTdx5000 and TS-590S give the prefixed "no serial device" text with the
// path. In every case the reading has ok, focusExit and the frequency cleared.
TEST(SerialPorts, AMissingDeviceGivesItsMessageAndNothingElse)
{
    const std::string missing = "/dev/zelk-no-such-port";
    const std::pair<ConfigValues, std::string> cases[] = {
        {RadioConfig("IC-7600", missing, "9600", "Hex 7A"), " Incorrect COM Port "},
        {RadioConfig("FTdx5000", missing, "9600"), ErrorPrefix + "no serial device " + missing},
        {RadioConfig("TS-590S", missing, "9600"), ErrorPrefix + "no serial device " + missing},
        {RadioConfig("Orion", missing), " Incorrect COM Port "},
        {RadioConfig("Omni7", missing), " Incorrect COM Port "},
        {RadioConfig("K-3", missing), " Incorrect COM Port "},
        {RadioConfig("K-2", missing), " Incorrect COM Port "},
        {RadioConfig("FT-1000MP", missing, "4800"), " Incorrect COM Port "},
        {RadioConfig("K-3", "COM11"), " Incorrect COM Port "},
    };
    for (const auto& [config, message] : cases) {
        RadioReading r = ReadTransceiver(config, *MakeQtSerialPorts(), Date{});
        EXPECT_FALSE(r.ok) << config.RigName;
        EXPECT_EQ(r.message, message) << config.RigName;
        EXPECT_FALSE(r.focusExit) << config.RigName;
        EXPECT_EQ(r.frequencyText, "") << config.RigName;
    }
    // A ZELK_COM2 that names an absent device counts as a wrong port, just like an unmapped name.
    ScopedEnv env("ZELK_COM2", missing);
    EXPECT_EQ(ReadTransceiver(RadioConfig("IC-703", "com2", "9600", "Hex 68"), *MakeQtSerialPorts(), Date{}).message,
              " Incorrect COM Port ");
}

// With speed "None", the FT-950 message shows the settings text built as "None,n,8,2" and refused.
// The IC-7600 gives only its short generic text. An empty Received() shows nothing reached the
// line.
TEST(SerialPorts, ARefusedSpeedIsAnErrorOfTheReading)
{
    SimulatedRadio radio({.queryLength = 3});
    EXPECT_EQ(ReadTransceiver(RadioConfig("FT-950", radio.Device(), "None"), *MakeQtSerialPorts(), Date{}).message,
              ErrorPrefix + "the port settings \"None,n,8,2\" are not valid");
    EXPECT_EQ(ReadTransceiver(RadioConfig("IC-7600", radio.Device(), "None", "Hex 7A"), *MakeQtSerialPorts(), Date{}).message,
              " AN ERROR HAS OCCURED ");
    EXPECT_EQ(radio.Received(), "");
}

TEST(SerialPorts, ALineThatDiesWhileReadingIsAnError)
{
    const std::pair<ConfigValues, std::string> cases[] = {
        {RadioConfig("TS-590S", "", "9600"), ErrorPrefix + "reading from %1 failed"},
        {RadioConfig("IC-7600", "", "9600", "Hex 7A"), " AN ERROR HAS OCCURED "},
        {RadioConfig("K-3", ""), ErrorPrefix + "reading from %1 failed"},
    };
    // Taken by value because config and message are changed per pass and the array is const.
    for (auto [config, message] : cases) {
        // hangUpOnQuery drops the line when the query arrives. The IC-7600 is given a six-byte
        // query, the others three.
        SimulatedRadio radio({.queryLength = config.RigName == "IC-7600" ? 6u : 3u, .hangUpOnQuery = true});
        config.ComPort = radio.Device();
        // The device path only exists once the radio is made, so it is put in place of %1 in the
        // expected message here.
        if (auto at = message.find("%1"); at != std::string::npos) message.replace(at, 2, radio.Device());
        RadioReading r = ReadTransceiver(config, *MakeQtSerialPorts(), Date{});
        EXPECT_FALSE(r.ok) << config.RigName;
        EXPECT_EQ(r.message, message) << config.RigName;
    }
}

// The first reply is a run of "?;" that makes the K-3 reading give up with " Com Port Not Read ".
// The second reading, through the same ports object, still gets "7.025", and Queries() of 2 shows
// it reached the radio.
TEST(SerialPorts, ThePortIsFreeAgainAfterEveryReading)
{
    // a reading that gave up and one that failed on a bad reply leave the port closed for the next
    SimulatedRadio radio({.queryLength = 3, .replies = {"?;?;?;?;?;?;?;", "FA00007025000;"}});
    auto ports = MakeQtSerialPorts();
    EXPECT_EQ(ReadTransceiver(RadioConfig("K-3", radio.Device()), *ports, Date{}).message, " Com Port Not Read ");
    RadioReading r = ReadTransceiver(RadioConfig("K-3", radio.Device()), *ports, Date{});
    EXPECT_EQ(r.frequencyText, "7.025");
    EXPECT_EQ(radio.Queries(), 2);
}
