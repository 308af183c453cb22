#pragma once
// Small helpers shared by the transceiver tests.
#include "store/Config.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zelk::testkit {

inline std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

inline std::string BigEndian32(std::uint32_t v)
{
    return Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>(v & 0xFF)});
}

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

// The band a frequency text dates on the contact page ("" for none); digits alone are whole MHz.
inline std::string BandOf(std::string f)
{
    if (!f.empty() && f.find_first_not_of("0123456789") == std::string::npos) f += ".";
    auto starts = [&](const char* p) { return f.rfind(p, 0) == 0; };
    if (starts("1.")) return "160M";
    if (starts("3.")) return "80M";
    if (starts("7.")) return "40M";
    if (starts("10")) return "30M";
    if (starts("14.")) return "20M";
    if (starts("18")) return "17M";
    if (starts("21")) return "15M";
    if (starts("24")) return "12M";
    if (starts("28")) return "10M";
    if (starts("5.")) return "60M";
    if (starts("50") || starts("51")) return "6M";
    if (starts("144") || starts("145")) return "2M";
    return "";
}

}  // namespace zelk::testkit
