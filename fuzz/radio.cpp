// A transceiver's answer, whatever the radio or the line makes of it, read through the serial port
// interface by the reading loop, with a scripted clock so that no run waits for its time bounds.
//
// Input: family, Icom address (a text family's stray byte), bytes arriving per poll (low four bits) and
// the reply's variant (high four), port faults, then the radio's bytes. With the
// fault byte's Answers bit the port works and the radio answers the query with a reply built here from a
// frequency taken from the next eight bytes, and the frequency read must be that one, as written here,
// or, where the family's frame or its radios' coverage refuse it, the family's message; each further
// eight bytes are another frequency for the family's parser alone. A text family's reply may carry one
// stray byte put in or put over, which is read as the plain frame says, and a byte put in never reads
// as another frequency. Every frequency read must
// fall in the band its whole megahertz give it, or in none.
#include "Check.h"

#include "store/MemberLine.h"
#include "entry/BandFrequency.h"
#include "entry/RadioCodec.h"
#include "entry/RadioReader.h"
#include "store/SerialPort.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* Rigs[] = {"Orion", "Omni7", "K-2", "K-3", "IC-735", "FT-1000MP", "FTdx5000", "TS-590S"};

// Written out once more here, in the families' order: the query each writes, its port settings (the
// configured 4800 baud where the radio's own is not fixed), its attempts, what it says when no complete
// reply came, the bytes a reply needs (none: the Icom's, which depend on where its header stands), and
// what it says for a complete reply it cannot read, with the focus then on EXIT or not.
struct Family {
    std::string query, settings;
    int attempts;
    const char* giveUp;
    std::size_t complete;
    const char* badReply;
    bool badReplyFocusExit;
};
const Family Families[] = {
    {"?AF\r", "57600,n,8,1", 4, "A File Error has Occured - Please start again", 12,
     "A File Error has Occured - Please start again", false},
    {"?A\r", "57600,n,8,1", 1, "COM Port not read", 6, "COM Port not read", true},
    {"FT;FA;FB;MD;", "4800,n,8,2", 1, " Com Port Not Read ", 36, " Com Port Not Read ", false},
    {"FA;", "38400,n,8,2", 1, " Com Port Not Read ", 14, " Com Port Not Read ", false},
    {"", "4800,n,8,1", 1, "COM PORT NOT READ", 0, " AN ERROR HAS OCCURED ", false},
    {std::string("\x00\x00\x00\x02\x10", 5), "4800,n,8,2", 1, " THE COM PORT HAS NOT BEEN READ  ", 16,
     " THE COM PORT HAS NOT BEEN READ  ", false},
    {"FA;", "4800,n,8,2", 1, "ERROR READING FREQUENCY FROM THE CAT PORT", 11, "ERROR READING FREQUENCY FROM THE CAT PORT", false},
    {"FA;", "4800,n,8,1", 1, "ERROR READING FREQUENCY FROM THE CAT PORT", 14, "ERROR READING FREQUENCY FROM THE CAT PORT", false},
};

// The band plan as the contact page applies it to a frequency's text: the number its digits before the
// "." write (all its digits when it has no point; zeros may lead them) is the band's whole megahertz:
// 160 m 1, 80 m 3, 60 m 5, 40 m 7, 30 m 10, 20 m 14, 17 m 18, 15 m 21, 12 m 24, 10 m 28, 6 m 50 or 51,
// 2 m 144 or 145; any other number, or no digits there, is no band (-1).
int PlainBand(std::string_view f)
{
    static const std::pair<const char*, int> Megahertz[] = {{"1", 0},   {"3", 1},   {"5", 9},    {"7", 2},   {"10", 3},
                                                            {"14", 4},  {"18", 5},  {"21", 6},   {"24", 7},  {"28", 8},
                                                            {"50", 10}, {"51", 10}, {"144", 11}, {"145", 11}};
    std::string whole;
    for (char c : f) {
        if (c == '.') break;
        if (c < '0' || c > '9') return -1;
        if (!(whole.empty() && c == '0')) whole += c;
    }
    for (const auto& [mhz, band] : Megahertz)
        if (whole == mhz) return band;
    return -1;
}

enum Fault : std::uint8_t { OpenFails = 1, NoDevice = 2, WriteFails = 4, DiesWhenDry = 8, Answers = 16 };

struct Radio {
    std::string bytes;  // what the radio will send, in order, across every opening
    std::size_t sent = 0;
    std::size_t perPoll = 1;
    std::uint8_t faults = 0;
    Clock::time_point now{};
    std::vector<std::string> writes;
    int opens = 0;
    int livePorts = 0;
    bool answersQuery = false;  // silent until the query is written
};

