// The whole program against the simulated radio on a pseudo-terminal: the
// main window assembled as the program assembles it (real editors, real
// QSerialPort, Qt timers), driven as a user drives it. Read the radio and see
// its channels in the grid, edit a cell and write it back, then tune a value
// and store it.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hw-22t/app_windows.h"
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's allocator interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/freq_codec.h"
#include "hw-22t/editors/channel_codec.h"
#include "hw-22t/editors/channel_form.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"
#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/mdi_form.h"
#include "hw-22t/ui/serial_probe.h"
#include "hw-22t/ui/tool_layer.h"
#include "platform/message_box.h"
#include "tests/support/live_line.h"
#include "tools/hw22_sim/pty_radio.h"

namespace {

using hw22sim::Cmd;
using testsupport::waitUntil;
using Bytes = std::vector<std::uint8_t>;
using Image = std::array<std::uint8_t, hw::kMemorySize>;

// Message boxes recorded as the fixtures record them, with a hook that sees
// each box while its window is still open.
struct WatchedMessages : platform::RecordingMessages {
  std::function<void(QWidget*, const platform::Message&)> onShow;
  platform::MsgResult show(QWidget* parent, const platform::Message& message) override {
    const platform::MsgResult r = RecordingMessages::show(parent, message);
    if (onShow) onShow(parent, message);
    return r;
  }
};

struct NoFileDialogs : hw::FileDialogs {
  std::optional<QString> openFile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override { return std::nullopt; }
};

// The radio on its pseudo-terminal, served on a thread of its own. Every frame
// it takes goes into a transcript the test thread may read at any time; its
// memory is read only while the line is stopped.
class RadioLine {
 public:
  RadioLine(hw22sim::RadioCore& radio, bool paced) {
    hw22sim::PtyOptions options;
    options.paced = paced;
    options.onFrame = [this](const hw22sim::Command& c) {
      const std::lock_guard<std::mutex> lock(mutex_);
      frames_.push_back(c);
    };
    pty_ = std::make_unique<hw22sim::PtyRadio>(radio, options);
    if (pty_->ok()) qputenv("SERIAL_PORT_COM1", QByteArray::fromStdString(pty_->slavePath()));
  }
  ~RadioLine() {
    stop();
    qunsetenv("SERIAL_PORT_COM1");
  }
  bool ok() const { return pty_->ok(); }
  std::string error() const { return pty_->error(); }
  void start() { server_.start(*pty_); }
  void stop() { server_.stop(); }
  std::vector<hw22sim::Command> frames() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }
  hw22sim::PtySettings settings() const { return pty_->settings(); }
  void flood(bool on) { pty_->setFlooding(on); }

 private:
  std::unique_ptr<hw22sim::PtyRadio> pty_;
  testsupport::ServingThread server_;
  mutable std::mutex mutex_;
  std::vector<hw22sim::Command> frames_;
};

// Packs five name codes into record bytes 10..13.
void putName(Image& m, int a, const char* name) {
  int c[5];
  for (int i = 0; i < 5; ++i) c[i] = hw::NameCharCode(name[i]);
  m[static_cast<size_t>(a + 10)] = static_cast<std::uint8_t>((c[0] << 2) | (c[1] >> 4));
  m[static_cast<size_t>(a + 11)] = static_cast<std::uint8_t>(((c[1] & 0x0F) << 4) | (c[2] >> 2));
  m[static_cast<size_t>(a + 12)] = static_cast<std::uint8_t>(((c[2] & 0x03) << 6) | c[3]);
  m[static_cast<size_t>(a + 13)] = static_cast<std::uint8_t>(c[4] << 2);
}

