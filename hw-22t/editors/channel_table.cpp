/*
 * Shows the channel grid with the channel numbers drawn in the vertical header from model column
 * 0, which the cell area hides. The corner button is repainted as that column's title. Enter,
 * typed characters, releases on the current cell and presses and releases on the numbers are
 * turned into the acts_ callbacks. What those callbacks do is decided by their owner. pressMs_
 * holds the timestamp of the latest press on a cell or a number.
 */
#include "hw-22t/editors/channel_table.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace hw {

namespace {

// The channel numbers, drawn as the grid draws its cells: the model's
// column 0 with its text, its colours and its grid lines.
class NumberColumn : public QHeaderView {
 public:
  explicit NumberColumn(QTableView* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid) {}

 protected:
  // Each section is painted from its row's column-0 data, using BackgroundRole and ForegroundRole
  // when they hold a brush. Otherwise it falls back to the palette's button colour and the grid's
  // text colour. Right and bottom lines in the Mid colour then make the numbers look like grid
  // cells.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!model()) return;
    const QModelIndex index = model()->index(logicalIndex, 0);
    const QVariant background = index.data(Qt::BackgroundRole);
    painter->fillRect(rect, background.canConvert<QBrush>() ? background.value<QBrush>() : palette().button());
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                    : grid_->palette().color(QPalette::Text));
    painter->setFont(grid_->font());
    painter->drawText(rect, Qt::AlignCenter, index.data().toString());
    painter->setPen(grid_->palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  }

 private:
  QTableView* grid_;
};

}  // namespace

// The number viewport and the corner button get this table as their event filter, so eventFilter
// can take their mouse and paint events. The corner is searched among direct children only and may
// be absent.
ChannelTable::ChannelTable(QWidget* parent) : WholeCellScroll(parent) {
  auto* numbers = new NumberColumn(this);
  setVerticalHeader(numbers);
  numbers->setSectionsClickable(false);
  numbers->setHighlightSections(false);
  numbers->viewport()->installEventFilter(this);
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_) corner_->installEventFilter(this);
}

// Column 0 holds the numbers for the header to draw, so it is hidden in the cell area. A
// header-data change repaints the corner, whose title comes from column 0's header data.
void ChannelTable::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  // The numbers show in the fixed column only.
  if (model && model->columnCount() > 0) setColumnHidden(0, true);
  if (model && corner_) connect(model, &QAbstractItemModel::headerDataChanged, corner_, [this] { corner_->update(); });
}

int ChannelTable::rowCount() const { return model() ? model()->rowCount() : 0; }

int ChannelTable::columnCount() const { return model() ? model()->columnCount() : 0; }

void ChannelTable::setNumberWidth(int width) { verticalHeader()->setFixedWidth(width); }

int ChannelTable::numberWidth() const { return verticalHeader()->width(); }

QWidget* ChannelTable::numberArea() const { return verticalHeader()->viewport(); }

QRect ChannelTable::numberRect(int row) const {
  const QHeaderView* numbers = verticalHeader();
  return QRect(0, numbers->sectionViewportPosition(row), numbers->viewport()->width(), numbers->sectionSize(row));
}

void ChannelTable::keyPressEvent(QKeyEvent* event) {
  // A key an open editor leaves alone never reaches here but Esc, which
  // the grid passes on (platform::CellEditorRules).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (acts_.enter) acts_.enter();
    return;
  }
  const QString text = event->text();
  // A single printable character without Ctrl or Alt goes to the character act; Shift passes, so
  // upper-case letters arrive too. Other keys, such as arrows, fall through to the table's own
  // navigation.
  if (text.size() == 1 && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (acts_.character) acts_.character(text[0]);
    return;
  }
  QTableView::keyPressEvent(event);
}

// The numbers paint outside the cell area, so a change starting at column 0 must repaint the
// header viewport, or the numbers and their colours would go stale.
void ChannelTable::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  QTableView::dataChanged(topLeft, bottomRight, roles);
  if (topLeft.column() == 0) verticalHeader()->viewport()->update();
}

bool ChannelTable::eventFilter(QObject* watched, QEvent* event) {
  // Mouse events on the numbers are settled by numberMouse; other events return false and go on
  // normally.
  if (watched == verticalHeader()->viewport()) return numberMouse(event);
  if (watched == corner_) {
    // The corner is the title of the numbers, not a button.
    switch (event->type()) {
      // Painting is replaced and every mouse event is swallowed, so the corner never acts as a
      // button.
      case QEvent::Paint: paintCorner(corner_); return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: return true;
      default: return false;
    }
  }
  return QTableView::eventFilter(watched, event);
}

bool ChannelTable::numberMouse(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseMove) return true;
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const int row = verticalHeader()->logicalIndexAt(mouse->position().toPoint());
  // A release fires click only for the left button over the row its left press hit.
  // numberPressRow_ is reset, so one press yields at most one click. A release of another button
  // leaves the pending press in place.
  if (type == QEvent::MouseButtonRelease) {
    const int pressedRow = numberPressRow_;
    if (mouse->button() != Qt::LeftButton) return true;
    numberPressRow_ = -1;
    if (pressedRow >= 0 && row == pressedRow && acts_.click) acts_.click();
    return true;
  }
  // A channel number selects its row: the row becomes current in its first
  // channel column, and the release opens its editor as a click there
  // does. The press gives the grid the focus, committing an open editor, so
  // the second press of a double click does the same again.
  setFocus(Qt::MouseFocusReason);
  numberPressRow_ = -1;
  // A press with another button, or outside any section (row -1), still takes the focus but
  // records no pending press. numberPressed receives the row plus one.
  if (mouse->button() == Qt::LeftButton && row >= 0) {
    pressMs_ = mouse->timestamp();
    if (acts_.numberPressed) acts_.numberPressed(row + 1);
    numberPressRow_ = row;
  }
  return true;
}

// Draws the corner as a single raised horizontal header section with the model's column-0 title,
// in the horizontal header's font.
void ChannelTable::paintCorner(QWidget* corner) {
  QStyleOptionHeader option;
  option.initFrom(corner);
  option.rect = corner->rect();
  option.orientation = Qt::Horizontal;
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.textAlignment = Qt::AlignCenter;
  option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
  if (model()) option.text = model()->headerData(0, Qt::Horizontal).toString();
  QPainter painter(corner);
  painter.setFont(horizontalHeader()->font());
  corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

// The press time is taken before the table handles the press, whatever the button.
void ChannelTable::mousePressEvent(QMouseEvent* event) {
  pressMs_ = event->timestamp();
  QTableView::mousePressEvent(event);
}

// A left release over a valid cell that is the current index fires click before the table's own
// release handling.
void ChannelTable::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index == currentIndex() && acts_.click) acts_.click();
  }
  QTableView::mouseReleaseEvent(event);
}

}  // namespace hw
