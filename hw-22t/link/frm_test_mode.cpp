/*
 * Tuning test window: a tree of tuning items on the left, a draggable grip, and a right pane of
 * value controls, all placed in twips. TuningEngine owns the port traffic. This dialog forwards
 * the LinkSession's receive, error, tick and line-state events, the Run/Close clicks and committed
 * slider changes to it. It also answers the engine's view calls for variant, value text, slider
 * range, slider value and tuning face. One value is shown in three linked widgets: the slider, the
 * text field and the up-down pair. Only the slider reports to the engine. Every close path runs
 * Form_Unload.
 */
#include "hw-22t/link/frm_test_mode.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/dialog_frame.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace hw {

namespace {

// At 96 dpi, 96 pixels give 1440 twips.
double toTwips(int pixels) { return pixels * 1440.0 / platform::logicalDpi(); }

constexpr int kClientWidth = 7530;   // inside the 7620-twip frame
constexpr int kClientHeight = 4455;  // inside the 4860-twip frame and caption
constexpr int kPaneWidth = 7335;     // PicTest keeps its width
constexpr int kGripWidth = 120;
// 1800 + 120 = 1920: the pane starts where the grip ends.
constexpr int kPaneLeft = 1920;   // the right pane's left edge when the window opens
constexpr int kTreeWidth = 1815;  // the tree's pane and the split when the window opens
constexpr int kGripLeft = 1800;

// An up-down pair: a spin box whose text field is hidden, so the upper arrow
// and the Up key count up on every style, one unit a step. Only Up and Down
// are its own keys; typed keys would edit the hidden text.
class UpDownPair : public QSpinBox {
 public:
  explicit UpDownPair(QWidget* parent) : QSpinBox(parent) { lineEdit()->hide(); }

 protected:
  // Any other key is ignored and goes on to the parent, so it never reaches the hidden text.
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down: QSpinBox::keyPressEvent(event); break;
      default: event->ignore(); break;
    }
  }
  void contextMenuEvent(QContextMenuEvent* event) override { event->ignore(); }
};

}  // namespace

// Clamps a drop to [1500, right]. Example: with right pane edge 9255 and keepInside 3000, right =
// min(9135, 3000) = 3000, so a pos of 3500 gives 3000. A grip at 1800 with mouseX -600 gives 1200,
// which rises to 1500. When keepInside is below 1500, every drop lands on 1500.
int SplitPosition(int gripLeft, int mouseX, int rightPaneRight, int keepInside) {
  const int pos = gripLeft + mouseX;
  const int right = std::max(std::min(rightPaneRight - 120, keepInside), 1500);
  if (pos >= right) return right;
  return std::max(pos, 1500);
}

