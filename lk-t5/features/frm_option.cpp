/*
 * Shows and edits the optional-feature settings held in the shared radio image
 * `ctx_.core.Radio_Data`: the list codes and flag bits of the option block, the PTT-ID bits, the
 * read password, the ANI and the working frequency range. The constructor builds and places the
 * controls and connects the lists, check boxes and text boxes so that each change writes straight
 * into the image. `load` fills the lists in the current language and then calls `Load_Options`,
 * which sets every control from the image; `activated` repeats that. The two range boxes are
 * checked when they lose focus, through `eventFilter` and `rangeFocusLost`. Message boxes and the
 * return of focus are put off to a zero-delay timer, guarded by `unloaded_` and `focusingBack_`.
 */
#include "lk-t5/features/frm_option.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include "lk-t5/core/freq_windows.h"
#include "lk-t5/features/feature_widgets.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

using featureui::list;
using featureui::rightLabel;
using platform::named;
namespace ft = lk::features;

FrmOption::FrmOption(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Option);

  Frame1 = named<QGroupBox>(this, "Frame1");
  Label_tot = rightLabel(Frame1, "Label_tot");
  Combo_TOT = named<QComboBox>(Frame1, "Combo_TOT");
  Label_vox = rightLabel(Frame1, "Label_vox");
  Combo_vox = named<QComboBox>(Frame1, "Combo_vox");
  Label_sql = rightLabel(Frame1, "Label_sql");
  Combo_Sql = named<QComboBox>(Frame1, "Combo_Sql");
  Label_voice = rightLabel(Frame1, "Label_voice");
  Combo_Voice = named<QComboBox>(Frame1, "Combo_Voice");

  Frame2 = named<QGroupBox>(this, "Frame2");
  Check_Beep = named<QCheckBox>(Frame2, "Check_Beep");
  Check_STE = named<QCheckBox>(Frame2, "Check_STE");
  Check_Roger = named<QCheckBox>(Frame2, "Check_Roger");
  Check_Save = named<QCheckBox>(Frame2, "Check_Save");
  Check_PttOff_Code = named<QCheckBox>(Frame2, "Check_PttOff_Code");

  Frame3 = named<QGroupBox>(this, "Frame3");
  Label_pttID = rightLabel(Frame3, "Label_pttID");
  Combo_pttID = named<QComboBox>(Frame3, "Combo_pttID");
  Label_ANI = rightLabel(Frame3, "Label_ANI");
  Text_ANI = named<QLineEdit>(Frame3, "Text_ANI");
  Label_PassWord = rightLabel(Frame3, "Label_PassWord");
  Text_PASSWORD = named<QLineEdit>(Frame3, "Text_PASSWORD");

  Frame_Freq_range = named<QGroupBox>(this, "Frame_Freq_range");
  Text_pvfo_d0 = named<QLineEdit>(Frame_Freq_range, "Text_pvfo_d0");
  Label_to = named<QLabel>(Frame_Freq_range, "Label_to");
  Text_pvfo_d1 = named<QLineEdit>(Frame_Freq_range, "Text_pvfo_d1");
  Label3 = named<QLabel>(Frame_Freq_range, "Label3");

  Command_Close = named<QPushButton>(this, "Command_Close");
  Command_Help = named<QPushButton>(this, "Command_Help");

  // All five lists get the same shared list setup before any items are added.
  for (QComboBox* list : {Combo_TOT, Combo_vox, Combo_Sql, Combo_Voice, Combo_pttID}) featureui::setupList(list);
  // The read password stays in the image and the file as the radio needs
  // it, but is not shown on the screen.
  Text_PASSWORD->setEchoMode(QLineEdit::Password);
  Text_pvfo_d0->setAlignment(Qt::AlignCenter);
  Text_pvfo_d1->setAlignment(Qt::AlignCenter);
  Label_to->setAlignment(Qt::AlignCenter);
  Label_to->setText(QStringLiteral("---"));
  Label3->setText(QStringLiteral("MHZ"));
  Label_pttID->setText(QStringLiteral("PTTID"));
  Label_ANI->setText(QStringLiteral("ANI"));
  Check_STE->setText(QStringLiteral("STE"));

  platform::placeTwips(Frame1, 240, 120, 3855, 2295);
  platform::placeTwips(Label_tot, 120, 240, 2295, 255);
  platform::placeTwips(Combo_TOT, 2520, 240, 1095, 300);
  platform::placeTwips(Label_vox, 720, 720, 1695, 255);
  platform::placeTwips(Combo_vox, 2520, 720, 1095, 315);
  platform::placeTwips(Label_sql, 1080, 1200, 1335, 255);
  platform::placeTwips(Combo_Sql, 2520, 1200, 1095, 315);
  platform::placeTwips(Label_voice, 960, 1680, 1455, 255);
  platform::placeTwips(Combo_Voice, 2520, 1680, 1095, 315);
  platform::placeTwips(Frame2, 240, 2520, 3855, 1695);
  platform::placeTwips(Check_Beep, 360, 240, 1455, 255);
  platform::placeTwips(Check_STE, 2040, 240, 1335, 375);
  platform::placeTwips(Check_Roger, 360, 720, 1215, 195);
  platform::placeTwips(Check_Save, 2040, 720, 1455, 255);
  platform::placeTwips(Check_PttOff_Code, 360, 1200, 2775, 255);
  platform::placeTwips(Frame3, 4320, 120, 3255, 1815);
  platform::placeTwips(Label_pttID, 480, 360, 975, 255);
  platform::placeTwips(Combo_pttID, 1560, 360, 1215, 315);
  platform::placeTwips(Label_ANI, 240, 840, 1215, 255);
  platform::placeTwips(Text_ANI, 1560, 840, 1215, 285);
  platform::placeTwips(Label_PassWord, 120, 1320, 1335, 255);
  platform::placeTwips(Text_PASSWORD, 1560, 1320, 1215, 285);
  platform::placeTwips(Frame_Freq_range, 4320, 2160, 3255, 855);
  platform::placeTwips(Text_pvfo_d0, 240, 360, 855, 285);
  platform::placeTwips(Label_to, 1320, 360, 255, 255);
  platform::placeTwips(Text_pvfo_d1, 1680, 360, 735, 285);
  platform::placeTwips(Label3, 2640, 360, 375, 255);
  // Each box is given room for a full-length sample value: eight ANI characters, six password
  // digits and three digits for each range limit.
  platform::setValueRoom(Text_ANI, QString(ft::kAniDigits, QLatin1Char('D')));
  platform::setValueRoom(Text_PASSWORD, QString(ft::kPasswordDigits, QLatin1Char('0')));
  for (QLineEdit* limit : {Text_pvfo_d0, Text_pvfo_d1}) platform::setValueRoom(limit, QStringLiteral("000"));
  platform::placeTwips(Command_Close, 4920, 3720, 1095, 495);
  platform::placeTwips(Command_Help, 6360, 3720, 975, 495);

  // Lists: the index is the code.
  const auto byteList = [this](QComboBox* list, int byte) {
    // The `i >= 0` test keeps out the -1 that `QComboBox` sends when a list is emptied or its
    // selection is reset, such as while `fillList` refills it.
    connect(list, &QComboBox::currentIndexChanged, this, [this, byte](int i) {
      if (i >= 0) storeByte(byte, i);
    });
  };
  byteList(Combo_TOT, ft::kTotByte);
  byteList(Combo_vox, ft::kVoxByte);
  byteList(Combo_Sql, ft::kSqlByte);
  byteList(Combo_Voice, ft::kVoiceByte);
  // Voice is left out here because its typing is refused further down. The binding is copied into
  // plain locals because a lambda cannot capture a structured binding before C++20.
  for (auto [list, byte] :
       {std::pair{Combo_TOT, ft::kTotByte}, std::pair{Combo_vox, ft::kVoxByte}, std::pair{Combo_Sql, ft::kSqlByte}}) {
    QComboBox* l = list;
    const int b = byte;
    // After typing, whatever index the list then holds is stored; `storeByte` ignores -1.
    featureui::onListTyped(l, this, [this, l, b] { storeByte(b, l->currentIndex()); });
  }
  // Only bits 1-0 of byte 3 change, so the flag bits sharing that byte survive. For example, a
  // byte of 0xA7 with index 2 becomes 0xA6.
  connect(Combo_pttID, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    lk::RadioImage& image = ctx_.core.Radio_Data;
    image.set(lk::kOptionBlock, ft::kFlagsByte, ft::withPttId(image.get(lk::kOptionBlock, ft::kFlagsByte), i));
  });
  // Typing into the PTT-ID list always stores index 0 (Off) in bits 1-0, whatever was typed.
  featureui::onListTyped(Combo_pttID, this, [this] {
    lk::RadioImage& image = ctx_.core.Radio_Data;
    image.set(lk::kOptionBlock, ft::kFlagsByte, ft::withPttId(image.get(lk::kOptionBlock, ft::kFlagsByte), 0));
  });
  // The voice list takes no typing: typed keys are dropped, and anything
  // that reaches its field (a paste) gives way to the entry shown.
  featureui::installKeyFilter(
      Combo_Voice->lineEdit(), [](const QString&, char32_t) { return ft::kRefused; }, Combo_Voice);
  // `textEdited` fires only on user edits and not on `setEditText`, so putting back the shown
  // entry does not call this handler again.
  connect(Combo_Voice->lineEdit(), &QLineEdit::textEdited, this,
          [this] { Combo_Voice->setEditText(Combo_Voice->itemText(Combo_Voice->currentIndex())); });

  // Check boxes: each changes its own bit of byte 3. STE and the stop code
  // share bit 5, so each shows the other's change at once.
  connect(Check_Beep, &QCheckBox::toggled, this, [this](bool on) { storeFlag(ft::OptionFlag::Beep, on); });
  // Each handler rewrites only its own bit, through `storeFlag`.
  connect(Check_Roger, &QCheckBox::toggled, this, [this](bool on) { storeFlag(ft::OptionFlag::Roger, on); });
  connect(Check_Save, &QCheckBox::toggled, this, [this](bool on) { storeFlag(ft::OptionFlag::Save, on); });
  // `setChecked` with the box's current state sends no `toggled`, so the STE and stop-code pair
  // settles after one round. Both flags are inverted on bit 5, so the second write leaves the byte
  // as it is.
  connect(Check_STE, &QCheckBox::toggled, this, [this](bool on) {
    storeFlag(ft::OptionFlag::Ste, on);
    Check_PttOff_Code->setChecked(on);
  });
  connect(Check_PttOff_Code, &QCheckBox::toggled, this, [this](bool on) {
    storeFlag(ft::OptionFlag::StopCode, on);
    Check_STE->setChecked(on);
  });

  // The filter gets the box's current text, so `passwordKey` can refuse digits once six are held.
  featureui::installKeyFilter(
      Text_PASSWORD, [](const QString& current, char32_t key) { return ft::passwordKey(current.toStdString(), key); });
  // `textChanged` also fires on `setText`, so `Load_Options` showing the password passes through
  // `passwordChanged` and stores the digits back.
  connect(Text_PASSWORD, &QLineEdit::textChanged, this, &FrmOption::passwordChanged);
  featureui::installKeyFilter(
      Text_ANI, [](const QString& current, char32_t key) { return ft::aniKey(current.toStdString(), key); });
  connect(Text_ANI, &QLineEdit::textChanged, this, &FrmOption::aniChanged);

  for (QLineEdit* limit : {Text_pvfo_d0, Text_pvfo_d1}) {
    featureui::installKeyFilter(limit, [](const QString&, char32_t key) { return ft::rangeKey(key); });
    // The window watches both range boxes itself, so `eventFilter` sees their focus-out events.
    limit->installEventFilter(this);
  }

  connect(Command_Close, &QPushButton::clicked, this, &FrmOption::closeWindow);
}