class ScriptedPort final : public SerialPort {
public:
    explicit ScriptedPort(Radio& radio) : radio_(radio) { ++radio_.livePorts; }
    ~ScriptedPort() override { Close(); }
    bool Write(const std::string& bytes) override
    {
        FUZZ_REQUIRE(open_);
        radio_.writes.push_back(bytes);
        if (radio_.faults & WriteFails) return Fail("write failed");
        return true;
    }
    long Poll(int waitMs) override
    {
        FUZZ_REQUIRE(open_);
        FUZZ_REQUIRE(waitMs >= 0);
        std::size_t arriving = std::min(radio_.perPoll, radio_.bytes.size() - radio_.sent);
        if (radio_.answersQuery && radio_.writes.empty()) arriving = 0;
        waiting_ += radio_.bytes.substr(radio_.sent, arriving);
        radio_.sent += arriving;
        if (waiting_.empty()) {
            if (radio_.faults & DiesWhenDry) {
                Fail("the device went away");
                return -1;
            }
            radio_.now += std::chrono::milliseconds(waitMs);
        }
        return static_cast<long>(waiting_.size());
    }
    std::string ReadAll() override
    {
        FUZZ_REQUIRE(open_);
        return std::exchange(waiting_, {});
    }
    void Close() override
    {
        if (open_) --radio_.livePorts;
        open_ = false;
    }
    PortError Error() const override { return error_; }

private:
    bool Fail(const char* what)
    {
        error_ = {PortError::Kind::Failed, what};
        return false;
    }
    Radio& radio_;
    bool open_ = true;
    std::string waiting_;
    PortError error_;
};

class ScriptedPorts final : public SerialPorts {
public:
    explicit ScriptedPorts(Radio& radio) : radio_(radio) {}
    std::unique_ptr<SerialPort> Open(const std::string&, const PortSetup& setup, PortError& error) override
    {
        ++radio_.opens;
        FUZZ_REQUIRE(ParsePortSettings(setup.settings).has_value());
        if (radio_.faults & OpenFails) {
            error = (radio_.faults & NoDevice) ? PortError{PortError::Kind::NoDevice, "no serial device /dev/ttyS0"}
                                               : PortError{PortError::Kind::Failed, "permission denied"};
            return nullptr;
        }
        return std::make_unique<ScriptedPort>(radio_);
    }

private:
    Radio& radio_;
};