frmTestMode::frmTestMode(HwApp& app, const LinkServices& services, QWidget* owner)
    : QDialog(owner, fixedDialogFlags()), app_(app) {
  setObjectName(QStringLiteral("frmTestMode"));
  setModal(true);
  // The opening size; it may widen below once the tree's needed width is known.
  setFixedSize(platform::twipsToPx(kClientWidth), platform::twipsToPx(kClientHeight));

  PicTree = platform::named<QWidget>(this, "PicTree");
  TreeTest = platform::named<QTreeWidget>(PicTree, "TreeTest");
  TreeTest->setHeaderHidden(true);
  TreeTest->setRootIsDecorated(true);
  TreeTest->setIndentation(platform::twipsToPx(150));
  TreeTest->setTextElideMode(Qt::ElideNone);
  // Its one column is as wide as its widest item, so a pane narrower than
  // that scrolls sideways instead of cutting the item's text.
  TreeTest->header()->setStretchLastSection(false);
  TreeTest->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  ImgSplit = platform::named<QWidget>(this, "ImgSplit");
  // The grip's mouse presses, moves and releases come to eventFilter, which drives the drag.
  ImgSplit->setCursor(Qt::SizeHorCursor);
  ImgSplit->installEventFilter(this);
  PicTest = platform::named<QWidget>(this, "PicTest");
  PicSplit = platform::named<QWidget>(this, "PicSplit");
  // A grey bar, hidden until a drag starts, that shows where the split will land.
  PicSplit->setAutoFillBackground(true);
  QPalette grey = PicSplit->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  PicSplit->setPalette(grey);
  PicSplit->hide();

  FraDev = platform::named<QGroupBox>(PicTest, "FraDev");
  // The value frame ends at the window's inner edges, so that its border
  // shows all round at the opening split.
  platform::placeTwips(FraDev, 0, 0, kClientWidth - kPaneLeft, 4395);
  // A click on the frame's own background commits the typed value.
  FraDev->installEventFilter(this);
  fraDev1 = platform::named<QGroupBox>(FraDev, "fraDev1");
  platform::placeTwips(fraDev1, 240, 360, 2415, 1095);
  fraDev2 = platform::named<QGroupBox>(FraDev, "fraDev2");
  platform::placeTwips(fraDev2, 3000, 360, 2415, 1095);
  for (int i = 0; i < 2; ++i) {
    Optdev1[i] = new QRadioButton(fraDev1);
    Optdev1[i]->setObjectName(QStringLiteral("Optdev1_%1").arg(i));
    platform::placeTwips(Optdev1[i], 360, 360 * (i + 1), 1815, 300);
    Optdev2[i] = new QRadioButton(fraDev2);
    Optdev2[i]->setObjectName(QStringLiteral("Optdev2_%1").arg(i));
    platform::placeTwips(Optdev2[i], 480, 360 * (i + 1), 1695, 300);
  }
  fraDev3 = platform::named<QGroupBox>(FraDev, "fraDev3");
  platform::placeTwips(fraDev3, 240, 1800, 5175, 1335);
  for (int i = 0; i < 3; ++i) {
    LblDev[i] = new QLabel(fraDev3);
    LblDev[i]->setObjectName(QStringLiteral("LblDev_%1").arg(i));
  }
  platform::placeTwips(LblDev[0], 360, 360, 780, 300);
  platform::placeTwips(LblDev[1], 3840, 360, 900, 300);
  platform::placeTwips(LblDev[2], 360, 840, 900, 330);
  SldDev = new QSlider(Qt::Horizontal, fraDev3);
  SldDev->setObjectName(QStringLiteral("SldDev"));
  platform::placeTwips(SldDev, 1200, 300, 2535, 360);
  // With tracking off, valueChanged (and so the engine) fires only when the drag ends; sliderMoved
  // keeps the text current meanwhile.
  SldDev->setTracking(false);
  SldDev->setRange(0, 255);
  TxtDev = platform::named<QLineEdit>(fraDev3, "TxtDev");
  platform::placeTwips(TxtDev, 1320, 840, 615, 330);
  // Three digits hold the largest value, 511.
  TxtDev->setMaxLength(3);
  platform::setValueRoom(TxtDev, QStringLiteral("000"));
  TxtDev->installEventFilter(this);
  UdDev = new UpDownPair(fraDev3);
  UdDev->setObjectName(QStringLiteral("UdDev"));
  platform::placeTwips(UdDev, 1935, 840, 240, 330);
  UdDev->setRange(0, 255);
  for (int i = 0; i < 2; ++i) {
    CmdDev[i] = new QPushButton(FraDev);
    CmdDev[i]->setObjectName(QStringLiteral("CmdDev_%1").arg(i));
    platform::placeTwips(CmdDev[i], 3000 + 1200 * i, 3840, 1095, 375);
    // With auto-default off, focus on a button does not make it the dialog's default.
    CmdDev[i]->setAutoDefault(false);
  }
  // The opening layout; splitLeft_ is set here before any drag reads it.
  placePanes(kTreeWidth, kGripLeft, kPaneLeft);

  // The session must exist before the engine that refers to it, and the handlers are set only
  // after the engine exists.
  session_ = std::make_unique<LinkSession>(services.makePort(), *services.timers);
  engine_ = std::make_unique<TuningEngine>(app.core, *session_, *this);
  session_->setHandlers({.onReceive = [this] { engine_->OnReceive(); },
                         .onError = [this](platform::SerialError) { engine_->OnPortError(); },
                         .onTick = [this](LinkTimer t) { engine_->Tick(t); },
                         .onLineState = [this] { engine_->OnLineState(); }});

  // Opening.
  setWindowTitle(app.resText(kText1403TestMode));
  auto* root = new QTreeWidgetItem(TreeTest, {app.resText(kText1404TuningItems)});
  // nodeClick reads these keys: "A1".."A6" choose items 1..6, and "Root" falls back to item 1.
  root->setData(0, Qt::UserRole, QStringLiteral("Root"));
  const QString names[6] = {app.resText(kText1268RfHighPower),
                            app.resText(kText1405RfMidPower),
                            app.resText(kText1269RfLowPower),
                            app.resText(kText1271MaxDeviation),
                            QStringLiteral("QT") + app.resText(kText1406Deviation),
                            QStringLiteral("DQT") + app.resText(kText1406Deviation)};
  for (int i = 0; i < 6; ++i) {
    auto* node = new QTreeWidgetItem(root, {names[i]});
    node->setData(0, Qt::UserRole, QStringLiteral("A%1").arg(i + 1));
  }
  root->setExpanded(true);
  Optdev1[0]->setChecked(true);
  Optdev2[0]->setChecked(true);
  CmdDev[0]->setText(app.resText(kText1408Run));
  CmdDev[1]->setText(app.resText(kText1348Close));
  fraDev1->setTitle(app.resText(kText1245TestFrequency));
  fraDev2->setTitle(app.resText(kText1128WideNarrow));
  Optdev1[0]->setText(app.resText(kText1148Low));
  Optdev1[1]->setText(app.resText(kText1147High));
  Optdev2[0]->setText(QStringLiteral("25KHz"));
  Optdev2[1]->setText(QStringLiteral("12.5KHz"));
  LblDev[0]->setText(app.resText(kText1328Min));
  LblDev[1]->setText(app.resText(kText1329Max));
  LblDev[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  LblDev[2]->setText(app.resText(kText1407Data) + QStringLiteral("  :"));
  TxtDev->setText(QStringLiteral("0"));
  // Selects the first item and lets nodeClick set testItem_, the range and the frame title, as a
  // click would.
  TreeTest->setCurrentItem(root->child(0));
  nodeClick();
  // The tree's pane opens wide enough for its widest item; the split and the
  // right pane move right by what it grows, and the window grows with them.
  TreeTest->resizeColumnToContents(0);
  // The width needed in pixels: the widest item plus the frame on both sides.
  const int treeNeed = TreeTest->columnWidth(0) + 2 * TreeTest->frameWidth();
  // Rounded up to whole twips. The loop then adds twips until the pixel width really covers the
  // need, because the twip-to-pixel rounding can fall short. At 96 dpi, 9 extra pixels give 135
  // twips.
  int grow = std::max(0, static_cast<int>(std::ceil(toTwips(treeNeed - platform::twipsToPx(kTreeWidth)))));
  while (grow > 0 && platform::twipsToPx(kTreeWidth + grow) < treeNeed) ++grow;
  if (grow > 0) {
    // The window, the grip and the right pane all shift right by the same growth, so the layout
    // keeps its shape.
    setFixedSize(platform::twipsToPx(kClientWidth + grow), platform::twipsToPx(kClientHeight));
    placePanes(kTreeWidth + grow, kGripLeft + grow, kPaneLeft + grow);
  }
  platform::fitTwips(this);

  connect(TreeTest, &QTreeWidget::itemClicked, this, [this] { nodeClick(); });
  // Live text while dragging; the committed value arrives through valueChanged on release.
  connect(SldDev, &QSlider::sliderMoved, this, [this](int pos) { TxtDev->setText(QString::number(pos)); });
  connect(SldDev, &QSlider::valueChanged, this, [this](int v) { sliderChanged(v); });
  // Up/down sets the slider, whose valueChanged then reaches sliderChanged and the engine.
  connect(UdDev, &QSpinBox::valueChanged, this, [this](int v) { SldDev->setValue(v); });
  connect(CmdDev[0], &QPushButton::clicked, this, [this] { engine_->CmdDev0_Click(); });
  connect(CmdDev[1], &QPushButton::clicked, this, [this] { engine_->CmdDev1_Click(); });
}

frmTestMode::~frmTestMode() {
  engine_->Form_Unload();
  session_->detach();
}

// Records the grip's left edge, which the next drag starts from.
void frmTestMode::placePanes(int treeWidth, int gripLeft, int testLeft) {
  splitLeft_ = gripLeft;
  platform::placeTwips(PicTree, 0, 0, treeWidth, kClientHeight);
  TreeTest->setGeometry(PicTree->rect());
  platform::placeTwips(ImgSplit, gripLeft, 0, kGripWidth, kClientHeight);
  platform::placeTwips(PicTest, testLeft, 0, kPaneWidth, kClientHeight);
  // Raised in this order so the right pane covers the grip where they overlap, and the grip covers
  // the tree.
  ImgSplit->raise();
  PicTest->raise();
}

// Measures the right edge of the rightmost visible control, in PicTest's coordinates. A split at w
// puts the pane at w + 60, so keeping w at most width - controlsRight - 60 keeps every control
// inside the window.
int frmTestMode::splitKeepInside() const {
  // After a drop the right pane starts 60 twips right of the border.
  int controlsRight = 0;
  for (const QWidget* c : FraDev->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isHidden()) continue;
    controlsRight = std::max(controlsRight, FraDev->mapTo(PicTest, c->geometry().topRight()).x() + 1);
  }
  return static_cast<int>(std::floor(toTwips(width() - controlsRight))) - 60;
}

