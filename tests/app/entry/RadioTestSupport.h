/*
 * Builds the byte strings, configurations and expected results that the transceiver tests share.
 * Bytes and BigEndian32 make binary queries and replies, Icom wraps data in a reply frame,
 * RadioConfig fills the four radio settings, and BandOf maps a frequency text to a band name.
 * Exchanges joins these into one table of radio families, pairing each query and reply with the
 * frequency text and band the page should show and the line settings the port should use.
 */
#pragma once
// Small helpers shared by the transceiver tests.
#include "store/Config.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <termios.h>
#include <vector>

namespace zelk::testkit {

// Each int is cut to a char, so values such as 0xFE or 0 go in as single bytes, which a string
// literal could not hold when they are zero.
inline std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// The most significant byte comes first: 14025000 is 0x00D60128 and gives the bytes 0x00, 0xD6,
// 0x01, 0x28.
inline std::string BigEndian32(std::uint32_t v)
{
    return Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>(v & 0xFF)});
}

// Only the radio fields are set; the rest keep ConfigValues' defaults, and the baud rate and Icom
// address default to "None".
inline ConfigValues RadioConfig(const std::string& rig, const std::string& port, const std::string& baud = "None",
                                const std::string& icom = "None")
{
    ConfigValues c;
    c.RigName = rig;
    c.ComPort = port;
    c.BaudRate = baud;
    c.IcomAddress = icom;
    return c;
}

// The band a frequency text dates on the contact page ("" for none): its whole megahertz, the digits before
// the point (all of them without one).
inline std::string BandOf(const std::string& f)
{
    // Examples: "14.025" keeps "14" and gives "20M"; "0144.2" drops its leading zero to "144" and
    // gives "2M"; "1440" has four digits and gives "", so a number that only begins like a band's
    // never matches.
    std::string whole = f.substr(0, f.find('.'));
    // An empty whole part (".5", or an empty text) or any non-digit, such as a sign or a blank,
    // means no band.
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos) return "";
    whole.erase(0, whole.find_first_not_of('0'));
    // More than three digits cannot be a band and could overflow std::stoi; all zeros, such as
    // "000", erase to nothing.
    if (whole.empty() || whole.size() > 3) return "";
    switch (std::stoi(whole)) {
    case 1: return "160M";
    case 3: return "80M";
    case 5: return "60M";
    case 7: return "40M";
    case 10: return "30M";
    case 14: return "20M";
    case 18: return "17M";
    case 21: return "15M";
    case 24: return "12M";
    case 28: return "10M";
    case 50: case 51: return "6M";
    case 144: case 145: return "2M";
    default: return "";
    }
}

// A reading of each family: the configuration, what the program asks, what the radio answers, the
// frequency text read and the band it dates ("" for none), and the line's settings.
struct Exchange {
    // This is the label SCOPED_TRACE shows for the case.
    const char* name;
    ConfigValues config;  // ComPort is replaced by the simulator's device
    std::string query;
    std::string reply;
    std::string text;
    std::string band;
    // speed, stopBits and rtsCts are the line settings the program is expected to open the port
    // with.
    speed_t speed;
    int stopBits;
    bool rtsCts;
};

inline std::string Icom(std::initializer_list<int> data, int address = 0x04)
{
    // The reply frame puts 0xE0 before the address, whereas IcomQuery4 puts it after; the default
    // address 0x04 is the one IcomQuery4 carries.
    std::string s = Bytes({0xFE, 0xFE, 0xE0, address, 0x03});
    s += Bytes(data);
    return s + Bytes({0xFD});
}

inline const std::string IcomQuery4 = Bytes({0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD});
// The two replies differ only in FT0 and FT1; the exchanges expect VFO A's 14.025 for the first
// and VFO B's 7.040 for the second.
inline const std::string K2Reply0 = "FT0;FA00014025000;FB00007040000;MD3;";
inline const std::string K2Reply1 = "FT1;FA00014025000;FB00007040000;MD3;";
// These are eleven zero bytes, built with the count constructor because a string literal would
// stop at the first NUL.
inline const std::string Ft1000mpTail(11, '\0');