// MHz as digits with at most one point between digits, " MHz" after it for the families that say so.
bool IsFrequencyText(std::string text)
{
    const std::string unit = " MHz";
    if (text.size() > unit.size() && text.compare(text.size() - unit.size(), unit.size(), unit) == 0)
        text.resize(text.size() - unit.size());
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

// value as decimals fraction digits, trailing zeros and a bare point dropped ("14.025", "7", "7.0005").
std::string Decimal(std::uint64_t value, int decimals)
{
    std::string digits = std::to_string(value);
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? whole : whole + "." + fraction;
}

// Whole MHz, a point and three kHz digits: "7.025", "14.000".
std::string MhzKhz(std::uint64_t hz)
{
    const std::string khz = std::to_string(1000 + hz / 1000 % 1000);
    return std::to_string(hz / 1000000) + "." + khz.substr(1);
}

std::string Padded(std::uint64_t value, std::size_t width, char pad = '0')
{
    std::string s = std::to_string(value);
    return std::string(width - std::min(width, s.size()), pad) + s;
}

std::string BigEndian(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// What the byte-frame radios without a checksum tune to: 0.1 MHz up to the Omni7's 54 MHz, and up to
// the FT-1000MP's 30 MHz, which counts in steps of 0.625 Hz (160000 to 48000000 of them).
bool Omni7Tunes(std::uint32_t hz) { return hz >= 100000 && hz <= 54000000; }
bool Ft1000mpTunes(std::uint32_t units) { return units >= 160000 && units <= 48000000; }

// The Omni7's text for hz, kept to the kHz: "7.025", "14.025", and "14.02" as "14.020".
std::string Omni7Text(std::uint32_t hz)
{
    std::string t = Decimal(hz, 6);
    if (t.size() > 1 && t[1] == '.') t.resize(std::min<std::size_t>(t.size(), 5));
    if (t.size() > 2 && t[2] == '.') {
        t.resize(std::min<std::size_t>(t.size(), 6));
        if (t.size() == 5) t += '0';
    }
    return t;
}

// The FT-1000MP's text for units of 0.625 Hz: to the kHz with " MHz", whole megahertz bare.
std::string Ft1000mpText(std::uint32_t units)
{
    std::string t = Decimal(std::uint64_t{units} * 625, 9);
    if (t.size() > 1 && t[1] == '.') t = t.substr(0, 5) + " MHz";
    if (t.size() > 2 && t[2] == '.') t = t.substr(0, 6) + " MHz";
    return t;
}

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t from)
{
    std::uint32_t v = 0;
    for (std::size_t k = from; k < from + 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[k]);
    return v;
}

// What an Omni7 or FT-1000MP reply that has come whole reads as: the Omni7's answer is "A", four bytes
// of Hz and CR; the FT-1000MP's sixteen bytes hold the frequency in bytes 2 to 5. nullopt: refused.
std::optional<std::string> PlainByteFrame(RadioFamily family, const std::string& reply)
{
    if (family == RadioFamily::Omni7) {
        if (reply.size() < 6 || reply[0] != 'A' || reply[5] != '\r' || !Omni7Tunes(BigEndianAt(reply, 1))) return std::nullopt;
        return Omni7Text(BigEndianAt(reply, 1));
    }
    if (reply.size() < 16 || !Ft1000mpTunes(BigEndianAt(reply, 1))) return std::nullopt;
    return Ft1000mpText(BigEndianAt(reply, 1));
}

struct BuiltReply {
    std::string reply;
    std::optional<std::string> text;
};

std::uint64_t DigitsAt(const std::string& bytes, std::size_t from, std::size_t count)
{
    std::uint64_t v = 0;
    for (std::size_t k = from; k < from + count; ++k) v = v * 10 + static_cast<unsigned>(bytes[k] - '0');
    return v;
}

// What a text family's reply that has come whole reads as, nullopt: refused. Its first bytes must be
// the family's answer exactly as this pattern writes it, '#' for a digit; what follows is not read.
// The Orion's blanks before its first digit count as zeros; the K-2's FT digit is 0 (FA read) or 1
// (FB read).
std::optional<std::string> PlainTextFrame(RadioFamily family, std::string reply)
{
    std::string pattern;
    switch (family) {
    case RadioFamily::Orion:
        pattern = "@AF########\r";
        for (std::size_t k = 3; k < 10 && k < reply.size() && reply[k] == ' '; ++k) reply[k] = '0';
        break;
    case RadioFamily::K2: pattern = "FT#;FA###########;FB###########;MD#;"; break;
    case RadioFamily::K3:
    case RadioFamily::Ts: pattern = "FA###########;"; break;
    case RadioFamily::Ftdx: pattern = "FA########;"; break;
    default: return std::nullopt;
    }
    if (reply.size() < pattern.size()) return std::nullopt;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const bool digit = reply[k] >= '0' && reply[k] <= '9';
        if (pattern[k] == '#' ? !digit : reply[k] != pattern[k]) return std::nullopt;
    }
    switch (family) {
    case RadioFamily::Orion: return MhzKhz(DigitsAt(reply, 3, 8)) + " MHz";
    case RadioFamily::K2:
        if (reply[2] != '0' && reply[2] != '1') return std::nullopt;
        return MhzKhz(DigitsAt(reply, reply[2] == '0' ? 6 : 20, 11) % 100000000) + " MHz";
    case RadioFamily::K3: return Decimal(DigitsAt(reply, 2, 11) / 1000, 3);
    case RadioFamily::Ftdx: return MhzKhz(DigitsAt(reply, 2, 8));
    default: return MhzKhz(DigitsAt(reply, 2, 11));
    }
}

// A text family's reply with the byte stray put in before place at (variant 4) or put over the byte
// there (variant 8), at (n's top byte) counted modulo the places there are. A byte put in shifts what
// follows it: that must be refused, or read as before where it stands after the answer's end.
BuiltReply Garbled(RadioFamily family, BuiltReply built, std::uint64_t n, unsigned variant, char stray)
{
    std::string& reply = built.reply;
    const auto at = static_cast<std::size_t>(n >> 56);
    if (variant & 4)
        reply.insert(at % (reply.size() + 1), 1, stray);
    else
        reply[at % reply.size()] = stray;
    const std::optional<std::string> text = PlainTextFrame(family, reply);
    if (variant & 4) FUZZ_REQUIRE(!text || text == built.text);
    return {reply, text};
}