// The radio's memory: the simulator's pattern everywhere, every channel empty
// but six, and band byte 0x14 (134-176 MHz).
Image radioImage() {
  Image m{};
  for (int a = 0; a < hw::kMemorySize; ++a) m[static_cast<size_t>(a)] = hw22sim::RadioCore::patternByte(a);
  for (int n = 1; n <= hw::kChannels; ++n) {
    const int a = hw::ChannelAddress(n);
    for (int k = 0; k < hw::kRecordBytes; ++k) m[static_cast<size_t>(a + k)] = 0xFF;
  }
  struct Rec {
    int n;
    std::array<std::uint8_t, 10> bytes;  // bytes 0..9; no name unless given
    const char* name;
  };
  const Rec recs[] = {
      {1, {0x05, 0xAF, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFB, 0x66}, nullptr},   // 145.50000
      {2, {0x05, 0xB9, 0xC2, 0x00, 0x00, 0x00, 0x05, 0x00, 0xFA, 0x41}, "HW22T"},   // 146.51250, 6.25 kHz, QT
      {5, {0x06, 0xD6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFB, 0x66}, nullptr},   // 175.00000: above the radio's band
      {19, {0x05, 0xDC, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF9, 0x66}, "CH-19"},  // 150.00000, second page
      {40, {0x06, 0x40, 0x05, 0x00, 0xC8, 0x40, 0x00, 0x00, 0xFB, 0x66}, nullptr},  // 160.02500, sends 180.02500
      {128, {0x06, 0xCB, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFB, 0x66}, nullptr},  // 173.99500, last page
  };
  for (const Rec& r : recs) {
    const int a = hw::ChannelAddress(r.n);
    for (int k = 0; k < 10; ++k) m[static_cast<size_t>(a + k)] = r.bytes[static_cast<size_t>(k)];
    if (r.name) putName(m, a, r.name);
  }
  m[hw::kBandByte] = 0x14;
  return m;
}

// The areas a read fills: the 128 records, 0xE90-0xE9F, 0xEB0-0xEDF.
bool readArea(int a) {
  if (a >= 0xE90 && a < 0xEA0) return true;
  if (a >= 0xEB0 && a < 0xEE0) return true;
  for (int n = 1; n <= hw::kChannels; ++n) {
    const int c = hw::ChannelAddress(n);
    if (a >= c && a < c + hw::kRecordBytes) return true;
  }
  return false;
}

struct EndToEndPty : ::testing::Test {
  QTemporaryDir dir;
  WatchedMessages messages;
  NoFileDialogs dialogs;
  hw22sim::RadioCore radio;
  std::unique_ptr<hw::MDIForm1> main;
  hw::ChannelForm* grid = nullptr;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    radio.setImage(radioImage());
    // As the program assembles its window, on a settings file of its own.
    main = std::make_unique<hw::MDIForm1>(
        std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))));
    hw::registerAllWindows(*main);
    main->setFileDialogs(&dialogs);
    main->setProbePorts([] { return std::make_unique<hw::SerialProbePort>(); }, hw::WaitAtLeast);
    main->startUp();
    main->activateWindow();
    settle();
    grid = dynamic_cast<hw::ChannelForm*>(&main->channelWindow());
    ASSERT_NE(grid, nullptr);
  }
  void TearDown() override {
    messages.onShow = nullptr;
    if (main) main->close();
    main.reset();
  }

  hw::HwCore& core() { return main->core; }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  std::string boxes() const {
    std::string all;
    for (const platform::Message& m : messages.shown) all += "[" + m.text.toStdString() + "]";
    return all;
  }
  QString cell(int row, int col) const { return QString::fromStdString(grid->cellText(row, col)); }

  // Triggers a tool as a click on it does, and runs `inModal` once the modal
  // window it opens is up. Returns when that window has closed, or after
  // `timeoutMs` (the window is then closed by its close box).
  bool runTool(const char* band, const char* key, std::function<void(QWidget*)> inModal, int timeoutMs) {
    QAction* action = main->tools().tool(QString::fromLatin1(band), QString::fromLatin1(key));
    if (!action) {
      ADD_FAILURE() << "no tool " << band << " " << key;
      return false;
    }
    QEventLoop loop;
    bool returned = false;
    bool ranModal = false;
    std::function<void(int)> whenUp = [&](int tries) {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) {
        if (tries > 0) QTimer::singleShot(10, &loop, [&whenUp, tries] { whenUp(tries - 1); });
        return;
      }
      ranModal = true;
      inModal(w);
    };
    QTimer::singleShot(0, &loop, [&] {
      QTimer::singleShot(0, &loop, [&whenUp] { whenUp(100); });
      action->trigger();
      returned = true;
      loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
      ADD_FAILURE() << key << ": still open after " << timeoutMs << " ms";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      loop.quit();
    });
    guard.start(timeoutMs);
    loop.exec();
    EXPECT_TRUE(ranModal) << key << ": no modal window";
    return returned && ranModal && guard.isActive();
  }

  // The clone window of the tool: press its start button, note the window's
  // face when the completion box comes up (the port is still open then).
  struct CloneRun {
    QString boxText;
    QString label;
    int progress = -1;
    int progressMax = -1;
    qint64 msToBox = -1;
  };
  CloneRun clone(const char* key, int timeoutMs, const std::function<void()>& atBox = {}) {
    CloneRun run;
    QElapsedTimer started;
    messages.onShow = [&](QWidget* parent, const platform::Message& m) {
      if (m.icon != platform::MsgIcon::Information) return;
      run.boxText = m.text;
      run.msToBox = started.elapsed();
      if (atBox) atBox();
      if (auto* w = qobject_cast<hw::frmClone*>(parent)) {
        run.label = w->lblPercent->text();
        run.progress = w->prgPercent->value();
        run.progressMax = w->prgPercent->maximum();
      }
    };
    runTool(
        "tlbAction", key,
        [&](QWidget* w) {
          auto* window = qobject_cast<hw::frmClone*>(w);
          ASSERT_NE(window, nullptr);
          started.start();
          QTest::mouseClick(window->CmdBegin, Qt::LeftButton);
        },
        timeoutMs);
    messages.onShow = nullptr;
    return run;
  }
};

