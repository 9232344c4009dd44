/*
 * Implements the program's end of the in-process cable: open and close go through PortLine, writes
 * are forwarded only while attached, and the line pushes input through deliver(), lost() and the
 * notify helpers.
 */
#include "tools/sim_common/fake_port.h"

#include <algorithm>

namespace simcommon {

FakePort::~FakePort() {
  if (open_ && attached_) line_.portClosed(this);
}

bool FakePort::open(int comNumber, std::string_view settings) {
  // Reopening closes first, so the line sees the old attachment released.
  if (open_) close();
  platform::SerialError error = platform::SerialError::None;
  std::string text;
  if (!line_.portOpen(this, comNumber, settings, error, text, attached_)) {
    setLastError(error, text);
    return false;
  }
  open_ = true;
  input_.clear();
  setLastError(platform::SerialError::None, {});
  return true;
}

void FakePort::close() {
  if (!open_) return;
  open_ = false;
  input_.clear();
  if (attached_) line_.portClosed(this);
}

bool FakePort::write(std::span<const std::uint8_t> bytes) {
  if (!open_) {
    setLastError(platform::SerialError::WriteFailed, "The port is not open");
    return false;
  }
  // While not attached, writes report success but the bytes go nowhere.
  if (attached_) line_.fromProgram(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return true;
}

std::vector<std::uint8_t> FakePort::read(std::size_t maxBytes) {
  const std::size_t n = std::min(maxBytes, input_.size());
  std::vector<std::uint8_t> out(input_.begin(), input_.begin() + static_cast<long>(n));
  input_.erase(input_.begin(), input_.begin() + static_cast<long>(n));
  return out;
}

void FakePort::deliver(const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) {
    // Bytes past the smaller of inputLimit_ and inputBufferSize() are dropped; listeners are
    // notified even then.
    if (input_.size() < std::min(inputLimit_, inputBufferSize())) input_.push_back(b);
  }
  notifyData();
}

void FakePort::lost() {
  // The port counts as closed without portClosed(), so neither close() nor the destructor reaches
  // the line afterwards.
  open_ = false;
  input_.clear();
  notifyError(platform::SerialError::DeviceLost, "Device disappeared from the system");
}

}  // namespace simcommon