inline std::vector<Exchange> Exchanges()
{
    // Each call returns a fresh vector; the tests set the simulator's queryLength to query.size(),
    // so each whole query gets exactly one reply.
    return {
        {"Orion 20M", RadioConfig("Orion", ""), "?AF\r", "@AF14025000\r", "14.025 MHz", "20M", B57600, 1, true},
        {"Orion 40M", RadioConfig("Orion", ""), "?AF\r", "@AF07025000\r", "7.025 MHz", "40M", B57600, 1, true},
        {"Orion blank-padded", RadioConfig("Orion", ""), "?AF\r", "@AF 7025000\r", "7.025 MHz", "40M", B57600, 1, true},
        {"Orion blank-padded 160M", RadioConfig("Orion", ""), "?AF\r", "@AF 1825000\r", "1.825 MHz", "160M", B57600, 1, true},
        {"K3 20M", RadioConfig("K-3", ""), "FA;", "FA00014025000;", "14.025", "20M", B38400, 2, false},
        {"K3 40M", RadioConfig("K-3", ""), "FA;", "FA00007025000;", "7.025", "40M", B38400, 2, false},
        {"K3 14.1", RadioConfig("K-3", ""), "FA;", "FA00014100000;", "14.1", "20M", B38400, 2, false},
        {"K3 14 whole", RadioConfig("K-3", ""), "FA;", "FA00014000000;", "14", "20M", B38400, 2, false},
        {"K3 2M", RadioConfig("K-3", ""), "FA;", "FA00144200000;", "144.2", "2M", B38400, 2, false},
        {"K3 23cm", RadioConfig("K-3", ""), "FA;", "FA01296100000;", "1296.1", "", B38400, 2, false},
        {"K3 160M", RadioConfig("K-3", ""), "FA;", "FA00001830000;", "1.83", "160M", B38400, 2, false},
        // megahertz that begin like a band's are no band
        {"K3 100.5", RadioConfig("K-3", ""), "FA;", "FA00100500000;", "100.5", "", B38400, 2, false},
        {"K3 1440", RadioConfig("K-3", ""), "FA;", "FA01440000000;", "1440", "", B38400, 2, false},
        {"K3 1830", RadioConfig("K-3", ""), "FA;", "FA01830000000;", "1830", "", B38400, 2, false},
        {"K3 10120", RadioConfig("K-3", ""), "FA;", "FA10120000000;", "10120", "", B38400, 2, false},
        {"K2 VFO A", RadioConfig("K-2", ""), "FT;FA;FB;MD;", K2Reply0, "14.025 MHz", "20M", B4800, 2, false},
        {"K2 VFO B", RadioConfig("K-2", ""), "FT;FA;FB;MD;", K2Reply1, "7.040 MHz", "40M", B4800, 2, false},
        {"FTdx 20M", RadioConfig("FTdx5000", "", "38400"), "FA;", "FA14025000;", "14.025", "20M", B38400, 2, false},
        {"FT-450 40M", RadioConfig("FT-450", "", "4800"), "FA;", "FA07025000;", "7.025", "40M", B4800, 2, false},
        {"TS 20M", RadioConfig("TS-590S", "", "9600"), "FA;", "FA00014025000;", "14.025", "20M", B9600, 1, false},
        {"TS 2M", RadioConfig("TS-2000", "", "57600"), "FA;", "FA00144200000;", "144.200", "2M", B57600, 1, false},
        {"TS 23cm", RadioConfig("TS-2000", "", "57600"), "FA;", "FA01296100000;", "1296.100", "", B57600, 1, false},
        {"TS 1440", RadioConfig("TS-2000", "", "57600"), "FA;", "FA01440000000;", "1440.000", "", B57600, 1, false},
        {"Omni7 20M", RadioConfig("Omni7", ""), "?A\r", "A" + BigEndian32(14025000) + "\r", "14.025", "20M", B57600, 1, true},
        {"Jupiter 7.02512", RadioConfig("Jupiter", ""), "?A\r", "A" + Bytes({0x00, 0x6B, 0x31, 0xE0}) + "\r", "7.025", "40M",
         B57600, 1, true},
        {"Omni7 14.02", RadioConfig("Omni7", ""), "?A\r", "A" + BigEndian32(14020000) + "\r", "14.020", "20M", B57600, 1, true},
        {"Omni7 14 whole", RadioConfig("Omni7", ""), "?A\r", "A" + BigEndian32(14000000) + "\r", "14", "20M", B57600, 1, true},
        {"Omni7 top", RadioConfig("Omni7", ""), "?A\r", "A" + BigEndian32(54000000) + "\r", "54", "", B57600, 1, true},
        {"Omni7 bottom", RadioConfig("Omni7", ""), "?A\r", "A" + BigEndian32(100000) + "\r", "0.1", "", B57600, 1, true},
        {"FT-1000MP 20M", RadioConfig("FT-1000MP", "", "4800"), Bytes({0, 0, 0, 2, 0x10}),
         "\x01" + Bytes({0x01, 0x56, 0x68, 0x40}) + Ft1000mpTail, "14.025 MHz", "20M", B4800, 2, false},
        {"FT-1000MP 40M", RadioConfig("FT-1000MP", "", "4800"), Bytes({0, 0, 0, 2, 0x10}),
         "\x01" + Bytes({0x00, 0xAB, 0x82, 0x40}) + Ft1000mpTail, "7.025 MHz", "40M", B4800, 2, false},
        {"FT-1000MP top", RadioConfig("FT-1000MP", "", "4800"), Bytes({0, 0, 0, 2, 0x10}),
         "\x01" + BigEndian32(48000000) + Ft1000mpTail, "30", "", B4800, 2, false},
        {"FT-1000MP bottom", RadioConfig("FT-1000MP", "", "4800"), Bytes({0, 0, 0, 2, 0x10}),
         "\x01" + BigEndian32(160000) + Ft1000mpTail, "0.1 MHz", "", B4800, 2, false},
        {"Icom echo on", RadioConfig("IC-735", "", "19200", "Hex 4"), IcomQuery4,
         IcomQuery4 + Icom({0x00, 0x50, 0x02, 0x14, 0x00}), "14.025", "20M", B19200, 1, false},
        {"Icom echo off", RadioConfig("IC-735", "", "19200", "Hex 4"), IcomQuery4, Icom({0x00, 0x51, 0x02, 0x07, 0x00}),
         "7.0251", "40M", B19200, 1, false},
        {"Icom four bytes", RadioConfig("IC-735", "", "1200", "Hex 4"), IcomQuery4,
         IcomQuery4 + Icom({0x00, 0x50, 0x02, 0x14}), "14.025", "20M", B1200, 1, false},
        {"Icom 2M", RadioConfig("IC-7000", "", "115200", "Hex 70"), Bytes({0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD}),
         Icom({0x00, 0x00, 0x20, 0x44, 0x01}, 0x70), "144.2", "2M", B115200, 1, false},
        {"Icom 1440", RadioConfig("IC-7000", "", "115200", "Hex 70"), Bytes({0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD}),
         Icom({0x00, 0x00, 0x00, 0x40, 0x14}, 0x70), "1440", "", B115200, 1, false},
    };
}

}  // namespace zelk::testkit
