#pragma once
// Which device a COM number names on this machine.
//
//   1. The environment variable SERIAL_PORT_COMn (for example
//      SERIAL_PORT_COM1=/dev/ttyUSB1) names any device path for COMn.
//   2. Otherwise COMn is the n-th serial device found: USB and ACM adapters
//      first (ttyACM*, ttyUSB*, in name order with numbers compared as
//      numbers), then the on-board ports; so one USB cable is COM1.
//   3. Past the end of that list COMn is /dev/ttyS(n-1).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Serial devices under `sysClassTty` (normally /sys/class/tty), as device
// paths under /dev, in COM order. A tty counts when it has a `device` link;
// on-board ports whose `type` reads 0 (no UART behind the name) are left out.
// Nothing is opened.
std::vector<std::string> listSerialDevices(const std::filesystem::path& sysClassTty = "/sys/class/tty");

// The device for COMn given an environment lookup and the device list; "" for
// n < 1.
std::string comDevicePath(int n, const EnvLookup& env, const std::vector<std::string>& devices);

// The device for COMn on this machine (real environment and devices).
std::string comDevicePath(int n);

}  // namespace platform