// A family's reply for a frequency taken from n, what the reading must show for it (nullopt: the
// family's refusal). variant picks among the ways a radio may answer (blank padding, an echo, the Icom's
// four or five bytes) or line noise may garble it (the Omni7's letter and end byte, the FT-1000MP's
// first byte, from n's upper bytes).
BuiltReply AnswerFor(RadioFamily family, std::uint64_t n, unsigned variant, unsigned char icomAddress)
{
    switch (family) {
    case RadioFamily::Orion: {
        const std::uint64_t hz = n % 100000000;
        // MHz from the 8 Hz digits' first two, blanks where the radio pads with them
        return {"@AF" + Padded(hz, 8, variant & 1 ? ' ' : '0') + "\r", MhzKhz(hz % 100000000) + " MHz"};
    }
    case RadioFamily::K2: {
        const std::uint64_t a = n % 100000000000, b = (n / 7 + 12345678) % 100000000000;
        const std::string fa = "FA" + Padded(a, 11) + ";", fb = "FB" + Padded(b, 11) + ";";
        const std::uint64_t shown = variant & 1 ? b : a;  // FT1: the B receiver's
        return {std::string(variant & 1 ? "FT1;" : "FT0;") + fa + fb + "MD3;", MhzKhz(shown % 100000000) + " MHz"};
    }
    case RadioFamily::K3: {
        const std::uint64_t hz = n % 100000000000;
        return {"FA" + Padded(hz, 11) + ";", Decimal(hz / 1000, 3)};
    }
    case RadioFamily::Ftdx: {
        const std::uint64_t hz = n % 100000000;
        return {"FA" + Padded(hz, 8) + ";", MhzKhz(hz)};
    }
    case RadioFamily::Ts: {
        const std::uint64_t hz = n % 100000000000;
        return {"FA" + Padded(hz, 11) + ";", MhzKhz(hz)};
    }
    case RadioFamily::Omni7: {
        const auto hz = static_cast<std::uint32_t>(n);
        const char letter = variant & 1 ? static_cast<char>(n >> 56) : 'A';
        const char end = variant & 1 ? static_cast<char>(n >> 48) : '\r';
        const bool read = letter == 'A' && end == '\r' && Omni7Tunes(hz);
        return {letter + BigEndian(hz) + end, read ? std::optional(Omni7Text(hz)) : std::nullopt};
    }
    case RadioFamily::Ft1000mp: {
        const auto units = static_cast<std::uint32_t>(n);  // of 0.625 Hz
        const char first = variant & 1 ? static_cast<char>(n >> 56) : '\0';
        return {first + BigEndian(units) + std::string(11, '\x11'),
                Ft1000mpTunes(units) ? std::optional(Ft1000mpText(units)) : std::nullopt};
    }
    case RadioFamily::Icom: {
        const bool five = variant & 1;
        const std::uint64_t hz = n % (five ? 10000000000 : 100000000);
        std::string reply;
        if (variant & 2 && icomAddress != 0xE0) reply += std::string{'\xFE', '\xFE', static_cast<char>(icomAddress), '\xE0', '\x03', '\xFD'};
        reply += std::string{'\xFE', '\xFE', '\xE0', static_cast<char>(icomAddress), '\x03'};
        for (std::uint64_t v = hz, k = 0; k < (five ? 5u : 4u); ++k, v /= 100)
            reply += static_cast<char>((v / 10 % 10) << 4 | v % 10);
        reply += '\xFD';
        std::string t = Decimal(hz, 6);
        return {reply, t.substr(0, 6)};
    }
    }
    return {};
}

