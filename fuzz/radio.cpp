// A transceiver's answer, whatever the radio or the line makes of it, read through the serial port
// interface by the reading loop, with a scripted clock so that no run waits for its time bounds.
//
// Input: family, Icom address, bytes arriving per poll, port faults, then the radio's bytes.
#include "Check.h"

#include "db/MemberLine.h"
#include "entry/BandFrequency.h"
#include "entry/RadioCodec.h"
#include "entry/RadioReader.h"
#include "entry/SerialPort.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* Rigs[] = {"Orion", "Omni7", "K-2", "K-3", "IC-735", "FT-1000MP", "FTdx5000", "TS-590S"};

enum Fault : std::uint8_t { OpenFails = 1, NoDevice = 2, WriteFails = 4, DiesWhenDry = 8 };

struct Radio {
    std::string bytes;  // what the radio will send, in order, across every opening
    std::size_t sent = 0;
    std::size_t perPoll = 1;
    std::uint8_t faults = 0;
    Clock::time_point now{};
    std::vector<std::string> writes;
    int opens = 0;
    int livePorts = 0;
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

    ConfigValues config;
    config.RigName = Rigs[data[0] % 8];
    config.ComPort = "com1";
    config.BaudRate = "4800";
    config.IcomAddress = address;
    FUZZ_REQUIRE(FamilyOfRig(config.RigName) == family);
    const RadioCodec codec = CodecFor(family, config);

    // The parser on its own, on everything the radio sends.
    if (ReplyComplete(codec, radio.bytes))
        if (auto text = FrequencyFromReply(codec, radio.bytes)) FUZZ_REQUIRE(IsFrequencyText(*text));

    RadioTiming timing;
    timing.now = [&radio] { return radio.now; };
    ScriptedPorts ports(radio);
    const Clock::time_point start = radio.now;
    RadioReading r = ReadTransceiver(config, ports, Date{2024, 6, 15}, [&radio] { radio.now += 1ms; }, timing);

    if (r.ok) {
        FUZZ_REQUIRE(r.message.empty());
        FUZZ_REQUIRE(IsFrequencyText(r.frequencyText));
        FUZZ_REQUIRE(r.dateText == "06-15-2024");
        const int band = BandFromFrequency(r.frequencyText);
        FUZZ_REQUIRE(band >= -1 && band < BandCount);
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
