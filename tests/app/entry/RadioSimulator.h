#pragma once
// A transceiver on the far end of a pseudo-terminal: it reads the queries the program writes and
// answers each with the next reply it was given (no reply left: it stays silent).
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

namespace zelk::testkit {

struct LineSeen {
    speed_t speed = 0;
    int stopBits = 1;
    bool rtsCts = false;
    int dataBits = 8;
    bool parity = false;
};

struct RadioScript {
    std::size_t queryLength = 1;            // each full query is answered by the next reply
    std::vector<std::string> replies{};     // an empty reply: that query is not answered
    std::chrono::milliseconds byteGap{0};   // a slow radio: a pause after each byte of a reply
    bool hangUpOnQuery = false;             // the line goes dead instead of answering
    std::string preload{};                  // bytes on the line before the program opens the port
    std::vector<std::chrono::milliseconds> lateBy{};  // a late radio: each reply's wait after its query
};

class SimulatedRadio {
public:
    explicit SimulatedRadio(RadioScript script);
    ~SimulatedRadio();
    SimulatedRadio(const SimulatedRadio&) = delete;
    SimulatedRadio& operator=(const SimulatedRadio&) = delete;

    const std::string& Device() const { return device_; }
    std::string Received() const;  // every byte the program wrote
    int Queries() const;
    int Answered() const;  // queries the radio is done with: answered, or left unanswered
    std::optional<LineSeen> LineAtFirstQuery() const;

private:
    void Run();

    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    RadioScript script_;
    mutable std::mutex mutex_;
    std::string received_;
    int queries_ = 0;
    int answered_ = 0;
    std::optional<LineSeen> line_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace zelk::testkit