void FrmOption::load() {
  // Placing the window comes before the captions and lists are set.
  featureui::placeWindow(*this, ctx_, ft::FeatureWindow::Option);
  setCaption(ctx_.tx("可选参数", "Optional Features"));
  Label_tot->setText(ctx_.tx("发射超时定时器(秒)", "Time Out Timer(S)"));
  Label_vox->setText(ctx_.tx("声控等级", "VOX Level"));
  Label_sql->setText(ctx_.tx("静噪等级", "Squelch Level"));
  Label_voice->setText(ctx_.tx("语音提示", "Voice"));
  Check_Beep->setText(ctx_.tx("哔声", "Beep"));
  Check_Roger->setText(ctx_.tx("结束提示音", "ROGER"));
  Check_Save->setText(ctx_.tx("电池省电", "Battery Saver"));
  Check_PttOff_Code->setText(ctx_.tx("发送关机码", "Send Stop Code"));
  Label_PassWord->setText(ctx_.tx("命令字", "Data Password"));
  Frame_Freq_range->setTitle(ctx_.tx("工作频率范围", "Frequncy Range"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_Help->setText(ctx_.tx("帮助", "Help"));
  QStringList tot{ctx_.tx("关", "Off")};
  // TOT list: "Off" at index 0, then index k reads 30·k seconds. With `kTotLast` 9 that runs 30,
  // 60, … 270, so index 4 shows "120".
  for (int k = 1; k <= ft::kTotLast; ++k) tot << QString::number(30 * k);
  featureui::fillList(Combo_TOT, tot);
  QStringList digits;
  // The VOX and squelch lists read 0 to 9, so each index equals the level.
  for (int k = 0; k <= 9; ++k) digits << QString::number(k);
  featureui::fillList(Combo_vox, digits);
  featureui::fillList(Combo_Sql, digits);
  featureui::fillList(Combo_Voice, {ctx_.tx("关", "Off"), ctx_.tx("中文", "Chinese"), ctx_.tx("英语", "English")});
  featureui::fillList(Combo_pttID, {ctx_.tx("关", "Off"), ctx_.tx("开始发射", "Pre-Only"),
                                    ctx_.tx("结束发射", "Post-Only"), ctx_.tx("两者", "Both")});
  // The controls are set only after the lists are filled, so every index lands on an existing
  // item. The window is sized last, to its final contents.
  Load_Options();
  platform::fitTwips(this);
}

// `unloaded_` stops the range checks and any pending timer work from touching the window after
// unload.
void FrmOption::unload() { unloaded_ = true; }

// Each activation shows the image again from scratch.
void FrmOption::activated() { Load_Options(); }

// Copies the stored lower and upper limits, in MHz, into the core's `Range_Low` and `Range_High`.
void FrmOption::readRangeLimits() {
  const lk::RadioImage& image = ctx_.core.Radio_Data;
  ctx_.core.Range_Low = ft::storedLowerMhz(image);
  ctx_.core.Range_High = ft::storedUpperMhz(image);
}

void FrmOption::Load_Options() {
  const lk::RadioImage& image = ctx_.core.Radio_Data;
  readRangeLimits();
  Text_pvfo_d0->setText(QString::fromStdString(ft::rangeText(ft::storedLowerMhz(image))));
  Text_pvfo_d1->setText(QString::fromStdString(ft::rangeText(ft::storedUpperMhz(image))));

  // Each setting runs its control's handler when the shown value changes,
  // so a clamped value goes back into the image.
  auto option = [this](int byte) { return ctx_.core.Radio_Data.get(lk::kOptionBlock, byte); };
  // A code above the list's last index shows as that index. For example, a stored TOT code of 12
  // shows as index 9, "270".
  Combo_TOT->setCurrentIndex(ft::clampedIndex(option(ft::kTotByte), ft::kTotLast));
  Combo_Voice->setCurrentIndex(ft::clampedIndex(option(ft::kVoiceByte), ft::kVoiceLast));
  Combo_Sql->setCurrentIndex(ft::clampedIndex(option(ft::kSqlByte), ft::kSqlLast));
  Combo_vox->setCurrentIndex(ft::clampedIndex(option(ft::kVoxByte), ft::kVoxLast));

  // Byte 3 is read afresh for every box: an earlier box's handler may have
  // written it.
  Check_Beep->setChecked(ft::flagTicked(option(ft::kFlagsByte), ft::OptionFlag::Beep));
  Check_Roger->setChecked(ft::flagTicked(option(ft::kFlagsByte), ft::OptionFlag::Roger));
  Check_Save->setChecked(ft::flagTicked(option(ft::kFlagsByte), ft::OptionFlag::Save));
  // Ticking STE here also sets the stop-code box through STE's handler. Both read bit 5, so they
  // agree.
  Check_STE->setChecked(ft::flagTicked(option(ft::kFlagsByte), ft::OptionFlag::Ste));
  Check_PttOff_Code->setChecked(ft::flagTicked(option(ft::kFlagsByte), ft::OptionFlag::StopCode));
  // `pttIdIndex` masks to two bits, so the index is always 0..3 and within the four PTT-ID items.
  Combo_pttID->setCurrentIndex(ft::pttIdIndex(option(ft::kFlagsByte)));

  // When the shown text changes, its handler stores it again, closing up gaps. For example, bytes
  // 1, 2, 0xFF, 3 show "123" and are written back as 1, 2, 3, 0xFF, 0xFF, 0xFF.
  Text_PASSWORD->setText(QString::fromStdString(ft::passwordText(image)));
  Text_ANI->setText(QString::fromStdString(ft::aniText(image)));
}

// A negative value (no selection) leaves the image untouched. Any other value is written as one
// byte.
void FrmOption::storeByte(int byte, int value) {
  if (value < 0) return;
  ctx_.core.Radio_Data.set(lk::kOptionBlock, byte, static_cast<std::uint8_t>(value));
}

// Read-modify-write of byte 3: only the flag's bit changes.
void FrmOption::storeFlag(ft::OptionFlag flag, bool ticked) {
  lk::RadioImage& image = ctx_.core.Radio_Data;
  image.set(lk::kOptionBlock, ft::kFlagsByte, ft::withFlag(image.get(lk::kOptionBlock, ft::kFlagsByte), flag, ticked));
}

void FrmOption::passwordChanged() {
  const QString text = Text_PASSWORD->text();
  // The filter keeps digits only, at most six. For example, a pasted "12a3456789" becomes
  // "123456".
  const std::string digits = ft::filterPassword(text.toStdString());
  if (QString::fromStdString(digits) != text) {
    // Pasted text: keep what a typist could have typed (the change comes
    // back here and is stored then).
    Text_PASSWORD->setText(QString::fromStdString(digits));
    return;
  }
  ft::storePassword(ctx_.core.Radio_Data, digits);
}

// Pasted text is cut to at most eight characters from 0-9 and A-F, with a-f turned to upper case.
// The cursor keeps its place where the shorter text allows it.
void FrmOption::aniChanged() {
  const QString text = Text_ANI->text();
  const std::string digits = ft::filterAni(text.toStdString());
  if (QString::fromStdString(digits) != text) {
    const int cursor = Text_ANI->cursorPosition();
    Text_ANI->setText(QString::fromStdString(digits));
    // For example, after pasting "ab-c" with the cursor at 4, the box shows "ABC" and the cursor
    // moves to 3.
    Text_ANI->setCursorPosition(std::min(cursor, static_cast<int>(digits.size())));
    return;
  }
  ft::storeAni(ctx_.core.Radio_Data, digits);
}

// Only focus leaving one of the two range boxes is acted on. Every event is still passed on to the
// base class.
bool FrmOption::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == Text_pvfo_d0 || watched == Text_pvfo_d1)) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another application, a message box or a popup taking the focus is
    // not a move to another control; nor is the focus that a refusal
    // brings back.
    const bool ignored = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    // `focusingBack_` is true only while the timer below puts the focus back, so the focus-out
    // that this move causes in another box starts no second check.
    if (!ignored && !focusingBack_ && !unloaded_) {
      rangeFocusLost(watched == Text_pvfo_d0 ? ft::RangeSide::Lower : ft::RangeSide::Upper);
    }
  }
  return platform::ChildWindow::eventFilter(watched, event);
}

