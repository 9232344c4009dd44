#include "lk-t5/link/link_session.h"

namespace lk {

LinkSession::LinkSession(LinkKind kind, LkCore& core, LinkView& view, const PortFactory& makePort,
                         platform::TimerService& timers)
    : port_(makePort()), engine_(kind, core, *this, view) {
  for (int t = 0; t < 4; ++t) {
    timers_[static_cast<std::size_t>(t)] =
        timers.createTimer([this, t] { engine_.Timer_Tick(static_cast<LinkTimer>(t)); });
  }
  port_->setDataHandler([this] { dataArrived(); });
  // Line errors and a vanished device are not data and start no step: a
  // transfer that loses its radio ends by its reply time-out, and the next
  // opening reports the port.
  port_->setErrorHandler([](platform::SerialError, const std::string&) {});
}

LinkSession::~LinkSession() {
  for (auto& t : timers_) t->stop();
  port_->setDataHandler({});
  port_->setErrorHandler({});
  port_->close();
}

void LinkSession::dataArrived() {
  std::vector<std::uint8_t> bytes = port_->readAll();
  if (!bytes.empty()) engine_.OnComm(bytes);
}

bool LinkSession::openPort(int comPort, bool clearOutput) {
  if (!port_->open(comPort, kSettings)) return false;
  if (clearOutput) port_->clearOutput();
  return true;
}

bool LinkSession::isPortOpen() const { return port_->isOpen(); }

void LinkSession::closePort() { port_->close(); }

void LinkSession::write(std::span<const std::uint8_t> bytes) { port_->write(bytes); }

void LinkSession::clearInput() { port_->clearInput(); }

void LinkSession::startTimer(LinkTimer timer, int ms) { timers_[static_cast<std::size_t>(timer)]->start(ms, true); }

void LinkSession::stopTimer(LinkTimer timer) { timers_[static_cast<std::size_t>(timer)]->stop(); }

}  // namespace lk