void frmTestMode::nodeClick() {
  QTreeWidgetItem* node = TreeTest->currentItem();
  const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
  // A key "A1".."A6" gives items 1..6. The root, another key or no selection falls back to item 1
  // and selects the first child.
  if (key.size() == 2 && key[0] == QLatin1Char('A')) {
    testItem_ = key.mid(1).toInt();
  } else {
    testItem_ = 1;
    if (QTreeWidgetItem* root = TreeTest->topLevelItem(0)) {
      node = root->child(0);
      TreeTest->setCurrentItem(node);
    }
  }
  // Item 4 takes values 0..511; every other item takes 0..255.
  if (testItem_ == 4) {
    SldDev->setMaximum(511);
    UdDev->setMaximum(511);
  } else {
    // Checked before the maximum drops, because setMaximum clamps the value. Example: 400 under
    // item 4, then item 2 is clicked: the slider becomes 255 and the text is rewritten as 255.
    const bool clip = SldDev->value() > 255;
    SldDev->setMaximum(255);
    UdDev->setMaximum(255);
    if (clip) TxtDev->setText(QString::number(SldDev->value()));
  }
  if (node) FraDev->setTitle(node->text(0));
}

void frmTestMode::sliderChanged(int value) {
  TxtDev->setText(QString::number(value));
  {
    // Blocked so that setting the up-down pair does not fire back into SldDev.
    const QSignalBlocker block(UdDev);
    UdDev->setValue(value);
  }
  engine_->SliderChanged();
}