void FrmOption::rangeFocusLost(ft::RangeSide side) {
  lk::LkCore& core = ctx_.core;
  QLineEdit* text = side == ft::RangeSide::Lower ? Text_pvfo_d0 : Text_pvfo_d1;
  // A text the user left as it was shown keeps the stored range; the
  // channels are checked against it all the same.
  ft::RangeExit exit;
  // Only a text that differs from the stored value is validated. `rangeExit` works out the
  // accepted pair, whether the edit is refused, the box's reset text and which message to show. It
  // uses both boxes and the band limits.
  if (ft::rangeTextChanged(core.Radio_Data, side, text->text().toStdString())) {
    exit = ft::rangeExit(side, Text_pvfo_d0->text().toStdString(), Text_pvfo_d1->text().toStdString(),
                         core.Band_Min_MHz, core.Band_Max_MHz);
    // A refused edit puts the reset text back in the box that was left.
    if (exit.refused) text->setText(QString::fromStdString(exit.resetText));

    // Store the pair and show it again with every other control: all before
    // the focus has settled anywhere else.
    ft::storeRange(core.Radio_Data, exit.lower, exit.upper);
    Load_Options();
    readRangeLimits();
  }
  // Done whether or not the range changed. A result above 0 names the channel for the second
  // message box.
  const int channel = lk::Find_Chann_Out_Of_Range(core.Radio_Data);

  // The boxes and the focus back wait until the focus move that caused this
  // has finished.
  QString rangeText;
  // When the text was unchanged, `exit` keeps its default values.
  switch (exit.message) {
    case ft::RangeMessage::None: break;
    case ft::RangeMessage::LowerBelowBand:
      rangeText = ctx_.tx("下限频率不可小于本机最低工作频率",
                          "frequency of lower limit can't less than the lowest of work frequency. ");
      break;
    case ft::RangeMessage::LowerAboveUpper:
      rangeText =
          ctx_.tx("下限频率不可大于上限频率", "frequency of lower limit can't more than frequency of upper limit.");
      break;
    case ft::RangeMessage::UpperAboveBand:
      rangeText = ctx_.tx("上限频率不可大于本机最高工作频率",
                          "frequency of upper limit can't more than the highest of work frequency. ");
      break;
    case ft::RangeMessage::UpperBelowLower:
      rangeText =
          ctx_.tx("上限频率不可小于下限频率", "frequency of upper limit can't less than frequency of lower limit.");
      break;
  }
  const QString rangeTitle = ctx_.tx("操作提示", "Operate Prompt");
  QString channelText;
  if (channel > 0) {
    channelText = ctx_.core.chinese() ? QStringLiteral("信道 %1 中的接收或发射频率超出频率限制范围").arg(channel)
                                      : QStringLiteral(
                                            "Channel %1that Receiving or transmitting frequency  out of frequency "
                                            "limitation range ")
                                            .arg(channel);
  }
  const QString channelTitle = promptTitle(ctx_);
  const bool refused = exit.refused;
  // Everything the timer needs is captured by value. It shows the range box, then returns the
  // focus if the edit was refused, then shows the channel box.
  QTimer::singleShot(0, this, [this, text, rangeText, rangeTitle, refused, channelText, channelTitle] {
    if (unloaded_) return;
    if (!rangeText.isEmpty()) {
      platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, rangeTitle, rangeText);
    }
    // Checked again after the range message box is shown.
    if (unloaded_) return;
    if (refused) {
      // The window's MDI frame is made the active subwindow before the box takes the focus back.
      if (QMdiSubWindow* f = frame()) {
        if (QMdiArea* area = f->mdiArea(); area && area->activeSubWindow() != f) area->setActiveSubWindow(f);
      }
      focusingBack_ = true;
      text->setFocus(Qt::OtherFocusReason);
      focusingBack_ = false;
    }
    if (!channelText.isEmpty()) {
      platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, channelTitle, channelText);
    }
  });
}

}  // namespace lk5
