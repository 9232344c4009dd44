/*
 * Shows and edits one channel record at a time in boxes and lists built in the constructor and
 * laid out in twips. A channel is picked by the scroll bar or the number box; showChannel reads
 * the record through lk::showEditChannel and either clears the boxes or fills the lists and shows
 * the values. Typed frequencies and channel numbers commit only when their box loses focus, caught
 * by eventFilter, while list choices write into the image at once. All writes go to shown_, not
 * Cur_Chann. closing_, set by unload and the destructor, makes every handler do nothing.
 */
#include "lk-t5/channels/form_chann_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/numtext.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"

namespace lk5 {

namespace {

using platform::qs;

// Keys that deliver a character (the ones the key filters look at).
bool deliversCharacter(const QKeyEvent* k) {
  // Enter counts as a character so the filters can swallow it; Delete, Tab and Backtab always pass
  // unfiltered.
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
  if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
  return !k->text().isEmpty();
}

// Signals stay blocked while the items change, and the list ends with no current item, so the box
// shows nothing until select sets a position.
void fill(QComboBox* combo, const std::vector<std::string>& items) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(qs(item));
  combo->setCurrentIndex(-1);
}

// Sets the position with the list's signals blocked, so no handler sees it as a change.
void select(QComboBox* combo, int index) {
  const QSignalBlocker block(combo);
  combo->setCurrentIndex(index);
}

}  // namespace

