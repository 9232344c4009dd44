#pragma once
// The program's end of a simulated radio's in-process cable, shared by the
// simulators: a platform::SerialPort whose opening, closing and writes go to
// the line, and whose input is what the line delivers.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_port.h"

namespace simcommon {

class FakePort;

// The line's side, as the port sees it.
class PortLine {
 public:
  virtual ~PortLine() = default;
  // An open attempt; false with error and text filled in when refused.
  // `attached` tells whether the port now holds the radio's line (writes and
  // closing reach the line only then).
  virtual bool portOpen(FakePort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                        std::string& text, bool& attached) = 0;
  virtual void portClosed(FakePort* port) = 0;
  virtual void fromProgram(const std::vector<std::uint8_t>& bytes) = 0;
};

class FakePort final : public platform::SerialPort {
 public:
  // inputLimit: bytes the port's input buffer holds; more are lost.
  explicit FakePort(PortLine& line, std::size_t inputLimit = std::numeric_limits<std::size_t>::max())
      : line_(line), inputLimit_(inputLimit) {}
  ~FakePort() override;

  bool open(int comNumber, std::string_view settings) override;
  void close() override;
  bool isOpen() const override { return open_; }
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesAvailable() override { return input_.size(); }
  std::vector<std::uint8_t> read(std::size_t maxBytes) override;
  void clearInput() override { input_.clear(); }  // bytes still on the line come later
  void clearOutput() override {}                  // written bytes are on the line already

  // ---- from the line
  void deliver(const std::vector<std::uint8_t>& bytes);
  void lost();
  void lineState() { notifyLineState(); }
  void lineError() { notifyError(platform::SerialError::LineError, "Framing error"); }

 private:
  PortLine& line_;
  std::size_t inputLimit_;
  bool open_ = false;
  bool attached_ = false;  // holding the radio's line
  std::deque<std::uint8_t> input_;
};

}  // namespace simcommon
