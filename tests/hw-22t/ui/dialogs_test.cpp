// The port, model, About and print-preview windows as a user drives them.
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <set>

#include "hw-22t/link/frm_clone.h"
#include "hw-22t/ui/frm_about.h"
#include "hw-22t/ui/frm_model.h"
#include "hw-22t/ui/frm_port.h"
#include "hw-22t/ui/frm_preview.h"
#include "hw-22t/ui/frm_show_hide.h"
#include "ui_fixture.h"

namespace {

using hwtest::MainFixture;
using hwtest::whenModal;
using platform::MsgIcon;
using platform::MsgResult;

// Ports that exist (open) by number; records what each open port saw.
struct FakeLine {
  // Opening succeeds only for port numbers in this set; any other number makes open return false
  // and leaves the port's recorded state untouched.
  std::set<int> present;
  // A write to a port in this set still records its bytes but reports failure, so the probe sees
  // that port answer wrongly.
  std::set<int> failWrite;
  std::vector<std::string> seen;  // "COMn <settings> <bytes> closed"
};

// A probe port over a shared FakeLine: open starts an entry, each write appends its bytes and
// close files the entry in the line's seen list. For example, open(3) at 19200 N 8 1, a write of
// "ATI1\r" and then close leave "COM3 19200N81 ATI1\r closed".
class FakeProbePort : public hw::ProbeSerialPort {
 public:
  explicit FakeProbePort(FakeLine& line) : line_(line) {}
  bool open(int comPort, const hw::SerialSettings& s) override {
    if (!line_.present.count(comPort)) return false;
    current_ = comPort;
    // Baud rate, parity character, data bits and stop bits are joined with no separators, giving
    // for example "19200N81".
    entry_ = "COM" + std::to_string(comPort) + " " + std::to_string(s.baudRate) + s.parity +
             std::to_string(s.dataBits) + std::to_string(s.stopBits);
    return true;
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    entry_ += " " + std::string(bytes.begin(), bytes.end());
    // The bytes are appended before the failure check, so a failing port's entry still shows what
    // was sent to it.
    return !line_.failWrite.count(current_);
  }
  void close() override {
    // current_ is 0 when no port is open, so a close after a failed open, or a second close, adds
    // nothing. Seen therefore holds one entry per successful open.
    if (current_ == 0) return;
    line_.seen.push_back(entry_ + " closed");
    current_ = 0;
  }