TEST_F(EndToEndPty, ReadEditWriteAndTuneThroughTheProgram) {
  QElapsedTimer total;
  total.start();
  const Image before = radioImage();

  // ---- (1) Read, on the line paced as 2400 baud 8N2.
  auto paced = std::make_unique<RadioLine>(radio, true);
  ASSERT_TRUE(paced->ok()) << paced->error();
  paced->start();
  hw22sim::PtySettings line;
  const CloneRun read = clone("miRead", 40000, [&] { line = paced->settings(); });
  paced->stop();
  EXPECT_EQ(read.boxText, QStringLiteral("Reading completed!"));
  EXPECT_EQ(read.label, QStringLiteral("Completion percentage:  100%"));
  EXPECT_EQ(read.progress, 131);
  EXPECT_EQ(read.progressMax, 131);
  ASSERT_EQ(messages.shown.size(), 1u) << boxes();
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
  EXPECT_EQ(line.baud, 2400);
  EXPECT_EQ(line.dataBits, 8);
  EXPECT_FALSE(line.parity);
  EXPECT_EQ(line.stopBits, 2);
  {
    const std::vector<hw22sim::Command> frames = paced->frames();
    ASSERT_EQ(frames.size(), 133u);
    EXPECT_EQ(frames.front().kind, Cmd::Entry);
    EXPECT_EQ(frames.back().kind, Cmd::End);
    EXPECT_EQ(radio.count(Cmd::Read), 131);
    EXPECT_TRUE(radio.writeLog().empty());
  }
  // The read areas hold the radio's bytes, and the grid shows its channels.
  for (int a = 0; a < hw::kMemorySize; ++a) {
    if (readArea(a)) {
      ASSERT_EQ(core().RadioMemory[static_cast<size_t>(a)], before[static_cast<size_t>(a)]) << a;
    }
  }
  EXPECT_FALSE(hw::IsModified(core()));
  {
    hw::HwCore radioSide;
    for (int a = 0; a < hw::kMemorySize; ++a)
      radioSide.RadioMemory[static_cast<size_t>(a)] = before[static_cast<size_t>(a)];
    for (int n = 1; n <= hw::kChannels; ++n) {
      const hw::RowTexts row = hw::DecodeChannel(radioSide.RadioMemory, n, 0);
      for (int col = 1; col <= 12; ++col)
        ASSERT_EQ(grid->cellText(n, col), row[static_cast<size_t>(col)]) << n << "," << col;
    }
  }
  EXPECT_EQ(cell(1, 1), QStringLiteral("145.50000"));
  EXPECT_EQ(cell(2, 1), QStringLiteral("146.51250"));
  EXPECT_EQ(cell(2, 12), QStringLiteral("HW22T"));
  EXPECT_EQ(cell(19, 12), QStringLiteral("CH-19"));
  EXPECT_EQ(cell(40, 2), QStringLiteral("180.02500"));
  EXPECT_EQ(cell(128, 1), QStringLiteral("173.99500"));
  EXPECT_EQ(cell(3, 1), QString());
  EXPECT_TRUE(main->windowTitle().startsWith(QStringLiteral("HW-22T[134 - 176 MHz]")))
      << main->windowTitle().toStdString();
  const qint64 readMs = read.msToBox;
  paced.reset();

  // ---- (2) Edit channel 1's receive frequency, then Write (unpaced line).
  hw::ChannelTable* table = grid->ChannelGrid;
  table->scrollTo(table->model()->index(0, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(0, 1)).center());
  settle();
  ASSERT_FALSE(grid->txtChannel->isHidden());
  grid->txtChannel->selectAll();
  QTest::keyClicks(grid->txtChannel, QStringLiteral("146"));
  QTest::keyClick(grid->txtChannel, Qt::Key_Return);
  settle();
  EXPECT_EQ(cell(1, 1), QStringLiteral("146.00000"));

  messages.clear();
  auto fast = std::make_unique<RadioLine>(radio, false);
  ASSERT_TRUE(fast->ok()) << fast->error();
  fast->start();
  const CloneRun write = clone("miWrite", 30000);
  fast->stop();
  EXPECT_EQ(write.boxText, QStringLiteral("Writing completed!"));
  EXPECT_EQ(write.label, QStringLiteral("Completion percentage:  100%"));
  EXPECT_EQ(write.progress, 116);
  ASSERT_EQ(messages.shown.size(), 1u) << boxes();

  // What the Write had to send: the grid stored into the image, then the
  // band check against the radio's 136.0-174.0 MHz on the grid's texts.
  Image copy{};
  for (int a = 0; a < hw::kMemorySize; ++a) copy[static_cast<size_t>(a)] = core().RadioMemory[static_cast<size_t>(a)];
  EXPECT_EQ(copy[static_cast<size_t>(hw::ChannelAddress(1))], 0x05);
  EXPECT_EQ(copy[static_cast<size_t>(hw::ChannelAddress(1) + 1)], 0xB4);  // 1460
  for (int n = 1; n <= hw::kChannels; ++n) {
    const size_t a = static_cast<size_t>(hw::ChannelAddress(n));
    const double rx = cell(n, 1).isEmpty() ? 0.0 : cell(n, 1).toDouble();
    const double tx = cell(n, 2).isEmpty() ? 0.0 : cell(n, 2).toDouble();
    if (static_cast<int>(rx) < 136 || static_cast<int>(rx) > 174) {
      for (size_t k = 0; k < hw::kRecordBytes; ++k) copy[a + k] = 0xFF;
    } else if (static_cast<int>(tx) < 136 || static_cast<int>(tx) > 174) {
      copy[a + 3] = 0x00;
      copy[a + 4] = 0x00;
      copy[a + 5] |= 0xC0;
    }
  }
  Image expected = before;
  for (int r = 0; r < 114; ++r) {
    const int a = 512 * (r / 16) + 16 * (r % 16);
    for (int k = 0; k < 16; ++k) expected[static_cast<size_t>(a + k)] = copy[static_cast<size_t>(a + k)];
  }
  for (int a = 0xE90; a < 0xEA0; ++a) expected[static_cast<size_t>(a)] = copy[static_cast<size_t>(a)];
  expected[0xED3] = 0x09;
  expected[0xED4] = 0x0A;
  expected[0xED5] = 0x1B;
  int wrong = 0;
  for (int a = 0; a < hw::kMemorySize; ++a) {
    if (radio.image()[static_cast<size_t>(a)] != expected[static_cast<size_t>(a)] && ++wrong <= 8) {
      ADD_FAILURE() << "radio 0x" << std::hex << (hw::kRadioBase + a) << ": 0x"
                    << int(radio.image()[static_cast<size_t>(a)]) << ", expected 0x"
                    << int(expected[static_cast<size_t>(a)]);
    }
  }
  EXPECT_EQ(wrong, 0);
  // Channel 5 (175 MHz) was erased, channel 40 made simplex, channel 1 edited.
  EXPECT_EQ(radio.memory(hw::kRadioBase + hw::ChannelAddress(5)), 0xFF);
  EXPECT_EQ(radio.memory(hw::kRadioBase + hw::ChannelAddress(40) + 4), 0x00);
  EXPECT_EQ(radio.memory(hw::kRadioBase + hw::ChannelAddress(1) + 1), 0xB4);
  EXPECT_EQ(radio.count(Cmd::Write), 116);
  EXPECT_EQ(core().RadioMemory[static_cast<size_t>(hw::ChannelAddress(5))], 0x06);  // the image keeps it
  const qint64 writeMs = write.msToBox;

  // ---- (3) Tuning: reveal the tool, Run item 4, move the value, OK.
  messages.clear();
  QTest::mouseClick(main->statusBarWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_TRUE(main->tools().isVisible(QStringLiteral("miSetup"), QStringLiteral("miTestMode")));
  radio.setLiveValue(3, 0x1A, 0x60);  // 511 - (8 * 0x1A + 3) = 300
  const Image beforeTuning = radio.image();
  const size_t framesBefore = radio.commands().size();
  fast->start();
  QElapsedTimer tuning;
  tuning.start();
  runTool(
      "miSetup", "miTestMode",
      [&](QWidget* w) {
        auto* t = qobject_cast<hw::frmTestMode*>(w);
        ASSERT_NE(t, nullptr);
        QTreeWidgetItem* node = t->TreeTest->topLevelItem(0)->child(3);
        const QRect at = t->TreeTest->visualItemRect(node);
        ASSERT_TRUE(at.isValid());
        QTest::mouseClick(t->TreeTest->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        ASSERT_EQ(t->TestItem(), 4);
        ASSERT_EQ(t->SldDev->maximum(), 511);

        QTest::mouseClick(t->CmdDev[0], Qt::LeftButton);  // Run
        const auto idleIn = [t](int state) {
          return [t, state] { return t->engine().TestState() == state && !t->engine().connectionOpen(); };
        };
        ASSERT_TRUE(waitUntil(idleIn(1), 5000));
        EXPECT_EQ(t->SldDev->value(), 300);
        EXPECT_EQ(t->TxtDev->text(), QStringLiteral("300"));
        EXPECT_EQ(t->CmdDev[0]->text(), QStringLiteral("&OK"));
        EXPECT_FALSE(t->TreeTest->isEnabled());

        t->TxtDev->setFocus();
        t->TxtDev->selectAll();
        QTest::keyClicks(t->TxtDev, QStringLiteral("310"));
        QTest::keyClick(t->TxtDev, Qt::Key_Return);  // adjust
        EXPECT_EQ(t->SldDev->value(), 310);
        ASSERT_TRUE(waitUntil(
            [&] {
              const auto f = fast->frames();
              return !f.empty() && f.back().kind == Cmd::Adjust && !t->engine().connectionOpen();
            },
            5000));
        ASSERT_TRUE(waitUntil(idleIn(1), 5000));

        QTest::mouseClick(t->CmdDev[0], Qt::LeftButton);  // OK
        ASSERT_TRUE(waitUntil(idleIn(0), 5000));
        EXPECT_EQ(t->CmdDev[0]->text(), QStringLiteral("&Run"));
        EXPECT_EQ(t->CmdDev[1]->text(), QStringLiteral("&Close"));
        EXPECT_TRUE(t->TreeTest->isEnabled());
        QTest::mouseClick(t->CmdDev[1], Qt::LeftButton);  // Close
      },
      20000);
  const qint64 tuneMs = tuning.elapsed();
  fast->stop();
  EXPECT_TRUE(messages.shown.empty()) << boxes();
  // The transcript: entry and read (Run), the adjust, then done, store, DONE.
  // W = 511 - 310 = 201: V1 = 201 div 8 = 0x19, V2 = (201 mod 8) * 32 = 0x20.
  std::vector<Bytes> sent;
  for (size_t i = framesBefore; i < radio.commands().size(); ++i) sent.push_back(radio.commands()[i].bytes);
  const std::vector<Bytes> wanted = {
      {'V', 'O', 'S', 'K', 'E', 'L'},       {0x54, 0x03, 0x02, 0x00}, {0x41, 0x03, 0x19, 0x20}, {'d', 'o', 'n', 'e'},
      {0x57, 0x02, 0xAE, 0xE6, 0x19, 0x20}, {'D', 'O', 'N', 'E'},
  };
  EXPECT_EQ(sent, wanted);
  EXPECT_EQ(radio.liveValue(3), (std::array<std::uint8_t, 2>{0x19, 0x20}));
  Image stored = beforeTuning;
  stored[0xEE6] = 0x19;
  stored[0xEE7] = 0x20;
  EXPECT_EQ(radio.image(), stored);  // the store and nothing else
  EXPECT_FALSE(radio.cloneMode());

  std::printf("read %.2f s (paced), write %.2f s, tuning %.2f s, all %.2f s\n", readMs / 1000.0, writeMs / 1000.0,
              tuneMs / 1000.0, total.elapsed() / 1000.0);
  EXPECT_LT(readMs, 20000);
}

// The program's live memory, in bytes: under AddressSanitizer its count of
// allocated bytes (it holds freed blocks back in a quarantine, so the
// resident size grows with any churn), else the resident size.
std::size_t liveBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0;
  unsigned long resident = 0;
  const int got = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return got == 2 ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
#endif
}

// The radio does not answer the entry word; while "Check Connection. Retry
// or Cancel?" is open (the port stays open) the device floods the line for
// 3 s. The port holds at most its 1024-byte input buffer and the program's
// memory stays flat; Retry then reads the radio as it would have without
// the flood.
TEST_F(EndToEndPty, FloodWhileThePromptIsOpenKeepsMemoryFlatAndRetryReads) {
  hw22sim::Fault silent;
  silent.command = Cmd::Entry;
  silent.silent = true;
  radio.addFault(silent);
  RadioLine line(radio, false);
  ASSERT_TRUE(line.ok()) << line.error();
  line.start();
  messages.answers = {platform::MsgResult::Retry};
  std::size_t mostHeld = 0;
  std::size_t memoryBefore = 0;
  std::size_t memoryMost = 0;
  int prompts = 0;
  messages.onShow = [&](QWidget* parent, const platform::Message& m) {
    if (m.icon == platform::MsgIcon::Information) return;
    ++prompts;
    auto* window = qobject_cast<hw::frmClone*>(parent);
    ASSERT_NE(window, nullptr);
    line.flood(true);
    waitUntil([] { return false; }, 300);  // the flood gets under way
    memoryBefore = liveBytes();
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 3000) {
      waitUntil([] { return false; }, 100);
      mostHeld = std::max(mostHeld, window->session().port().bytesAvailable());
      memoryMost = std::max(memoryMost, liveBytes());
    }
    // The flood ends; what is still on its way drains before the answer.
    line.flood(false);
    platform::SerialPort& port = window->session().port();
    for (int quiet = 0, tries = 0; quiet < 3 && tries < 100; ++tries) {
      quiet = port.bytesAvailable() == 0 ? quiet + 1 : 0;
      port.clearInput();
      waitUntil([] { return false; }, 50);
    }
  };
  runTool(
      "tlbAction", "miRead",
      [&](QWidget* w) {
        auto* window = qobject_cast<hw::frmClone*>(w);
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->CmdBegin, Qt::LeftButton);
      },
      60000);
  messages.onShow = nullptr;
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(mostHeld, hw::kLinkInputBuffer);  // full, and no more
  EXPECT_LT(memoryMost, memoryBefore + 4u * 1024 * 1024) << memoryBefore << " -> " << memoryMost;
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, QStringLiteral("Reading completed!")) << boxes();
  EXPECT_EQ(cell(2, 12), QStringLiteral("HW22T"));
}

}  // namespace
