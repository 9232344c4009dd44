#include "lk-t5/link/form_adjust_txp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

#include "platform/named_widget.h"

namespace lk5 {

namespace {

// A power bar: reached by Tab; the keys step the value as a click on an
// arrow or on the track does, Left, Up and PageUp down and Right, Down and
// PageDown up, as a Windows scroll bar takes them. Home and End do nothing:
// a jump to 0 or 255 would go to the radio at once. A dragged thumb sets the
// value, and so sends, only when it is released. The bar with the focus is
// framed, as the arrow keys retune the radio on it.
class PowerBar : public QScrollBar {
 public:
  explicit PowerBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setTracking(false);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Shown however the focus came, by a click as by Tab.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
      case Qt::Key_Right:
      case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
      case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
      case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
      case Qt::Key_Home:
      case Qt::Key_End: break;
      default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
  }
};

QScrollBar* makeBar(QWidget* parent, const QString& name) {
  auto* bar = new PowerBar(parent);
  bar->setObjectName(name);
  // An arrow or a click on the track moves the value by one.
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setMinimumWidth(120);
  return bar;
}

QLabel* makeLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

}  // namespace

FormAdjustTxp::FormAdjustTxp(AppContext& ctx, LinkEnvironment env)
    : LinkWindow(ctx, lk::LinkKind::Txp, std::move(env)) {
  setObjectName(kinds::Txp);
  Label_Low = makeLabel(this, QStringLiteral("Label_Low"), Qt::AlignRight);
  HScroll_L = makeBar(this, QStringLiteral("HScroll_L"));
  Label_L = makeLabel(this, QStringLiteral("Label_L"), Qt::AlignLeft);
  Label_High = makeLabel(this, QStringLiteral("Label_High"), Qt::AlignRight);
  HScroll_H = makeBar(this, QStringLiteral("HScroll_H"));
  Label_H = makeLabel(this, QStringLiteral("Label_H"), Qt::AlignLeft);
  Command_Close = platform::named<QPushButton>(this, "Command_Close");
  Command_Help = platform::named<QPushButton>(this, "Command_Help");
  ProgressBar1->hide();  // nothing in this window shows it

  // Wide enough for "255" in either value label.
  const int valueWidth = Label_L->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
  Label_L->setMinimumWidth(valueWidth);
  Label_H->setMinimumWidth(valueWidth);

  auto* bars = new QGridLayout;
  bars->setHorizontalSpacing(10);
  bars->setVerticalSpacing(18);
  bars->addWidget(Label_Low, 0, 0);
  bars->addWidget(HScroll_L, 0, 1);
  bars->addWidget(Label_L, 0, 2);
  bars->addWidget(Label_High, 1, 0);
  bars->addWidget(HScroll_H, 1, 1);
  bars->addWidget(Label_H, 1, 2);
  bars->setColumnStretch(1, 1);

  auto* buttons = new QGridLayout;
  buttons->addWidget(Command_Close, 0, 1, Qt::AlignCenter);
  buttons->addWidget(Command_Help, 0, 2, Qt::AlignRight);
  buttons->setColumnStretch(0, 1);
  buttons->setColumnStretch(1, 1);
  buttons->setColumnStretch(2, 1);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 16, 16, 12);
  outer->addStretch(1);
  outer->addLayout(bars);
  outer->addWidget(ProgressBar1);
  outer->addStretch(2);
  outer->addLayout(buttons);

  connect(HScroll_L, &QScrollBar::valueChanged, this, [this](int v) {
    if (lk::Link_Engine* e = engine()) e->HScroll_L_Change(v);
  });
  connect(HScroll_H, &QScrollBar::valueChanged, this, [this](int v) {
    if (lk::Link_Engine* e = engine()) e->HScroll_H_Change(v);
  });
  connect(Command_Close, &QPushButton::clicked, this, [this] {
    if (lk::Link_Engine* e = engine()) e->Command_Close();
  });
  // Help has no action.
}

void FormAdjustTxp::load() {
  // The link starts first: a port that cannot be opened is reported before
  // the window shows.
  if (lk::Link_Engine* e = engine()) e->Form_Load();
  for (QScrollBar* bar : {HScroll_L, HScroll_H}) {
    const QSignalBlocker block(bar);
    bar->setRange(0, 255);
  }
  setCaption(ctx_.tx("发射功率调整", "Power Adjust"));
  Label_Low->setText(ctx_.tx("低功率", "Low Power"));
  Label_High->setText(ctx_.tx("高功率", "High Power"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_Help->setText(ctx_.tx("帮助", "Help"));
  Label_L->setText(QString::number(HScroll_L->value()));
  Label_H->setText(QString::number(HScroll_H->value()));

  const QSize outer = ctx_.outerSize();
  const int w = static_cast<int>(outer.width() / 1.8);
  const int h = outer.height() / 2;
  setOuterGeometry((outer.width() - w) / 2, (outer.height() - h) / 3, w, h);
}

// The bars show the image's values, and the close check starts, once the
// window is on the screen.
void FormAdjustTxp::showEvent(QShowEvent* event) {
  LinkWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  if (lk::Link_Engine* e = engine()) e->Form_Shown();
}

void FormAdjustTxp::showLowPower(int value) {
  {
    const QSignalBlocker block(HScroll_L);
    HScroll_L->setValue(value);
  }
  Label_L->setText(QString::number(value));
}

void FormAdjustTxp::showHighPower(int value) {
  {
    const QSignalBlocker block(HScroll_H);
    HScroll_H->setValue(value);
  }
  Label_H->setText(QString::number(value));
}

void FormAdjustTxp::hideProgress() { ProgressBar1->hide(); }

}  // namespace lk5
