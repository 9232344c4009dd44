#include "lk-t5/link/link_session.h"

namespace lk {

Link_Session::Link_Session(Link_Kind kind, LkCore& core, Link_View& view, const PortFactory& makePort,
                           platform::TimerService& timers)
    : port_(makePort()), engine_(kind, core, *this, view) {
  for (int t = 0; t < 4; ++t) {
    timers_[static_cast<std::size_t>(t)] =
        timers.createTimer([this, t] { engine_.Timer_Tick(static_cast<Link_Timer>(t)); });
  }
  port_->setDataHandler([this] { dataArrived(); });
  // Line errors and a vanished device are not data and start no step: a
  // transfer that loses its radio ends by its reply time-out, and the next
  // opening reports the port.
  port_->setErrorHandler([](platform::SerialError, const std::string&) {});
}

Link_Session::~Link_Session() {
  for (auto& t : timers_) t->stop();
  port_->setDataHandler({});
  port_->setErrorHandler({});
  port_->close();
}

void Link_Session::dataArrived() {
  std::vector<std::uint8_t> bytes = port_->readAll();
  if (!bytes.empty()) engine_.OnComm(bytes);
}

bool Link_Session::openPort(int comPort, bool clearOutput) {
  if (!port_->open(comPort, kSettings)) return false;
  if (clearOutput) port_->clearOutput();
  return true;
}

bool Link_Session::isPortOpen() const { return port_->isOpen(); }

void Link_Session::closePort() { port_->close(); }

void Link_Session::write(std::span<const std::uint8_t> bytes) { port_->write(bytes); }

void Link_Session::clearInput() { port_->clearInput(); }

void Link_Session::startTimer(Link_Timer timer, int ms) {
  timers_[static_cast<std::size_t>(timer)]->start(ms, true);
}

void Link_Session::stopTimer(Link_Timer timer) { timers_[static_cast<std::size_t>(timer)]->stop(); }

}  // namespace lk