// Rewrites the text when it exceeds the maximum or differs from what TuningValue gives, then moves
// the slider. The engine hears of it only when the value actually changes.
void frmTestMode::applyText() {
  const int max = SldDev->maximum();
  const int v = TuningValue(TxtDev->text().toStdString(), max);
  if (TxtDev->text().toInt() > max || v != TxtDev->text().toInt()) TxtDev->setText(QString::number(v));
  SldDev->setValue(v);
}

bool frmTestMode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtDev) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        // Return and Enter commit the value; Escape restores the engine's ReadValue.
        case Qt::Key_Return:
        case Qt::Key_Enter: applyText(); return true;
        case Qt::Key_Escape: TxtDev->setText(QString::number(engine_->ReadValue())); return true;
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return false;
        default:
          // Only ASCII digits, Backspace and Tab reach the field; every other key, Delete and the
          // arrows included, is swallowed.
          if (key->text().size() == 1 && key->text()[0].isDigit() && key->text()[0].unicode() < 128) return false;
          return true;
      }
    }
    if (event->type() == QEvent::FocusIn) {
      TxtDev->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving the field commits its text, as Return does.
      applyText();
    }
  } else if (watched == FraDev && event->type() == QEvent::MouseButtonPress) {
    applyText();
  } else if (watched == ImgSplit && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                                     event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The right pane's right edge in twips: its left edge plus the fixed pane width.
    const int rightEdge = static_cast<int>(std::lround(toTwips(PicTest->geometry().left()))) + kPaneWidth;
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      // The bar starts over the current grip, 20 twips narrower and shorter than it.
      PicSplit->setGeometry(platform::twipsToPxRect(splitLeft_, 0, kGripWidth - 20, kClientHeight - 20));
      PicSplit->show();
      PicSplit->raise();
      splitDragging_ = true;
      return true;
    }
    if (event->type() == QEvent::MouseMove && splitDragging_) {
      // The mouse x is relative to the grip, so it is added to the grip's recorded left edge.
      const int pos = SplitPosition(splitLeft_, static_cast<int>(toTwips(mouse->position().toPoint().x())), rightEdge,
                                    splitKeepInside());
      PicSplit->move(platform::twipsToPx(pos), PicSplit->y());
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && splitDragging_) {
      splitDragging_ = false;
      // The bar's pixel position read back in twips stays within the limits.
      const int w =
          SplitPosition(0, static_cast<int>(std::lround(toTwips(PicSplit->x()))), rightEdge, splitKeepInside());
      PicSplit->hide();
      placePanes(w, w, w + 60);  // the right pane covers the grip's right half
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The second option of each frame adds a bit: High gives 1, 12.5KHz gives 2, and both give 3.
int frmTestMode::variant() const { return (Optdev1[1]->isChecked() ? 1 : 0) + (Optdev2[1]->isChecked() ? 2 : 0); }
std::string frmTestMode::valueText() const { return TxtDev->text().toStdString(); }
int frmTestMode::sliderMax() const { return SldDev->maximum(); }
int frmTestMode::sliderValue() const { return SldDev->value(); }
void frmTestMode::setSliderValue(int value) { SldDev->setValue(value); }

// While tuning, the buttons read OK/Cancel, and the tree and both option frames are locked so the
// item and the variant cannot change.
void frmTestMode::setTuningFace(bool tuning) {
  CmdDev[0]->setText(app_.resText(tuning ? kText1156Ok : kText1408Run));
  CmdDev[1]->setText(app_.resText(tuning ? kText1157Cancel : kText1348Close));
  TreeTest->setEnabled(!tuning);
  fraDev1->setEnabled(!tuning);
  fraDev2->setEnabled(!tuning);
}

void frmTestMode::portError(const std::string& description) {
  // No icon and an empty title, unlike the clone window's port error box.
  platform::showMessage(this, platform::MsgIcon::None, QString(), QString::fromStdString(description));
}

void frmTestMode::closeWindow() { done(QDialog::Accepted); }

// The close box calls this and then reject(), so Form_Unload can run more than once for one close.
void frmTestMode::closeEvent(QCloseEvent* event) {
  engine_->Form_Unload();
  QDialog::closeEvent(event);
}

void frmTestMode::reject() {
  engine_->Form_Unload();
  QDialog::reject();
}

void runTestMode(HwApp& app, const LinkServices& services) {
  frmTestMode window(app, services, app.mainWidget());
  // Centred on the screen before the modal loop starts; the window is destroyed when exec()
  // returns.
  centreOnScreen(&window);
  window.exec();
}

std::function<void(HwApp&)> testModeRunner(LinkServices services) {
  return [services](HwApp& app) { runTestMode(app, services); };
}

}  // namespace hw
