/*
 * Parses the "baud,parity,data,stop" settings text into SerialSettings, and gives the SerialPort
 * base its error record and the three notification calls its implementations raise. Each notify
 * call checks its handler and then calls a copy of it, so a handler that replaces itself or
 * destroys the port does not remove the function while it runs.
 */
#include "platform/serial_port.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<int> number(std::string_view s) {
  s = trimmed(s);
  if (s.empty()) return std::nullopt;
  int value = 0;
  // The field must parse whole: for "96x0", from_chars stops at 'x' and the field is refused; a
  // value too large for int is refused as out of range.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SerialSettings> parseSerialSettings(std::string_view text) {
  // Empty fields are kept, so "9600,N,8," gives four fields with an empty last one, which number()
  // refuses, and "9600,N,8,1," gives five and fails the count.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 4) return std::nullopt;

  SerialSettings s;
  auto baud = number(fields[0]);
  if (!baud || *baud <= 0) return std::nullopt;
  s.baud = *baud;

  std::string_view p = trimmed(fields[1]);
  if (p.size() != 1) return std::nullopt;
  switch (std::toupper(static_cast<unsigned char>(p[0]))) {
    case 'N': s.parity = SerialParity::None; break;
    case 'E': s.parity = SerialParity::Even; break;
    case 'O': s.parity = SerialParity::Odd; break;
    case 'M': s.parity = SerialParity::Mark; break;
    case 'S': s.parity = SerialParity::Space; break;
    default: return std::nullopt;
  }

  auto data = number(fields[2]);
  if (!data || *data < 5 || *data > 8) return std::nullopt;
  s.dataBits = *data;

  auto stop = number(fields[3]);
  if (!stop || (*stop != 1 && *stop != 2)) return std::nullopt;
  s.stopBits = *stop;
  return s;
}

void SerialPort::setLastError(SerialError error, std::string text) {
  lastError_ = error;
  lastErrorText_ = std::move(text);
}

void SerialPort::notifyData() {
  if (!dataNotifications_ || !onData_) return;
  // The handler may close or even destroy this port: call a copy and touch
  // nothing afterwards.
  DataHandler handler = onData_;
  handler();
}

void SerialPort::notifyError(SerialError error, const std::string& description) {
  // The error is recorded before the handler check, so lastError() shows it even when no handler
  // is set.
  setLastError(error, description);
  if (!onError_) return;
  ErrorHandler handler = onError_;
  handler(error, description);
}

void SerialPort::notifyLineState() {
  if (!onLineState_) return;
  LineStateHandler handler = onLineState_;
  handler();
}

}  // namespace platform
