/*
 * Opens serial devices through QSerialPort. QtSerialPorts::Open checks the settings text, maps a
 * COM name to a device path, checks that the path exists, and then QtSerialPort::Open configures
 * and opens the port. Every failure comes back as a PortError of kind NoDevice or Failed. An open
 * port writes, polls, reads and drops waiting input. Its Error uses notOpened_ to tell a port the
 * machine lacks from one that was lost while in use.
 */
#include "platform/SerialPorts.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QtGlobal>

namespace zelk {

namespace {

// Any letter other than the four gives no parity.
QSerialPort::Parity ToQt(char parity)
{
    switch (parity) {
    case 'e': return QSerialPort::EvenParity;
    case 'o': return QSerialPort::OddParity;
    case 'm': return QSerialPort::MarkParity;
    case 's': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(std::string device) : device_(std::move(device)) {}
    ~QtSerialPort() override { Close(); }

    bool Open(const PortSettings& s, const PortSetup& setup)
    {
        port_.setPortName(QString::fromStdString(device_));
        port_.setBaudRate(s.baud);
        // The count goes over unchanged as the enum value, which QSerialPort numbers by the count
        // itself (Data8 is 8).
        port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
        port_.setParity(ToQt(s.parity));
        // Any stop-bit count other than 2 gives one stop bit.
        port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        port_.setFlowControl(setup.handshake == Handshake::RtsCts ? QSerialPort::HardwareControl
                                                                  : QSerialPort::NoFlowControl);
        if (!port_.open(QIODevice::ReadWrite)) {
            // Lets Error() read a resource error at opening as a missing port rather than a lost
            // one.
            notOpened_ = true;
            return false;
        }
        // Pseudo-terminals and some adapters have no modem lines; the reading goes on without them.
        if (setup.dtr) port_.setDataTerminalReady(*setup.dtr);
        // Each modem line is set only when the setup gives it, and a refusal is not treated as
        // failure.
        if (setup.rts) port_.setRequestToSend(*setup.rts);
        // Drops any error a refused modem line left, so Poll's error test does not take it for a
        // broken port.
        port_.clearError();
        return true;
    }

    bool Write(const std::string& bytes) override
    {
        // A short write counts as failure.
        if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return false;
        // A line held back by the handshake is a silent radio, not a broken port.
        while (port_.bytesToWrite() > 0) {
            // Waits in rounds of 500 ms. A timeout clears the error and reports success with bytes
            // still queued, and any other error reports failure.
            if (port_.waitForBytesWritten(500)) continue;
            if (port_.error() != QSerialPort::TimeoutError) return false;
            port_.clearError();
            break;
        }
        return true;
    }

    long Poll(int waitMs) override
    {
        // A false result can be a plain timeout, which is no failure: the error is cleared and 0
        // or more waiting bytes are reported.
        if (!port_.waitForReadyRead(waitMs)) {
            if (port_.error() != QSerialPort::NoError && port_.error() != QSerialPort::TimeoutError) return -1;
            port_.clearError();
        }
        // A port that closed itself, such as one whose device was lost, gives -1.
        if (!port_.isOpen()) return -1;
        return static_cast<long>(port_.bytesAvailable());
    }

    std::string ReadAll() override { return port_.readAll().toStdString(); }

    bool DropWaiting() override
    {
        // the device's buffer (a late reply the driver took in while no reading waited) and the port's own
        if (port_.clear(QSerialPort::Input)) return true;
        // When the port cannot clear its input, the base class's way is used instead.
        return SerialPort::DropWaiting();
    }

    void Close() override
    {
        // Calling Close a second time, as the destructor does after an explicit Close, does
        // nothing.
        if (port_.isOpen()) port_.close();
    }

    PortError Error() const override
    {
        // errorString() can still hold a refused DTR or RTS line; the error code cannot
        PortError e{PortError::Kind::Failed, Describe(port_.error())};
        // A missing device is NoDevice. Every other error is Failed, with Describe's text.
        if (port_.error() == QSerialPort::DeviceNotFoundError) e.kind = PortError::Kind::NoDevice;
        // a device node without a port behind it (EIO, ENODEV) is a port the machine does not have
        if (notOpened_ && port_.error() == QSerialPort::ResourceError)
            e = {PortError::Kind::NoDevice, "no serial port at " + device_};
        return e;
    }

private:
    std::string Describe(QSerialPort::SerialPortError error) const
    {
        switch (error) {
        case QSerialPort::DeviceNotFoundError: return "no serial device " + device_;
        case QSerialPort::PermissionError: return "no permission to open " + device_ + ", or it is in use";
        case QSerialPort::OpenError: return device_ + " is already open";
        case QSerialPort::WriteError: return "writing to " + device_ + " failed";
        case QSerialPort::ReadError: return "reading from " + device_ + " failed";
        case QSerialPort::ResourceError: return "the serial device " + device_ + " was lost";
        case QSerialPort::UnsupportedOperationError: return device_ + " does not take these settings";
        case QSerialPort::TimeoutError: return device_ + " timed out";
        default: return device_ + " failed";
        }
    }

    std::string device_;
    QSerialPort port_;
    bool notOpened_ = false;
};

class QtSerialPorts : public SerialPorts {
public:
    // Checks run from cheapest to costliest: the settings text, the name, the device file, and
    // then opening it.
    std::unique_ptr<SerialPort> Open(const std::string& comPort, const PortSetup& setup, PortError& error) override
    {
        std::optional<PortSettings> settings = ParsePortSettings(setup.settings);
        if (!settings) {
            error = {PortError::Kind::Failed, "the port settings \"" + setup.settings + "\" are not valid"};
            return nullptr;
        }
        std::string device = SerialDevicePath(comPort);
        if (device.empty()) {
            error = {PortError::Kind::NoDevice, "no serial port \"" + comPort + "\""};
            return nullptr;
        }
        // A path with nothing behind it is NoDevice before QSerialPort is tried.
        if (!QFileInfo::exists(QString::fromStdString(device))) {
            error = {PortError::Kind::NoDevice, "no serial device " + device};
            return nullptr;
        }
        auto port = std::make_unique<QtSerialPort>(device);
        if (!port->Open(*settings, setup)) {
            error = port->Error();
            return nullptr;
        }
        return port;
    }
};

}  // namespace

// A name that starts with "/" is used as it is. COM1 to COM10, in any case, take the path in
// ZELK_COMn when it is set and non-empty, and otherwise /dev/ttySn-1, so "com3" gives ZELK_COM3 or
// /dev/ttyS2. Any other name gives an empty path, which Open reports as NoDevice.
std::string SerialDevicePath(const std::string& comPort)
{
    if (!comPort.empty() && comPort[0] == '/') return comPort;
    // The configuration page keeps a stored "COM3" as it is.
    const std::string lower = QString::fromStdString(comPort).toLower().toStdString();
    for (int n = 1; n <= 10; ++n) {
        if (lower != "com" + std::to_string(n)) continue;
        QByteArray named = qgetenv(("ZELK_COM" + std::to_string(n)).c_str());
        if (!named.isEmpty()) return named.toStdString();
        return "/dev/ttyS" + std::to_string(n - 1);
    }
    return {};
}

std::unique_ptr<SerialPorts> MakeQtSerialPorts() { return std::make_unique<QtSerialPorts>(); }

}  // namespace zelk