FormChannEdit::FormChannEdit(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::ChannEdit);
  auto label = [](QWidget* parent, const char* name) {
    auto* l = platform::named<QLabel>(parent, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  // Editable lists with no insert policy and no completer: typed text never adds items. The event
  // filter also swallows any typing into their text lines.
  auto combo = [](QWidget* parent, const char* name) {
    auto* c = platform::named<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(12);
    return c;
  };

  Label_CHN = label(this, "Label_CHN");
  Text_CHN = platform::named<QLineEdit>(this, "Text_CHN");
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  Frame1 = platform::named<QGroupBox>(this, "Frame1");
  Label_RX_freq = label(Frame1, "Label_RX_freq");
  Text_RX_Freq = platform::named<QLineEdit>(Frame1, "Text_RX_Freq");
  Label_TX_freq = label(Frame1, "Label_TX_freq");
  Text_TX_Freq = platform::named<QLineEdit>(Frame1, "Text_TX_Freq");
  Label_Decode = label(Frame1, "Label_Decode");
  Combo_Decode = combo(Frame1, "Combo_Decode");
  Label_Encode = label(Frame1, "Label_Encode");
  Combo_Encode = combo(Frame1, "Combo_Encode");
  Label_TXP = label(Frame1, "Label_TXP");
  Combo_TXP = combo(Frame1, "Combo_TXP");
  Label_WN = label(Frame1, "Label_WN");
  Combo_WN = combo(Frame1, "Combo_WN");
  Label_Name = label(Frame1, "Label_Name");
  Text_Name = platform::named<QLineEdit>(Frame1, "Text_Name");
  Command_Close = platform::named<QPushButton>(this, "Command_Close");
  Command_Help = platform::named<QPushButton>(this, "Command_Help");

  platform::placeTwips(Label_CHN, 360, 120, 1440, 285);
  platform::placeTwips(Text_CHN, 1920, 120, 1335, 285);
  platform::placeTwips(VScroll1, 3240, 120, 135, 255);
  platform::placeTwips(Frame1, 120, 480, 7095, 4335);
  const std::pair<QLabel*, QWidget*> lines[] = {{Label_RX_freq, Text_RX_Freq}, {Label_TX_freq, Text_TX_Freq},
                                                {Label_Decode, Combo_Decode},  {Label_Encode, Combo_Encode},
                                                {Label_TXP, Combo_TXP},        {Label_WN, Combo_WN},
                                                {Label_Name, Text_Name}};
  // Seven label/box lines, 480 twips apart from y = 240, so the last one sits at 3120 inside
  // Frame1.
  int y = 240;
  for (const auto& [l, box] : lines) {
    platform::placeTwips(l, 120, y, 2175, 300);
    platform::placeTwips(box, 2400, y, 1935, 300);
    y += 480;
  }
  // Sizes the number and frequency boxes to fit their widest value texts.
  platform::setValueRoom(Text_CHN, QStringLiteral("00"));
  for (QLineEdit* freq : {Text_RX_Freq, Text_TX_Freq}) platform::setValueRoom(freq, QStringLiteral("000.00000"));
  platform::placeTwips(Command_Close, 2760, 5040, 855, 375);
  platform::placeTwips(Command_Help, 4080, 5040, 855, 375);

  // The filter sees key presses and focus-outs of these boxes. Focus-outs of the three text boxes
  // commit their entries.
  for (QObject* o : std::initializer_list<QObject*>{Text_CHN, Text_RX_Freq, Text_TX_Freq, Combo_Decode, Combo_Encode,
                                                    Combo_TXP, Combo_WN}) {
    o->installEventFilter(this);
  }
  // The name box is never enabled; clearEditChann and fillEditLists leave it off.
  Text_Name->setEnabled(false);

  connect(VScroll1, &QScrollBar::valueChanged, this, &FormChannEdit::onScroll);
  connect(Text_CHN, &QLineEdit::textChanged, this, &FormChannEdit::onChannelTextChanged);
  // Only a decode choice shows the channel again, and it does so with fillLists false, so the
  // lists keep their items. The other three choices only write.
  connect(Combo_Decode, &QComboBox::activated, this, [this](int p) {
    if (closing_ || p < 0) return;
    editChooseDecode(ctx_.core.Radio_Data, channel(), p);
    showChannel(channel(), false);
  });
  connect(Combo_Encode, &QComboBox::activated, this, [this](int p) {
    if (!closing_ && p >= 0) editChooseEncode(ctx_.core.Radio_Data, channel(), p);
  });
  connect(Combo_TXP, &QComboBox::activated, this, [this](int p) {
    if (!closing_ && p >= 0) editChoosePower(ctx_.core.Radio_Data, channel(), p);
  });
  connect(Combo_WN, &QComboBox::activated, this, [this](int p) {
    if (!closing_ && p >= 0) editChooseWidth(ctx_.core.Radio_Data, channel(), p);
  });
  connect(Command_Close, &QPushButton::clicked, this, &FormChannEdit::closeWindow);
}

// Focus-outs and signals raised while the children are destroyed then find closing_ set and do
// nothing.
FormChannEdit::~FormChannEdit() { closing_ = true; }

Qt::WindowFlags FormChannEdit::frameFlags() const {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
         Qt::WindowCloseButtonHint;
}

int FormChannEdit::channel() const { return shown_; }

void FormChannEdit::load() {
  const QSize outer = ctx_.outerSize();
  // Two thirds of the outer width and four fifths of its height, centred across at the top. For
  // example, an outer size of 1200x800 gives 800x640 at x = 200.
  const int width = static_cast<int>(outer.width() / 1.5);
  const int height = static_cast<int>(outer.height() / 1.25);
  setOuterGeometry((outer.width() - width) / 2, 0, width, height);

  setCaption(ctx_.tx("信道编辑", "Channel Edit"));
  Label_CHN->setText(ctx_.tx("信道", "Channel"));
  Label_RX_freq->setText(ctx_.tx("接收频率", "Receive Frequency "));
  Label_TX_freq->setText(ctx_.tx("发射频率", "Transmit Frequency"));
  Label_Decode->setText(ctx_.tx("QT/DQT 解码", "QT/DQT Decode"));
  Label_Encode->setText(ctx_.tx("QT/DQT 编码", "QT/DQT Encode"));
  Label_TXP->setText(ctx_.tx("发射功率", "TX Power"));
  Label_WN->setText(ctx_.tx("宽带/窄带", "Wide/Narror"));
  Label_Name->setText(ctx_.tx("信道名称", "Channel Name"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_Help->setText(ctx_.tx("帮助", "Help"));

  if (!lk::isChannel(ctx_.core.Cur_Chann)) ctx_.core.Cur_Chann = 1;
  {
    const QSignalBlocker block(VScroll1);
    // Values 0 and 17 are the wrap positions of onScroll. The blocked setValue(0) makes the next
    // setValue(Cur_Chann), always 1..16, a change, so valueChanged fires.
    VScroll1->setRange(0, 17);
    VScroll1->setValue(0);
  }
  VScroll1->setValue(ctx_.core.Cur_Chann);  // the handler shows the channel
  showChannel(ctx_.core.Cur_Chann);
  platform::fitTwips(this);
}

void FormChannEdit::unload() { closing_ = true; }

void FormChannEdit::activated() {
  if (closing_) return;
  // The grid may have moved Cur_Chann meanwhile (its load starts on channel
  // 1): the number box and the scroll bar follow, without their handlers.
  if (!lk::isChannel(ctx_.core.Cur_Chann)) ctx_.core.Cur_Chann = 1;
  const int n = ctx_.core.Cur_Chann;
  {
    const QSignalBlocker blockBar(VScroll1);
    const QSignalBlocker blockBox(Text_CHN);
    VScroll1->setValue(n);
    // The number box is only rewritten when its text differs.
    if (Text_CHN->text() != QString::number(n)) Text_CHN->setText(QString::number(n));
  }
  showChannel(n);
}

void FormChannEdit::onScroll(int value) {
  if (closing_) return;
  // Stepping past either end wraps round; each setting runs this again.
  if (value <= 0) {
    // For example, stepping down from channel 1 gives 0, which sets 16 and runs this handler again
    // with 16.
    VScroll1->setValue(16);
    return;
  }
  if (value >= 17) {
    VScroll1->setValue(1);
    return;
  }
  // Cur_Chann is set before the caption, since setGridCaption may open the grid. Setting the
  // number box then runs onChannelTextChanged, which sets the caption once more.
  ctx_.core.Cur_Chann = value;
  setGridCaption(value);
  Text_CHN->setText(QString::number(value));
  showChannel(value);
}

// Typing only moves Cur_Chann and the grid caption. The boxes show the new channel once the number
// box is left. A text that gives 0 changes nothing.
void FormChannEdit::onChannelTextChanged() {
  if (closing_) return;
  const int n = lk::channelNumberOf(Text_CHN->text().toStdString());
  if (n == 0) return;
  ctx_.core.Cur_Chann = n;
  setGridCaption(n);
}

void FormChannEdit::channelBoxLeft() {
  int n = lk::channelNumberOf(Text_CHN->text().toStdString());
  // A number box left holding no valid channel falls back to 1.
  if (n == 0) {
    Text_CHN->setText(QStringLiteral("1"));
    n = 1;
  }
  ctx_.core.Cur_Chann = n;
  setGridCaption(n);
  // A grid loaded by the caption starts on channel 1; the typed number wins.
  ctx_.core.Cur_Chann = n;
  showChannel(n);
}

void FormChannEdit::setGridCaption(int n) {
  platform::WindowHost* h = host();
  // Without a host the grid caption is not touched.
  if (!h) return;
  if (!h->isOpen(kinds::Chann)) {
    // Setting the caption of a closed grid loads it; its load starts on
    // channel 1, but this window goes on editing channel n.
    h->openFresh(kinds::Chann);
    ctx_.core.Cur_Chann = n;
  }
  if (platform::ChildWindow* grid = h->window(kinds::Chann)) {
    grid->setCaption(qs(lk::editGridCaption(n, ctx_.core.chinese())));
  }
}

void FormChannEdit::showChannel(int n, bool fillLists) {
  // shown_ is set even for a channel not in use, so a receive entry in the cleared boxes goes into
  // that channel. showings_ counts both branches; showEditChann counts the shown one.
  shown_ = n;
  const lk::EditShown shown = lk::showEditChannel(ctx_.core.Radio_Data, n);
  if (!shown.inUse) {
    ++showings_;
    clearEditChann();
    return;
  }
  if (fillLists) fillEditLists();
  showEditChann(shown);
}

void FormChannEdit::clearEditChann() {
  Text_RX_Freq->clear();
  Text_TX_Freq->clear();
  Text_Name->clear();
  for (QComboBox* c : {Combo_Decode, Combo_Encode, Combo_TXP, Combo_WN}) fill(c, {});
  for (QWidget* w :
       std::initializer_list<QWidget*>{Text_TX_Freq, Combo_Decode, Combo_Encode, Combo_TXP, Combo_WN, Text_Name}) {
    w->setEnabled(false);
  }
  // Only the receive box stays enabled for a channel not in use; every other box and list is
  // disabled and empty.
  Text_RX_Freq->setEnabled(true);
}

void FormChannEdit::fillEditLists() {
  const bool zh = ctx_.core.chinese();
  fill(Combo_Decode, lk::editToneItems(zh));
  fill(Combo_Encode, lk::editToneItems(zh));
  fill(Combo_TXP, lk::editPowerItems(zh));
  fill(Combo_WN, lk::editWidthItems(zh));
  // The name box stays disabled here too.
  for (QWidget* w : std::initializer_list<QWidget*>{Text_TX_Freq, Combo_Decode, Combo_Encode, Combo_TXP, Combo_WN}) {
    w->setEnabled(true);
  }
}

void FormChannEdit::showEditChann(const lk::EditShown& shown) {
  ++showings_;
  Text_RX_Freq->setText(qs(shown.rx));
  // A decode position of -1 leaves the list with no current item, as fill left it.
  if (shown.decode >= 0) select(Combo_Decode, shown.decode);
  Text_TX_Freq->setText(qs(shown.tx));
  // Without a transmit frequency the encode list shows its first item ("无"/"OFF") and is disabled.
  if (!shown.encodeEnabled) {
    select(Combo_Encode, 0);
    Combo_Encode->setEnabled(false);
  } else if (shown.encode >= 0) {
    select(Combo_Encode, shown.encode);
  }
  select(Combo_TXP, shown.power);
  select(Combo_WN, shown.width);
}

void FormChannEdit::prompt(lk::EditPrompt which) {
  platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, promptTitle(ctx_),
                        qs(lk::editPromptText(which, ctx_.core.chinese())));
}

void FormChannEdit::rxLeft() {
  const int n = channel();
  const lk::EditEntry entry =
      lk::editRxEntry(ctx_.core, n, Text_RX_Freq->text().toStdString(), [this](lk::EditPrompt p) { prompt(p); });
  if (closing_) return;
  // The model's box text replaces the typed text, for example a filled-out form or the lower limit
  // after a refused entry.
  if (Text_RX_Freq->text() != qs(entry.boxText)) Text_RX_Freq->setText(qs(entry.boxText));
  if (entry.after == lk::EditAfter::Clear) clearEditChann();
  if (entry.after == lk::EditAfter::Show) showChannel(n);
}

void FormChannEdit::txLeft() {
  const int n = channel();
  const lk::EditEntry entry =
      lk::editTxEntry(ctx_.core, n, Text_TX_Freq->text().toStdString(), [this](lk::EditPrompt p) { prompt(p); });
  if (closing_) return;
  if (Text_TX_Freq->text() != qs(entry.boxText)) Text_TX_Freq->setText(qs(entry.boxText));
  // The encode list is changed only when the entry says so; disabling it also moves it to the
  // first item.
  if (entry.encodeEnabled) {
    if (!*entry.encodeEnabled) select(Combo_Encode, 0);
    Combo_Encode->setEnabled(*entry.encodeEnabled);
  }
  if (entry.after == lk::EditAfter::Show) showChannel(n);
}

bool FormChannEdit::eventFilter(QObject* watched, QEvent* event) {
  // Once closing, every event passes through untouched.
  if (closing_) return false;
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!deliversCharacter(key)) return false;
    const QString text = key->text();
    const QChar ch = text.isEmpty() ? QChar() : text.front();
    if (watched == Text_CHN) {
      const bool digit = text.size() == 1 && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
      // The channel box takes a digit key only when channelDigitPasses allows it with the current
      // text; any other character key is swallowed, Enter included.
      return !(digit && lk::channelDigitPasses(Text_CHN->text().toStdString(), ch.toLatin1()));
    }
    if (watched == Text_RX_Freq || watched == Text_TX_Freq) {
      // The frequency boxes take digits, '.' and Backspace; any other character key, Enter
      // included, is swallowed.
      const bool allowed =
          key->key() == Qt::Key_Backspace ||
          (text.size() == 1 && ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('.')));
      return !allowed;
    }
    // The lists' text lines take no typing.
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus going to a popup or to another window commits nothing; the entry commits when focus
    // truly moves on.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
    if (watched == Text_CHN) channelBoxLeft();
    if (watched == Text_RX_Freq) rxLeft();
    if (watched == Text_TX_Freq) txLeft();
  }
  // Every event that was not swallowed above, focus-outs included, still reaches the base class's
  // filter.
  return platform::ChildWindow::eventFilter(watched, event);
}

}  // namespace lk5