// The family's answer; a text family's with variant 4 or 8 carries the Icom address byte as a stray byte.
BuiltReply BuildReply(RadioFamily family, std::uint64_t n, unsigned variant, unsigned char icomAddress)
{
    BuiltReply built = AnswerFor(family, n, variant, icomAddress);
    const bool text = family == RadioFamily::Orion || family == RadioFamily::K2 || family == RadioFamily::K3 ||
                      family == RadioFamily::Ftdx || family == RadioFamily::Ts;
    if (text && variant & 12) return Garbled(family, std::move(built), n, variant, static_cast<char>(icomAddress));
    return built;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    const RadioFamily family = static_cast<RadioFamily>(data[0] % 8);
    char address[8];
    std::snprintf(address, sizeof address, "Hex %X", unsigned(data[1]));
    Radio radio;
    radio.perPoll = 1 + data[2] % 16;
    radio.faults = data[3];
    radio.bytes.assign(reinterpret_cast<const char*>(data) + 4, size - 4);
    std::optional<BuiltReply> built;
    if (radio.faults & Answers && size >= 12) {
        std::uint64_t n = 0;
        for (int k = 0; k < 8; ++k) n = n << 8 | data[4 + k];
        built = BuildReply(family, n, data[2] >> 4, data[1]);
        radio.bytes = built->reply;
        radio.faults = 0;
        radio.answersQuery = true;
    }

    ConfigValues config;
    config.RigName = Rigs[data[0] % 8];
    config.ComPort = "com1";
    config.BaudRate = "4800";
    config.IcomAddress = address;
    FUZZ_REQUIRE(FamilyOfRig(config.RigName) == family);
    const RadioCodec codec = CodecFor(family, config);
    const Family& plain = Families[data[0] % 8];
    const std::string icomQuery = std::string("\xFE\xFE") + static_cast<char>(data[1]) + "\xE0\x03\xFD";
    FUZZ_REQUIRE(codec.query == (family == RadioFamily::Icom ? icomQuery : plain.query));
    FUZZ_REQUIRE(codec.setup.settings == plain.settings && codec.attempts == plain.attempts);
    FUZZ_REQUIRE(codec.giveUpMessage == plain.giveUp);
    if (plain.complete > 0) FUZZ_REQUIRE(ReplyComplete(codec, radio.bytes) == (radio.bytes.size() >= plain.complete));

    // The further frequencies, through the parser alone.
    for (std::size_t at = 12; built && at + 8 <= size; at += 8) {
        std::uint64_t n = 0;
        for (int k = 0; k < 8; ++k) n = n << 8 | data[at + static_cast<std::size_t>(k)];
        const BuiltReply more = BuildReply(family, n, data[2] >> 4, data[1]);
        FUZZ_REQUIRE(ReplyComplete(codec, more.reply));
        FUZZ_REQUIRE(FrequencyFromReply(codec, more.reply) == more.text);
        if (more.text) FUZZ_REQUIRE(BandFromFrequency(*more.text) == PlainBand(*more.text));
    }

    // The parser on its own, on everything the radio sends.
    if (ReplyComplete(codec, radio.bytes)) {
        const std::optional<std::string> text = FrequencyFromReply(codec, radio.bytes);
        if (text) FUZZ_REQUIRE(IsFrequencyText(*text));
        if (family == RadioFamily::Omni7 || family == RadioFamily::Ft1000mp)
            FUZZ_REQUIRE(text == PlainByteFrame(family, radio.bytes));
        else if (family != RadioFamily::Icom)
            FUZZ_REQUIRE(text == PlainTextFrame(family, radio.bytes));
    }

    RadioTiming timing;
    timing.now = [&radio] { return radio.now; };
    ScriptedPorts ports(radio);
    const Clock::time_point start = radio.now;
    RadioReading r = ReadTransceiver(config, ports, Date{2024, 6, 15}, [&radio] { radio.now += 1ms; }, timing);

    if (built) {
        FUZZ_REQUIRE(FrequencyFromReply(codec, built->reply) == built->text);
        if (built->text)
            FUZZ_REQUIRE(r.ok && r.frequencyText == *built->text);
        else
            FUZZ_REQUIRE(!r.ok && r.message == plain.badReply && r.focusExit == plain.badReplyFocusExit);
    }
    if (r.ok) {
        FUZZ_REQUIRE(r.message.empty());
        FUZZ_REQUIRE(IsFrequencyText(r.frequencyText));
        FUZZ_REQUIRE(r.dateText == "06-15-2024");
        FUZZ_REQUIRE(BandFromFrequency(r.frequencyText) == PlainBand(r.frequencyText));
    } else {
        FUZZ_REQUIRE(!r.message.empty());  // a configured radio that was not read always says why
        FUZZ_REQUIRE(r.frequencyText.empty());
    }
    if (radio.faults & OpenFails) FUZZ_REQUIRE(!r.ok && radio.opens == 1);
    FUZZ_REQUIRE(radio.opens >= 1 && radio.opens <= codec.attempts);
    FUZZ_REQUIRE(radio.writes.size() <= static_cast<std::size_t>(radio.opens));
    for (const std::string& w : radio.writes) FUZZ_REQUIRE(w == codec.query);
    FUZZ_REQUIRE(radio.livePorts == 0);  // closed on every way out
    // Each attempt has two pauses and one polling loop, each ending at its bound.
    FUZZ_REQUIRE(radio.now - start <= codec.attempts * 3 * (timing.loopBound + 2ms));
    return 0;
}
