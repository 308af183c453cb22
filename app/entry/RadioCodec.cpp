#include "entry/RadioCodec.h"

#include <string_view>

namespace zelk {

namespace {

const char* const ComPortNotRead = " Com Port Not Read ";
const char* const CatPortError = "ERROR READING FREQUENCY FROM THE CAT PORT";
const char* const CatFileError = "A File Error has Occured - Please start again";
const char* const IncorrectComPort = " Incorrect COM Port ";
const char* const IcomError = " AN ERROR HAS OCCURED ";
const std::string ErrorPrefix = std::string(23, ' ') + "AN ERROR HAS OCCURED: ";

// The answer letters, then count digits, then the end byte, standing at from (0-based). No byte may
// stand between them: a stray one would move the digits to another place value.
bool AnswerAt(const std::string& reply, std::size_t from, std::string_view letters, std::size_t count, char end)
{
    if (reply.size() < from + letters.size() + count + 1) return false;
    if (reply.compare(from, letters.size(), letters) != 0) return false;
    const std::size_t digits = from + letters.size();
    for (std::size_t i = digits; i < digits + count; ++i)
        if (reply[i] < '0' || reply[i] > '9') return false;
    return reply[digits + count] == end;
}

std::uint64_t Number(const std::string& digits)
{
    std::uint64_t v = 0;
    for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}

// Whole MHz digits without leading zeros (one digit kept), ".", then the kHz digits.
std::string MhzText(const std::string& mhz, const std::string& khz)
{
    std::size_t lead = 0;
    while (lead + 1 < mhz.size() && mhz[lead] == '0') ++lead;
    return mhz.substr(lead) + "." + khz;
}

std::uint32_t BigEndian32(const std::string& reply, std::size_t from)
{
    std::uint32_t v = 0;
    for (std::size_t i = from - 1; i < from + 3; ++i) v = (v << 8) | static_cast<unsigned char>(reply[i]);
    return v;
}

std::string Left(const std::string& s, std::size_t n) { return s.substr(0, n); }

// What the byte-frame radios without a checksum tune to, from the 100 kHz their receivers start at:
// anything else in the frequency bytes is line noise, not a reading.
constexpr std::uint32_t LowestHz = 100000;
constexpr std::uint32_t Omni7HighestHz = 54000000;
constexpr std::uint32_t Ft1000mpHighestHz = 30000000;

// hz given as hzTimes8 / 8, so the FT-1000MP's 0.625 Hz steps (5/8 Hz) compare exactly
bool Tunable(std::uint64_t hzTimes8, std::uint32_t highestHz)
{
    return hzTimes8 >= std::uint64_t{LowestHz} * 8 && hzTimes8 <= std::uint64_t{highestHz} * 8;
}

// Where the Icom reply's data begin: after FE FE E0 <address> 03, echo or not.
std::optional<std::size_t> IcomDataStart(const RadioCodec& codec, const std::string& reply)
{
    if (!codec.icomAddress) return std::nullopt;
    const std::string header{'\xFE', '\xFE', '\xE0', static_cast<char>(*codec.icomAddress), '\x03'};
    std::size_t at = reply.find(header);
    if (at == std::string::npos) return std::nullopt;
    return at + header.size();
}

// Radios send four or five frequency bytes before FD; the sixth byte must be FD.
std::optional<std::string> IcomData(const std::string& reply, std::size_t start)
{
    for (std::size_t n : {4u, 5u}) {
        if (reply.size() > start + n && static_cast<unsigned char>(reply[start + n]) == 0xFD)
            return reply.substr(start, n);
    }
    return std::nullopt;
}

}  // namespace

std::optional<RadioFamily> FamilyOfRig(const std::string& rig)
{
    if (rig == "Orion") return RadioFamily::Orion;
    if (rig == "Omni7" || rig == "Jupiter") return RadioFamily::Omni7;
    if (rig == "K-2") return RadioFamily::K2;
    if (rig == "K-3") return RadioFamily::K3;
    if (rig.compare(0, 4, "IC-7") == 0 && rig.size() >= 4) return RadioFamily::Icom;
    if (rig == "FT-1000MP") return RadioFamily::Ft1000mp;
    if (rig == "FTdx5000" || rig == "FTdx3000" || rig == "FT-2000" || rig == "FT-950" || rig == "FT-450")
        return RadioFamily::Ftdx;
    if (rig == "TS-990S" || rig == "TS-590S" || rig == "TS-480S" || rig == "TS-2000") return RadioFamily::Ts;
    return std::nullopt;
}

std::optional<unsigned char> IcomAddressByte(const std::string& text)
{
    if (text.size() < 5 || text.size() > 6 || text.compare(0, 4, "Hex ") != 0) return std::nullopt;
    unsigned v = 0;
    for (std::size_t i = 4; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            v = v * 16 + static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return static_cast<unsigned char>(v);
}

RadioCodec CodecFor(RadioFamily family, const ConfigValues& config)
{
    RadioCodec c;
    c.family = family;
    switch (family) {
    case RadioFamily::Orion:
        c.setup = {"57600,n,8,1", Handshake::RtsCts, false, false};
        c.query = "?AF\r";
        c.pollLimit = 15000;
        c.attempts = 4;
        c.retryOnBadReply = true;
        c.giveUpMessage = CatFileError;
        break;
    case RadioFamily::K3:
        c.setup = {"38400,n,8,2", Handshake::None, true, true};
        c.query = "FA;";
        c.pauseAfterQuery = 500;
        c.pollLimit = 10000;
        c.giveUpMessage = ComPortNotRead;
        break;
    case RadioFamily::K2:
        c.setup = {"4800,n,8,2", Handshake::None, std::nullopt, std::nullopt};
        c.query = "FT;FA;FB;MD;";
        c.pauseAfterQuery = 110000;
        c.pollLimit = 8000;
        c.giveUpMessage = ComPortNotRead;
        break;
    case RadioFamily::Ftdx:
    case RadioFamily::Ts:
        c.setup = {config.BaudRate + (family == RadioFamily::Ftdx ? ",n,8,2" : ",n,8,1"), Handshake::None, true, true};
        c.query = "FA;";
        c.pauseAfterQuery = 500;
        c.pollLimit = 8000;
        c.giveUpMessage = CatPortError;
        break;
    case RadioFamily::Omni7:
        c.setup = {"57600,n,8,1", Handshake::RtsCts, true, true};
        c.query = "?A\r";
        c.pollLimit = 80000;
        c.giveUpMessage = "COM Port not read";
        c.focusExitOnGiveUp = true;
        break;
    case RadioFamily::Ft1000mp:
        c.setup = {config.BaudRate + ",n,8,2", Handshake::None, false, false};
        c.query = std::string("\x00\x00\x00\x02\x10", 5);
        c.pauseAfterQuery = 500;
        c.pollLimit = 16000;
        c.giveUpMessage = " THE COM PORT HAS NOT BEEN READ  ";
        break;
    case RadioFamily::Icom:
        c.setup = {config.BaudRate + ",n,8,1", Handshake::None, true, true};
        c.icomAddress = IcomAddressByte(config.IcomAddress);
        c.query = "\xFE\xFE";
        if (c.icomAddress) c.query += static_cast<char>(*c.icomAddress);
        c.query += "\xE0\x03\xFD";
        c.pauseAfterOpen = 5000;
        c.pauseAfterQuery = 5000;
        c.pollLimit = 80000;
        c.giveUpMessage = "COM PORT NOT READ";
        c.focusExitOnGiveUp = true;
        break;
    }
    return c;
}

bool ReplyComplete(const RadioCodec& codec, const std::string& reply)
{
    switch (codec.family) {
    case RadioFamily::Orion: return reply.size() >= 12;
    case RadioFamily::K3: return reply.size() >= 14;
    case RadioFamily::K2: return reply.size() >= 36;
    case RadioFamily::Ftdx: return reply.size() >= 11;
    case RadioFamily::Ts: return reply.size() >= 14;
    case RadioFamily::Omni7: return reply.size() >= 6;
    case RadioFamily::Ft1000mp: return reply.size() >= 16;
    case RadioFamily::Icom: {
        auto start = IcomDataStart(codec, reply);
        return start && reply.size() >= *start + 5 && (IcomData(reply, *start) || reply.size() >= *start + 6);
    }
    }
    return false;
}

std::optional<std::string> FrequencyFromReply(const RadioCodec& codec, const std::string& reply)
{
    switch (codec.family) {
    case RadioFamily::Orion: {
        // @AF, the frequency in Hz as 8 digits, CR; the radio pads a short number with leading blanks
        std::string padded = Left(reply, 12);
        std::size_t lead = 3;
        while (lead < 10 && lead < padded.size() && padded[lead] == ' ') padded[lead++] = '0';
        if (!AnswerAt(padded, 0, "@AF", 8, '\r')) return std::nullopt;
        return MhzText(padded.substr(3, 2), padded.substr(5, 3)) + " MHz";
    }
    case RadioFamily::K2: {
        // FTn; then FA and FB with 11 digits of Hz each, MDn; each answer where the radio puts it. The
        // VFO that transmits is the one read: FT0 for VFO A, FT1 for VFO B.
        if (!AnswerAt(reply, 0, "FT", 1, ';') || reply[2] > '1' || !AnswerAt(reply, 4, "FA", 11, ';') ||
            !AnswerAt(reply, 18, "FB", 11, ';') || !AnswerAt(reply, 32, "MD", 1, ';'))
            return std::nullopt;
        const std::size_t mhz = reply[2] == '0' ? 9 : 23;  // the tens of MHz in FA's or FB's digits
        return MhzText(reply.substr(mhz, 2), reply.substr(mhz + 2, 3)) + " MHz";
    }
    case RadioFamily::K3: {
        // FA, 11 digits of Hz and ";", read to the kHz: a radio above 999 MHz keeps its thousands
        if (!AnswerAt(reply, 0, "FA", 11, ';')) return std::nullopt;
        return DecimalText(Number(reply.substr(2, 8)), 3);
    }
    case RadioFamily::Ftdx: {
        if (!AnswerAt(reply, 0, "FA", 8, ';')) return std::nullopt;  // FA, 8 digits of Hz, ";"
        return MhzText(reply.substr(2, 2), reply.substr(4, 3));
    }
    case RadioFamily::Ts: {
        if (!AnswerAt(reply, 0, "FA", 11, ';')) return std::nullopt;  // FA, 11 digits of Hz, ";": read to the kHz
        return MhzText(reply.substr(2, 5), reply.substr(7, 3));
    }
    case RadioFamily::Omni7: {
        // the answer to ?A: the command letter, four frequency bytes, CR
        if (reply.size() < 6 || reply[0] != 'A' || reply[5] != '\r') return std::nullopt;
        const std::uint32_t hz = BigEndian32(reply, 2);
        if (!Tunable(std::uint64_t{hz} * 8, Omni7HighestHz)) return std::nullopt;
        std::string t = DecimalText(hz, 6);
        if (t.size() > 1 && t[1] == '.') t = Left(t, 5);
        if (t.size() > 2 && t[2] == '.') {
            t = Left(t, 6);
            if (t.size() == 5) t += "0";
        }
        return t;
    }
    case RadioFamily::Ft1000mp: {
        if (reply.size() < 16) return std::nullopt;
        // units of 0.625 Hz: MHz = value * 625 / 10^9
        const std::uint64_t units = BigEndian32(reply, 2);
        if (!Tunable(units * 5, Ft1000mpHighestHz)) return std::nullopt;
        std::string t = DecimalText(units * 625, 9);
        if (t.size() > 1 && t[1] == '.') t = Left(t, 5) + " MHz";
        if (t.size() > 2 && t[2] == '.') t = Left(t, 6) + " MHz";
        return t;
    }
    case RadioFamily::Icom: {
        auto start = IcomDataStart(codec, reply);
        if (!start) return std::nullopt;
        auto data = IcomData(reply, *start);
        if (!data) return std::nullopt;
        // two BCD digits a byte, lowest first
        std::uint64_t hz = 0;
        for (auto it = data->rbegin(); it != data->rend(); ++it) {
            unsigned b = static_cast<unsigned char>(*it);
            if ((b >> 4) > 9 || (b & 0x0F) > 9) return std::nullopt;
            hz = hz * 100 + (b >> 4) * 10 + (b & 0x0F);
        }
        return Left(DecimalText(hz, 6), 6);
    }
    }
    return std::nullopt;
}

std::string BadReplyMessage(const RadioCodec& codec)
{
    return codec.family == RadioFamily::Icom ? std::string(IcomError) : codec.giveUpMessage;
}

std::string PortFailureMessage(const RadioCodec& codec, const PortError& error)
{
    switch (codec.family) {
    case RadioFamily::Ftdx:
    case RadioFamily::Ts: return ErrorPrefix + error.description;
    case RadioFamily::Icom: return error.kind == PortError::Kind::NoDevice ? IncorrectComPort : IcomError;
    default: return error.kind == PortError::Kind::NoDevice ? std::string(IncorrectComPort) : ErrorPrefix + error.description;
    }
}

std::string DecimalText(std::uint64_t value, int decimals)
{
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    std::string text = std::to_string(value / scale);
    if (decimals <= 0) return text;
    std::string fraction = std::to_string(value % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace zelk
