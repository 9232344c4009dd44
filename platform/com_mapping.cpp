/*
 * Maps COM numbers to serial device paths. listSerialDevices scans the tty class directory and
 * sorts USB/ACM adapters ahead of on-board ports, comparing names by prefix and then by trailing
 * number. comDevicePath picks an environment override first, then the n-th listed device, then a
 * ttyS name.
 */
#include "platform/com_mapping.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

// "ttyUSB10" -> ("ttyUSB", 10); a name without trailing digits has -1.
std::pair<std::string, long> splitName(const std::string& name) {
  // Scans back over the trailing digits, so `end` stops where the prefix ends.
  std::size_t end = name.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
  long number = -1;
  if (end < name.size()) {
    std::string digits = name.substr(end);
    // Only the last nine digits are kept, so the value fits even in a 32-bit long.
    if (digits.size() > 9) digits = digits.substr(digits.size() - 9);
    number = std::strtol(digits.c_str(), nullptr, 10);
  }
  return {name.substr(0, end), number};
}

// Compares prefixes, then numbers, so "ttyUSB2" sorts before "ttyUSB10". A name with no digits
// (-1) comes first within its prefix. The full-text comparison orders equal numbers such as
// "ttyUSB01" and "ttyUSB1".
bool nameLess(const std::string& a, const std::string& b) {
  auto [pa, na] = splitName(a);
  auto [pb, nb] = splitName(b);
  if (pa != pb) return pa < pb;
  if (na != nb) return na < nb;
  return a < b;
}

bool isAdapter(const std::string& name) { return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0; }

// An on-board UART name without hardware behind it reports type 0.
bool phantomPort(const std::filesystem::path& entry) {
  // A missing or unreadable type file keeps the port.
  std::ifstream type(entry / "type");
  if (!type) return false;
  int value = -1;
  type >> value;
  return type && value == 0;
}

}  // namespace

std::vector<std::string> listSerialDevices(const std::filesystem::path& sysClassTty) {
  std::vector<std::string> adapters;
  std::vector<std::string> onBoard;
  std::error_code ec;
  std::filesystem::directory_iterator it(sysClassTty, ec);
  // An unreadable directory gives an empty list, so every COMn falls back to a ttyS name.
  if (ec) return {};
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    std::error_code linkError;
    // A failed check counts as no device link.
    if (!std::filesystem::exists(entry.path() / "device", linkError)) continue;
    if (isAdapter(name)) {
      adapters.push_back(name);
    } else if (!phantomPort(entry.path())) {
      onBoard.push_back(name);
    }
  }
  std::sort(adapters.begin(), adapters.end(), nameLess);
  std::sort(onBoard.begin(), onBoard.end(), nameLess);
  std::vector<std::string> devices;
  for (const auto& n : adapters) devices.push_back("/dev/" + n);
  for (const auto& n : onBoard) devices.push_back("/dev/" + n);
  return devices;
}

std::string comDevicePath(int n, const EnvLookup& env, const std::vector<std::string>& devices) {
  if (n < 1) return {};
  if (env) {
    if (auto value = env("SERIAL_PORT_COM" + std::to_string(n)); value && !value->empty()) return *value;
  }
  // With two devices, COM3 is past the list and becomes "/dev/ttyS2".
  if (static_cast<std::size_t>(n) <= devices.size()) return devices[static_cast<std::size_t>(n) - 1];
  return "/dev/ttyS" + std::to_string(n - 1);
}

std::string comDevicePath(int n) {
  EnvLookup env = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
  // The device list is only needed when no override names the port.
  if (n >= 1) {
    if (auto value = env("SERIAL_PORT_COM" + std::to_string(n)); value && !value->empty()) return *value;
  }
  return comDevicePath(n, env, listSerialDevices());
}

}  // namespace platform
