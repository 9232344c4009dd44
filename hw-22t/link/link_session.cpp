/*
 * Binds one window's engine to its serial port and four timers. The constructor makes one timer
 * per LinkTimer and routes the port's data, error and line-state callbacks through whatever
 * Handlers are set at that moment, so handlers can be replaced or cleared later without wiring the
 * port again. The LinkIo calls pass through to the port, but reads, counts and clears on a closed
 * port return empty or zero without reaching it.
 */
#include "hw-22t/link/link_session.h"

namespace hw {

LinkSession::LinkSession(std::unique_ptr<platform::SerialPort> port, platform::TimerService& timers)
    : port_(std::move(port)) {
  for (int i = 0; i < kLinkTimers; ++i) {
    // Slot i holds the timer for LinkTimer i, so a tick reports the enum value matching its slot;
    // this relies on the enum running 0 to kLinkTimers - 1.
    timers_[static_cast<std::size_t>(i)] = timers.createTimer([this, i] {
      if (handlers_.onTick) handlers_.onTick(static_cast<LinkTimer>(i));
    });
  }
  // Receive events start off; the engine switches them on only while it waits for a reply.
  port_->setDataNotifications(false);
  port_->setInputBufferSize(kLinkInputBuffer);
  port_->setDataHandler([this] {
    if (handlers_.onReceive) handlers_.onReceive();
  });
  port_->setErrorHandler([this](platform::SerialError e, const std::string&) {
    if (handlers_.onError) handlers_.onError(e);
  });
  port_->setLineStateHandler([this] {
    if (handlers_.onLineState) handlers_.onLineState();
  });
}

// The handlers are cleared before the close, so no event raised while the port closes can reach
// the engine or the window.
LinkSession::~LinkSession() {
  detach();
  port_->close();
}

void LinkSession::setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

void LinkSession::detach() {
  handlers_ = {};
  for (auto& t : timers_) t->stop();
  port_->setDataHandler({});
  port_->setErrorHandler({});
  port_->setLineStateHandler({});
}

// On failure the port's own error text is kept for portErrorText; an empty text is replaced, so
// the window's error box is never blank.
bool LinkSession::openPort(int comPort) {
  if (port_->open(comPort, kLinkSettings)) return true;
  openError_ = port_->lastErrorText();
  if (openError_.empty()) openError_ = "The port cannot be opened";
  return false;
}

std::string LinkSession::portErrorText() const { return openError_; }
bool LinkSession::isPortOpen() const { return port_->isOpen(); }
void LinkSession::closePort() { port_->close(); }

// A write on a closed port returns false without calling the port.
bool LinkSession::write(std::span<const std::uint8_t> bytes) { return port_->isOpen() && port_->write(bytes); }

std::size_t LinkSession::waiting() { return port_->isOpen() ? port_->bytesAvailable() : 0; }

std::vector<std::uint8_t> LinkSession::read(std::size_t n) {
  return port_->isOpen() ? port_->read(n) : std::vector<std::uint8_t>{};
}

void LinkSession::clearInput() {
  if (port_->isOpen()) port_->clearInput();
}

void LinkSession::clearOutput() {
  if (port_->isOpen()) port_->clearOutput();
}

void LinkSession::setReceiveEvents(bool on) { port_->setDataNotifications(on); }

void LinkSession::startTimer(LinkTimer timer, int ms) { timers_[static_cast<std::size_t>(timer)]->start(ms); }
void LinkSession::startRepeatingTimer(LinkTimer timer, int ms) {
  timers_[static_cast<std::size_t>(timer)]->start(ms, true);
}
void LinkSession::stopTimer(LinkTimer timer) { timers_[static_cast<std::size_t>(timer)]->stop(); }

}  // namespace hw