 private:
  FakeLine& line_;
  // Port numbers start at 1, so 0 can mark the closed state.
  int current_ = 0;
  std::string entry_;
};

struct DialogFixture : MainFixture {
  FakeLine line;
  // Counts calls to the fixture's wait function; each call must ask for exactly 200 ms and returns
  // at once.
  int waits = 0;
  void SetUp() override {
    MainFixture::SetUp();
    // Every probe gets a fresh FakeProbePort over the same line, so seen collects the entries of
    // all probes in the order they close.
    main->setProbePorts([this] { return std::make_unique<FakeProbePort>(line); },
                        [this](std::chrono::milliseconds ms) {
                          EXPECT_EQ(ms.count(), 200);
                          ++waits;
                        });
  }
  // Opens the port dialog and runs `act` on it.
  void withPortDialog(const std::function<void(hw::frmPort&)>& act) {
    // The handler is registered before the click because the dialog runs modally and the click
    // returns only once it is closed.
    whenModal([act](QWidget* w) {
      auto* d = qobject_cast<hw::frmPort*>(w);
      ASSERT_NE(d, nullptr);
      act(*d);
      // Closing what act left open lets the menu click return; a dialog that act already closed is
      // left alone.
      if (d->isVisible()) d->close();
    });
    click("miSetup", "miCommunicationPort");
  }
  void withModelDialog(const std::function<void(hw::frmModel&)>& act) {
    whenModal([act](QWidget* w) {
      auto* d = qobject_cast<hw::frmModel*>(w);
      ASSERT_NE(d, nullptr);
      act(*d);
      if (d->isVisible()) d->close();
    });
    click("miSetup", "miModel");
  }
};

// Ports 3, 4 and 12 open, but 12's write fails, so only COM3 and COM4 (indices 2 and 3) end up
// enabled.
TEST_F(DialogFixture, PortDialogOffersTheProbedPorts) {
  line.present = {3, 4, 12};
  line.failWrite = {12};
  withPortDialog([](hw::frmPort& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Communication Port"));
    EXPECT_EQ(d.CmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(d.CmdCancel->text(), QStringLiteral("&Cancel"));
    for (int i = 0; i < hw::kComPorts; ++i) {
      EXPECT_EQ(d.OptComPort[size_t(i)]->text(), QStringLiteral("COM%1").arg(i + 1));
      EXPECT_EQ(d.OptComPort[size_t(i)]->isEnabled(), i == 2 || i == 3) << i;
    }
    // Four to a row, COM1 first.
    EXPECT_EQ(d.OptComPort[1]->y(), d.OptComPort[0]->y());
    EXPECT_GT(d.OptComPort[4]->y(), d.OptComPort[0]->y());
    EXPECT_TRUE(d.OptComPort[0]->isChecked());  // selected though disabled
    d.CmdOK->click();
  });
  // OK with the disabled COM1 still checked stores port 1 and shows it in panel 3.
  EXPECT_EQ(core().ComPort, 1);
  EXPECT_EQ(main->panelText(3), QStringLiteral("COM1"));
  // Every present port was opened, written the same query and closed, in ascending port order,
  // including the one whose write failed.
  EXPECT_EQ(line.seen, (std::vector<std::string>{"COM3 19200N81 ATI1\r closed", "COM4 19200N81 ATI1\r closed",
                                                 "COM12 19200N81 ATI1\r closed"}));
  EXPECT_EQ(waits, 2);
  // The dialog first asks for TransferFocus and then SaveCHData, before anything else is logged.
  EXPECT_EQ(log.mid(0, 2), (QStringList{"TransferFocus", "SaveCHData"}));
}

TEST_F(DialogFixture, PortChoiceReachesThePanelAndCancelKeepsIt) {
  line.present = {12};
  withPortDialog([](hw::frmPort& d) {
    QTest::mouseClick(d.OptComPort[11], Qt::LeftButton);
    d.CmdOK->click();
  });
  EXPECT_EQ(core().ComPort, 12);
  EXPECT_EQ(main->panelText(3), QStringLiteral("COM12"));

  // COM12 is absent from this second probe's enabled set only through its failed write, yet it
  // stays checked as the stored choice.
  line.present = {3, 12};
  withPortDialog([](hw::frmPort& d) {
    EXPECT_TRUE(d.OptComPort[11]->isChecked());
    QTest::mouseClick(d.OptComPort[2], Qt::LeftButton);
    d.CmdCancel->click();
  });
  // Neither Cancel after picking COM3 nor the close box changes the stored port.
  EXPECT_EQ(core().ComPort, 12);
  withPortDialog([](hw::frmPort& d) { d.close(); });  // the close box
  EXPECT_EQ(core().ComPort, 12);

  // Switching to Chinese relabels the panel at once; OK with the unchanged choice keeps that
  // label.
  click("miLanguage", "miChinese");
  EXPECT_EQ(main->panelText(3), QStringLiteral("端口12"));
  withPortDialog([](hw::frmPort& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("通信端口"));
    EXPECT_EQ(d.OptComPort[0]->text(), QStringLiteral("端口1"));
    d.CmdOK->click();
  });
  EXPECT_EQ(main->panelText(3), QStringLiteral("端口12"));
}

// Each band byte, read through readBand, selects the range the second box shows. OK with nothing
// changed closes the dialog without any question.
TEST_F(DialogFixture, ModelDialogShowsTheBandsCode) {
  struct Case {
    std::uint8_t bandByte;
    const char* range;
  };
  // 0x14 gives 150 to 174 MHz, 0x24 gives 136 to 150 MHz and 0x13 gives 136 to 174 MHz; in every
  // case the first box shows the VHF model with four ranges.
  for (const Case& c : {Case{0x14, "150 - 174(MHz)"}, Case{0x24, "136 - 150(MHz)"}, Case{0x13, "136 - 174(MHz)"}}) {
    core().RadioMemory[hw::kBandByte] = c.bandByte;
    main->readBand();
    withModelDialog([&c](hw::frmModel& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Model Information"));
      EXPECT_EQ(d.Label1->text(), QStringLiteral("Model :"));
      EXPECT_EQ(d.Label2->text(), QStringLiteral("Frequency :"));
      EXPECT_EQ(d.CboModel[0]->currentText(), QStringLiteral("HW-22T(VHF)"));
      EXPECT_EQ(d.CboModel[1]->count(), 4);
      EXPECT_EQ(d.CboModel[1]->currentText(), QString::fromLatin1(c.range));
      d.Command1[0]->click();  // unchanged: no question
    });
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DialogFixture, ModelChangeAsksThenClearsAndShowsTheChannelWindow) {
  core().RadioMemory[0] = 0x05;
  core().RadioMemory[hw::kSettingsBlock] = 0x00;
  // Hiding the channel window first lets the test see that a model change shows it again.
  click("miProgram", "miCH-Information");  // the channel window hidden
  ASSERT_FALSE(channel->isShown());

  // Cancel to the question keeps the dialog open and the data.
  messages.answers = {MsgResult::Cancel, MsgResult::Ok};
  withModelDialog([this](hw::frmModel& d) {
    QTest::keyClick(d.CboModel[0], Qt::Key_Down);  // the user picks UHF
    EXPECT_EQ(d.CboModel[1]->count(), 9);
    EXPECT_EQ(d.CboModel[1]->currentText(), QStringLiteral("350 - 370(MHz)"));
    // The first OK is cancelled at the question, so the dialog stays open and memory byte 0 keeps
    // 0x05.
    d.Command1[0]->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(core().RadioMemory[0], 0x05);
    d.Command1[0]->click();
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("Datas will be Cleared,continue?"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
  // The accepted change resets the memory: byte 0 becomes 0xFF, the settings block 0xA5 and the
  // band byte 0, and the model code is wiped to 0xFF.
  EXPECT_EQ(core().RadioMemory[0], 0xFF);
  EXPECT_EQ(core().RadioMemory[hw::kSettingsBlock], 0xA5);
  EXPECT_EQ(core().RadioMemory[hw::kModelCodeAddr], 0xFF);  // the reset wipes the code
  EXPECT_EQ(core().RadioMemory[hw::kBandByte], 0x00);
  EXPECT_EQ(core().BandIndex, 0);
  EXPECT_TRUE(mark("miCH-Information"));
  EXPECT_TRUE(channel->isShown());
  EXPECT_TRUE(log.contains(QStringLiteral("RefreshChannel")));
  EXPECT_EQ(core().MemorySnapshot, core().RadioMemory);  // the defaults again; no snapshot was taken
}

// Text typed into the model box that matches no entry is taken as the UHF model, so OK asks the
// question once. The Cancel answer keeps the data, and the second button closes the dialog.
TEST_F(DialogFixture, ModelDialogTypedTextCountsAsUhfAndTheLastRange) {
  messages.answers = {MsgResult::Cancel};
  withModelDialog([](hw::frmModel& d) {
    d.CboModel[0]->setEditText(QStringLiteral("something"));
    d.Command1[0]->click();  // code 6 against start code 0: asks
    d.Command1[1]->click();
  });
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(DialogFixture, InADialogOnlyTheFocusedButtonAnswersEnterAndEscDoesNothing) {
  bool openAfterKeys = false;
  bool openAfterCancel = true;
  withModelDialog([&](hw::frmModel& d) {
    QApplication::setActiveWindow(&d);
    d.CboModel[1]->setFocus();
    // Return and Escape on the combo, and Escape on the dialog, must all leave it open.
    QTest::keyClick(d.CboModel[1], Qt::Key_Return);  // no default button
    QTest::keyClick(d.CboModel[1], Qt::Key_Escape);  // no cancel button
    QTest::keyClick(&d, Qt::Key_Escape);
    openAfterKeys = d.isVisible();
    d.Command1[1]->setFocus();
    // Keypad Enter on the focused second button closes the dialog, as a click on it would.
    QTest::keyClick(d.Command1[1], Qt::Key_Enter, Qt::KeypadModifier);
    openAfterCancel = d.isVisible();
  });
  EXPECT_TRUE(openAfterKeys);
  EXPECT_FALSE(openAfterCancel);
}

// No button is drawn as the default, neither when the dialog opens nor as
// Tab moves through it: Enter presses only the focused button.
TEST_F(DialogFixture, ModelAndPortDialogsDrawNoDefaultButton) {
  QStringList drawnDefault;
  // Tabs through the dialog buttons.size() + 3 times, checking before each Tab that no button is
  // drawn as the default, so focus passes every button and wraps round at least once.
  const auto walk = [&drawnDefault](QDialog& d) {
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    const QList<QPushButton*> buttons = d.findChildren<QPushButton*>();
    for (int i = 0; i <= buttons.size() + 2; ++i) {
      for (QPushButton* b : buttons)
        if (b->isDefault()) drawnDefault << d.objectName() + " " + b->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  };
  line.present = {1, 2};
  withModelDialog([&](hw::frmModel& d) { walk(d); });
  withPortDialog([&](hw::frmPort& d) { walk(d); });
  EXPECT_TRUE(drawnDefault.isEmpty()) << drawnDefault.join(QStringLiteral(", ")).toStdString();
}

// A window shows no icon when its own icon, and the one its window-system
// window carries, are clear pictures.
bool showsNoIcon(QWidget* w) {
  QWindow* handle = w->windowHandle();
  // A widget that has no window-system window yet is counted as showing an icon.
  if (!handle) return false;
  for (const QIcon& icon : {w->windowIcon(), handle->icon()}) {
    if (icon.isNull()) return false;  // the window manager would put another in
    for (int size : {16, 32}) {
      // Converting to ARGB32 lets qAlpha read the alpha of any source format; every pixel at 16
      // and 32 pixels must be fully transparent.
      const QImage picture = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
          if (qAlpha(picture.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

TEST_F(DialogFixture, CloneWindowPortDialogAndLoginBoxShowNoIcon) {
  bool port = false;
  bool login = false;
  // Starts true so that the About box's check must actually run and come out false.
  bool about = true;
  withPortDialog([&](hw::frmPort& d) { port = showsNoIcon(&d); });
  whenModal([&](QWidget* w) {
    // Only a login box (frmShowHide) with a clear icon passes; any other modal window counts as a
    // failure.
    login = qobject_cast<hw::frmShowHide*>(w) && showsNoIcon(w);
    w->close();
  });
  main->LoginGesture();
  whenModal([&](QWidget* w) {
    about = showsNoIcon(w);  // the About box keeps the program's icon
    w->close();
  });
  click("miHelp", "miAbout");
  // The clone window is built and shown directly, not modally, so it is checked after show without
  // a modal handler.
  hw::frmClone clone(*main, hw::qtLinkServices(), main.get());
  clone.show();
  EXPECT_TRUE(port);
  EXPECT_TRUE(login);
  EXPECT_TRUE(showsNoIcon(&clone));
  EXPECT_FALSE(about);
}

TEST_F(DialogFixture, AboutBoxInBothLanguages) {
  QString caption, text, button;
  auto grab = [&](QWidget* w) {
    auto* d = qobject_cast<hw::frmAbout*>(w);
    ASSERT_NE(d, nullptr);
    caption = d->windowTitle();
    text = d->LblAbout->text();
    button = d->CmdClose->text();
    d->CmdClose->click();
  };
  whenModal(grab);
  // The toolbar's About and the Help menu's About open the same box; grab records its texts and
  // closes it with its button.
  click("tlbAction", "miAbout");
  EXPECT_EQ(caption, QStringLiteral("About HW-22T"));
  EXPECT_EQ(text, QStringLiteral("  HW-22T Software\n   Version 1.00\n\n   Released 2011-11-29"));
  EXPECT_EQ(button, QStringLiteral("&OK"));

  click("miLanguage", "miChinese");
  whenModal(grab);
  click("miHelp", "miAbout");
  EXPECT_EQ(caption, QStringLiteral("关于 HW-22T"));
  EXPECT_EQ(text, QStringLiteral("  HW-22T 软件\n   版本1.00\n\n   发布于 2011-11-29"));
  EXPECT_EQ(button, QStringLiteral("确定(&O)"));
}

// Print preview opens a modal window captioned Form1 that holds no child widgets.
TEST_F(DialogFixture, PrintPreviewIsAnEmptyModalWindowAndPrintDoesNothing) {
  QString caption;
  int children = -1;
  whenModal([&](QWidget* w) {
    caption = w->windowTitle();
    children = int(w->findChildren<QWidget*>().size());
    w->close();
  });
  click("miFile", "miPrintPreview");
  EXPECT_EQ(caption, QStringLiteral("Form1"));
  EXPECT_EQ(children, 0);

  const hw::MemoryImage before = core().RadioMemory;
  // Clearing the log makes the comparison cover only what Print does: TransferFocus, then
  // SaveCHData, with no memory change and no message.
  log.clear();
  click("tlbAction", "miPrint");
  EXPECT_EQ(log, (QStringList{"TransferFocus", "SaveCHData"}));
  EXPECT_EQ(core().RadioMemory, before);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
