#pragma once
// Checks run after every piece of user input a test gives.
#include <functional>

namespace testsupport {

// While it lives, `check` runs each time the application has finished
// delivering a key, mouse button, wheel or shortcut event (sent by a test or
// by the window system), once the event and everything it set off have been
// handled; events delivered while another is being handled count with it.
class AfterInput {
 public:
  explicit AfterInput(std::function<void()> check);
  ~AfterInput();
  AfterInput(const AfterInput&) = delete;
  AfterInput& operator=(const AfterInput&) = delete;
};

}  // namespace testsupport
