#pragma once
// Where the link windows get their serial port and timers: the real
// QSerialPort and Qt timers in the program, an in-process line and a virtual
// clock in tests.
#include <functional>
#include <memory>

#include "platform/serial_port.h"
#include "platform/timer_service.h"

namespace hw {

struct LinkServices {
  std::function<std::unique_ptr<platform::SerialPort>()> makePort;
  platform::TimerService* timers = nullptr;
};

// QtSerialPort (COMn mapped as platform/com_mapping.h says) and Qt timers.
LinkServices qtLinkServices();

}  // namespace hw
