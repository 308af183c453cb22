#pragma once
// The machine's serial ports behind the readers' port interface (Qt SerialPort).
#include "store/SerialPort.h"

#include <memory>
#include <string>

namespace zelk {

// The device a ComPort names: "com1" to "com10", in any letter case, are /dev/ttyS0 to /dev/ttyS9, unless the
// environment variable ZELK_COM<N> names another device; a path ("/dev/ttyUSB0") is used as it
// is. Empty for anything else.
std::string SerialDevicePath(const std::string& comPort);

std::unique_ptr<SerialPorts> MakeQtSerialPorts();

}  // namespace zelk
