#pragma once
// The read, write and test-mode windows: registration with the main window's
// host, and where their ports and timers come from.
#include <functional>
#include <memory>

#include "lk-t5/link/link_session.h"
#include "lk-t5/ui/app_context.h"
#include "platform/timer_service.h"

namespace lk5 {

// The ports and timers a link window's session uses. The program uses the
// real serial port and precise Qt timers; tests pass a simulated line and a
// virtual clock. The timer service must outlive every window made with it.
struct LinkEnvironment {
  lk::LinkSession::PortFactory makePort;
  platform::TimerService* timers = nullptr;
};

// QtSerialPort and QtTimerService.
LinkEnvironment qtLinkEnvironment();

// Registers Form_Comm_Read, Form_Comm_Write and Form_Adjust_Txp with the real
// serial port and timers.
void registerLinkWindows(AppContext& ctx);
// The same with another environment (registering again replaces the kinds).
void registerLinkWindows(AppContext& ctx, LinkEnvironment env);

}  // namespace lk5
