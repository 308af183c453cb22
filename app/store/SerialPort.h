#pragma once
// The serial port as the transceiver readers use it, without Qt: the program's port is
// platform/SerialPorts.h, tests may put anything that speaks these calls in its place.
#include <memory>
#include <optional>
#include <string>

namespace zelk {

enum class Handshake { None, RtsCts };

// How a reader wants its port: the settings text ("57600,n,8,1": speed, parity, data bits, stop
// bits), the handshake, and the DTR and RTS lines (nullopt: left as the port has them).
struct PortSetup {
    std::string settings;
    Handshake handshake = Handshake::None;
    std::optional<bool> dtr;
    std::optional<bool> rts;
};

struct PortSettings {
    int baud = 0;
    char parity = 'n';  // n, e, o, m, s
    int dataBits = 8;   // 5 to 8
    int stopBits = 1;   // 1 or 2
};

// The settings text read as the port layer takes it; nullopt for a text it refuses ("None,n,8,2").
std::optional<PortSettings> ParsePortSettings(const std::string& text);

struct PortError {
    enum class Kind { None, NoDevice, Failed };
    Kind kind = Kind::None;
    std::string description;  // for the operator, e.g. "no serial device /dev/ttyS2"
};

// One open port; closed by Close() or when destroyed.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Sends every byte (zero bytes included); false when the port failed (see Error()).
    virtual bool Write(const std::string& bytes) = 0;
    // Waits up to waitMs (0: not at all) for bytes to arrive; gives the number of bytes waiting,
    // or -1 when the port failed.
    virtual long Poll(int waitMs) = 0;
    // Everything that waits, emptying the receive buffer.
    virtual std::string ReadAll() = 0;
    // Drops every byte received and not yet read, so that what comes next answers what is asked next
    // (a reply that came after its reading gave up is not the answer to the next question); false when
    // the port failed. A port that can empty the device's own buffer does that too.
    virtual bool DropWaiting()
    {
        const long waiting = Poll(0);
        if (waiting > 0) ReadAll();
        return waiting >= 0;
    }
    virtual void Close() = 0;
    virtual PortError Error() const = 0;
};

class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    // Opens comPort ("com1" to "com10", or a device path) set up as asked. A refused settings text,
    // a missing device or a failed open give nullptr and say why in error; a DTR or RTS line that
    // cannot be set is no failure.
    virtual std::unique_ptr<SerialPort> Open(const std::string& comPort, const PortSetup& setup, PortError& error) = 0;
};

}  // namespace zelk
