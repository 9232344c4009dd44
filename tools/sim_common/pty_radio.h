#pragma once
// A simulated radio on a pseudo-terminal, shared by the simulators: the
// PtyLine paced at the radio's byte time, with the radio's answers behind it.
// Each simulator's radio takes the bytes (take()) and says which line
// settings it tells apart.
#include <atomic>
#include <chrono>
#include <string>

#include "tools/sim_common/pty_line.h"

namespace simcommon {

class PtyRadio : private RadioEnd {
 public:
  ~PtyRadio() override = default;
  PtyRadio(const PtyRadio&) = delete;
  PtyRadio& operator=(const PtyRadio&) = delete;

  bool ok() const { return line_.ok(); }
  const std::string& error() const { return line_.error(); }
  const std::string& slavePath() const { return line_.slavePath(); }

  // Serves the line until `stop` is set or the cable is pulled (a disconnect
  // fault, or pullCable()); returns then. Meant for a thread of its own or the
  // main loop of a simulator program.
  void serve(const std::atomic<bool>& stop) { line_.serve(stop, *this, byteTime_, paced_); }
  // Closes the master: the program's port sees its device vanish and the
  // slave path goes away.
  void pullCable() { line_.pullCable(); }
  // Sends without pause while set (any thread).
  void setFlooding(bool on) { line_.setFlooding(on); }
  bool pulled() const { return line_.pulled(); }

 protected:
  PtyRadio(std::chrono::nanoseconds byteTime, bool paced) : byteTime_(byteTime), paced_(paced) {}

  // Line settings as the program left them on the slave.
  PtySettings lineSettings() const { return line_.settings(); }

 private:
  std::chrono::nanoseconds byteTime_;
  bool paced_;
  PtyLine line_;
};

}  // namespace simcommon
