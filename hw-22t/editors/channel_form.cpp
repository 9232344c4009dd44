#include "hw-22t/editors/channel_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "hw-22t/core/text_ids.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/channel_codec.h"
#include "hw-22t/editors/channel_layout.h"
#include "hw-22t/editors/char_validator.h"
#include "hw-22t/editors/list_popup.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace hw {

namespace {

double twipsOfPx(int px) { return px * 1440.0 / platform::logicalDpi(); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

// An editor's focus-out commits only when the focus goes to another control:
// not to the editor's own list popup, and not when the main window loses the
// desktop's focus (to another program, or to a popup the window system
// activates).
bool leavesForAnotherControl(const QWidget* editor, const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
  for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w == editor) return false;
  }
  return true;
}

}  // namespace

ChannelForm::ChannelForm(HwApp& app) : ChannelWindowBase(app), model_(app.core, [this] { showOutOfRange(); }) {
  const int channels = model_.rowCount();

  ChannelGrid = new QTableWidget(channels, kGridCols, this);
  ChannelGrid->setObjectName(QStringLiteral("ChannelGrid"));
  ChannelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ChannelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ChannelGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  ChannelGrid->setTabKeyNavigation(false);
  ChannelGrid->setWordWrap(false);
  ChannelGrid->verticalHeader()->setVisible(false);
  const int rowHeight = ChannelGrid->fontMetrics().height() + 6;
  ChannelGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ChannelGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
  QHeaderView* header = ChannelGrid->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setFixedHeight(rowHeight);
  header->setMinimumSectionSize(8);
  const QBrush fixed = palette().brush(QPalette::Button);
  for (int r = 0; r < channels; ++r) {
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setFlags(Qt::ItemIsEnabled);
    number->setBackground(fixed);
    ChannelGrid->setItem(r, 0, number);
    for (int c = kColRxFreq; c < kGridCols; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      ChannelGrid->setItem(r, c, item);
    }
  }
  ChannelGrid->installEventFilter(this);
  ChannelGrid->viewport()->installEventFilter(this);

  QWidget* over = ChannelGrid->viewport();
  txtChannel = platform::named<QLineEdit>(over, "txtChannel");
  txtChannel->setFrame(false);
  txtChannel->setAlignment(Qt::AlignCenter);
  txtChannel->hide();
  txtChannel->installEventFilter(this);
  // The model owns the editor's text; the widget hands it only what the user
  // typed (it is filled with its signals blocked).
  connect(txtChannel, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (model_.editor() == ChannelGridModel::Editor::Text) model_.setEditText(text.toStdString());
  });
  for (int i = 0; i < 3; ++i) {
    auto* list = new QComboBox(over);
    list->setObjectName(QStringLiteral("CboChannel_%1").arg(i));
    list->setEditable(false);
    list->hide();
    list->installEventFilter(this);
    CboChannel[static_cast<size_t>(i)] = list;
    // Only a choice the user made: by a key, the wheel or the popup.
    connect(list, &QComboBox::activated, this, [this, list](int index) {
      if (widgetFor(model_.editor()) == list) model_.setListIndex(index);
    });
  }
  for (const std::string& tone : BuildToneList(app.core.LangCode)) CboChannel[0]->addItem(qs(tone));
  LimitPopupRows(CboChannel[0], 16);
  for (int k = 0; k < 2; ++k) CboChannel[1]->addItem(QString());
  for (int k = 0; k < 3; ++k) CboChannel[2]->addItem(QString());

  const auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(platform::twipsToPx(975), platform::twipsToPx(375));
    return b;
  };
  CmdCHUp = button("CmdCHUp");
  CmdCHDown = button("CmdCHDown");
  CmdCHDel = button("CmdCHDel");
  Command1 = button("Command1");
  Command1->installEventFilter(this);
  connect(CmdCHUp, &QPushButton::clicked, this, [this] { moveRow(-1); });
  connect(CmdCHDown, &QPushButton::clicked, this, [this] { moveRow(1); });
  connect(CmdCHDel, &QPushButton::clicked, this, [this] { deleteRow(); });
  connect(Command1, &QPushButton::clicked, this, [this] { closeByUser(); });

  connect(ChannelGrid, &QTableWidget::currentCellChanged, this, &ChannelForm::onCurrentCellChanged);
  connect(ChannelGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });
  connect(ChannelGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });

  sizeColumns();
  ChannelGrid->setGeometry(0, 0, gridFullWidthPx_, gridFullHeightPx_);
  setCurrentCell(1, kColRxFreq);
}

ChannelForm::~ChannelForm() = default;

void ChannelForm::load() {
  // The captions come first: the column headers are among the texts that
  // decide the grid's width, and so the frame's.
  RefreshChannel();
  if (QMdiSubWindow* f = frame()) {
    if (QMdiArea* area = f->mdiArea()) {
      connect(area, &QMdiArea::subWindowActivated, this, &ChannelForm::onSubWindowActivated);
    }
    const int border = 2 * f->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, f);
    const int width = gridFullWidthPx_ + platform::twipsToPx(300) + border;
    f->resize(width, app().channelWindowHeight());
    f->move(0, 0);
  }
}

bool ChannelForm::isMemoryMapGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return button == Qt::RightButton && held == (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// Texts and rows.

void ChannelForm::RefreshChannel() {
  RefreshCHCaption();
  LoadCHData();
}

void ChannelForm::RefreshCHCaption() {
  setWindowTitle(app().resText(kText1100ChannelInformation));
  if (frame()) frame()->setWindowTitle(windowTitle());
  Command1->setText(app().resText(kText1135Close));
  CmdCHUp->setText(app().resText(kText1400ChannelUp));
  CmdCHDown->setText(app().resText(kText1401ChannelDown));
  CmdCHDel->setText(app().resText(kText1402ChannelDelete));
  static constexpr int headers[kGridCols] = {
      kText1120Channel, kText1121RxFreq,     kText1122TxFreq,  kText1123Decode,    kText1124Encode,
      kText1127TxPower, kText1128WideNarrow, kText1132ScanAdd, kText1131BeatShift, kText1129Bcl,
      kText1382Vox,     kText1383Option,     kText1398Alias};
  QStringList labels;
  for (int n : headers) labels << app().resText(n);
  ChannelGrid->setHorizontalHeaderLabels(labels);
  sizeColumns();
  layoutControls();
}

void ChannelForm::sizeColumns() {
  // Each column keeps its design width unless a text it can show (its
  // header, or any value of its cells) needs more. A text needs its own
  // width and the inset the style draws it with: the header margin on each
  // side of a header, the focus-frame margin plus one on each side of a cell,
  // whose grid line takes one more. Widths count in fractions of a pixel, as
  // the style does when it decides to elide, and round up.
  const int lang = app().core.LangCode;
  QHeaderView* header = ChannelGrid->horizontalHeader();
  const QFontMetricsF cells(ChannelGrid->font());
  const QFontMetricsF titles(header->font());
  const auto whole = [](qreal width) { return static_cast<int>(std::ceil(width)); };
  const int headerInset = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const int cellInset =
      2 * (ChannelGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ChannelGrid) + 1) +
      (ChannelGrid->showGrid() ? 1 : 0);
  QString name;
  for (char c : NameCharTable()) {
    if (name.isEmpty() || cells.horizontalAdvance(QLatin1Char(c)) > cells.horizontalAdvance(name[0])) {
      name = QString(QLatin1Char(c));
    }
  }
  const QString widestName = name.repeated(5);
  std::vector<std::string> tones;
  int columnsWidth = 0;
  for (int c = 0; c < kGridCols; ++c) {
    std::vector<QString> samples;
    if (c == kColChannel) samples = {QString::number(kChannels)};
    if (c == kColRxFreq || c == kColTxFreq) samples = {QStringLiteral("000.00000")};
    if (c == kColDec || c == kColEnc) {
      if (tones.empty()) tones = BuildToneList(lang);
      for (const std::string& t : tones) samples.push_back(qs(t));
    }
    for (const std::string& t : ColumnChoices(c, lang)) samples.push_back(qs(t));
    if (c == kColAlias) samples = {widestName};
    int width = platform::twipsToPx(kChannelColumnTwips[c]);
    if (QTableWidgetItem* h = ChannelGrid->horizontalHeaderItem(c)) {
      width = std::max(width, whole(titles.horizontalAdvance(h->text())) + headerInset);
    }
    for (const QString& t : samples) width = std::max(width, whole(cells.horizontalAdvance(t)) + cellInset);
    ChannelGrid->setColumnWidth(c, width);
    columnsWidth += width;
  }
  // The grid's full size: 13 columns with room for the scroll bar, the header
  // row and 16 channel rows.
  const int channels = ChannelGrid->rowCount();
  const int scrollBar = channels > 16 ? ChannelGrid->verticalScrollBar()->sizeHint().width() : 0;
  gridFullWidthPx_ = columnsWidth + scrollBar + 2 * ChannelGrid->frameWidth();
  gridFullHeightPx_ = 17 * ChannelGrid->verticalHeader()->defaultSectionSize() + platform::twipsToPx(80);
}

void ChannelForm::LoadCHData() {
  model_.load();
  showModel();
}

void ChannelForm::SaveCHData() {
  if (saving_) return;
  saving_ = true;
  TransferFocus();
  model_.store();
  saving_ = false;
}

std::string ChannelForm::cellText(int row, int col) const {
  if (row == 0) {
    const QTableWidgetItem* h = col >= 0 && col < kGridCols ? ChannelGrid->horizontalHeaderItem(col) : nullptr;
    return h ? h->text().toStdString() : std::string();
  }
  return model_.cellText(row, col);
}

void ChannelForm::setCellText(int row, int col, const std::string& text) {
  model_.setCellText(row, col, text);
  showRow(row);
}

void ChannelForm::writeRow(int channel, const RowTexts& cells) {
  model_.setRowTexts(channel, cells);
  showRow(channel);
}

GridCell ChannelForm::curCell() const { return model_.current(); }

void ChannelForm::setCurrentCell(int row, int col) {
  model_.setCurrent(row, col);
  const GridCell at = model_.current();
  ChannelGrid->setCurrentCell(at.row - 1, at.col);
  markCurrentRow();
}

// Showing the model.

void ChannelForm::showModel() {
  if (showing_) return;
  showing_ = true;
  for (int r = 1; r <= model_.rowCount(); ++r) showRow(r);
  const GridCell at = model_.current();
  if (ChannelGrid->currentRow() != at.row - 1 || ChannelGrid->currentColumn() != at.col) {
    ChannelGrid->setCurrentCell(at.row - 1, at.col);
  }
  markCurrentRow();
  showEditor();
  showing_ = false;
}

void ChannelForm::showRow(int row) {
  if (row < 1 || row > ChannelGrid->rowCount()) return;
  for (int c = kColRxFreq; c < kGridCols; ++c) {
    QTableWidgetItem* item = ChannelGrid->item(row - 1, c);
    const QString text = qs(model_.cellText(row, c));
    if (item && item->text() != text) item->setText(text);
  }
}

void ChannelForm::showEditor() {
  QWidget* editor = widgetFor(model_.editor());
  if (!txtChannel->isHidden() && editor != txtChannel) txtChannel->hide();
  for (QComboBox* list : CboChannel) {
    if (!list->isHidden() && editor != list) list->hide();
  }
  if (!editor || (!editor->isHidden() && shownOpening_ == model_.openings())) return;
  shownOpening_ = model_.openings();
  const int col = model_.editorCell().col;
  // The editor is configured and filled from the model without telling it.
  const QSignalBlocker blocker(editor);
  if (editor == txtChannel) {
    delete txtChannel->validator();
    const int limit = ChannelGridModel::TextLimit(col);
    txtChannel->setValidator(col == kColAlias ? new CharValidator(NameAlphabet(), limit, true, txtChannel)
                                              : new CharValidator(FreqAlphabet(), limit, false, txtChannel));
    txtChannel->setMaxLength(limit);
    txtChannel->setText(qs(model_.editText()));
    txtChannel->selectAll();
  } else {
    auto* list = static_cast<QComboBox*>(editor);
    const std::vector<std::string>& items = model_.listItems();
    for (int k = 0; k < list->count() && k < static_cast<int>(items.size()); ++k) {
      const QString text = qs(items[static_cast<size_t>(k)]);
      if (list->itemText(k) != text) list->setItemText(k, text);
    }
    list->setCurrentIndex(model_.listIndex());
  }
  placeEditor();
  editor->show();
  editor->raise();
  editor->setFocus(Qt::OtherFocusReason);
}

void ChannelForm::showOutOfRange() {
  showModel();
  platform::showMessage(app().mainWidget(), platform::MsgIcon::Exclamation, QStringLiteral("HW-22T"),
                        app().resText(kText1321FreqOutOfRange));
}

void ChannelForm::markCurrentRow() {
  // The current row's number is drawn as the current cell is, so the row
  // stays marked while the focus is elsewhere (on the row buttons).
  const int row = app().core.CurCell.row;
  if (row == markedRow_) return;
  const QPalette& p = palette();
  if (QTableWidgetItem* old = markedRow_ >= 1 ? ChannelGrid->item(markedRow_ - 1, 0) : nullptr) {
    old->setBackground(p.brush(QPalette::Button));
    old->setData(Qt::ForegroundRole, QVariant());
  }
  if (QTableWidgetItem* now = row >= 1 ? ChannelGrid->item(row - 1, 0) : nullptr) {
    now->setBackground(p.brush(QPalette::Active, QPalette::Highlight));
    now->setForeground(p.brush(QPalette::Active, QPalette::HighlightedText));
    markedRow_ = row;
  }
}

void ChannelForm::onCurrentCellChanged(int row, int col, int prevRow, int prevCol) {
  if (row < 0 || col < 0) return;
  if (col == kColChannel) {
    // The channel numbers are a fixed column.
    if (prevRow >= 0 && prevCol > 0) {
      ChannelGrid->setCurrentCell(prevRow, prevCol);
    } else {
      ChannelGrid->setCurrentCell(row, kColRxFreq);
    }
    return;
  }
  model_.setCurrent(row + 1, col);
  markCurrentRow();
}

// Opening the editors.

void ChannelForm::BeginCellEdit() {
  openedByClick_ = false;
  model_.BeginCellEdit();
  showModel();
}

QWidget* ChannelForm::openEditor() const {
  if (!txtChannel->isHidden()) return txtChannel;
  for (QComboBox* list : CboChannel) {
    if (!list->isHidden()) return list;
  }
  return nullptr;
}

QWidget* ChannelForm::widgetFor(ChannelGridModel::Editor editor) const {
  switch (editor) {
    case ChannelGridModel::Editor::Text: return txtChannel;
    case ChannelGridModel::Editor::Tones: return CboChannel[0];
    case ChannelGridModel::Editor::TwoWords: return CboChannel[1];
    case ChannelGridModel::Editor::ThreeWords: return CboChannel[2];
    default: return nullptr;
  }
}

void ChannelForm::placeEditor() {
  QWidget* editor = openEditor();
  const GridCell at = model_.editorCell();
  if (!editor && at.row < 1) return;
  const QModelIndex index = ChannelGrid->model()->index(at.row - 1, at.col);
  const QRect r = ChannelGrid->visualRect(index);
  const int shrink = std::max(1, platform::twipsToPx(20));
  if (editor == txtChannel || ChannelGridModel::EditorFor(at.col) == ChannelGridModel::Editor::Text) {
    txtChannel->setGeometry(r.x(), r.y(), std::max(r.width() - shrink, 1), std::max(r.height() - shrink, 1));
  }
  // The list of the cell's column opens a little up and left of the cell,
  // a little wider, and as wide as its longest entry needs.
  for (QComboBox* list : CboChannel) {
    if (list != editor && (editor || list != listFor(at.col))) continue;
    const int h = list->sizeHint().height();
    const QRect place(r.x() - shrink, r.y() - shrink + (r.height() + shrink - h) / 2, r.width() + shrink, h);
    platform::placeListOverCell(list, place, ChannelGrid->viewport()->rect());
  }
}

QComboBox* ChannelForm::listFor(int col) const {
  return qobject_cast<QComboBox*>(widgetFor(ChannelGridModel::EditorFor(col)));
}

void ChannelForm::gridEnter() {
  openedByClick_ = false;
  model_.gridEnter();
  showModel();
}

void ChannelForm::gridCharacter(QChar c) {
  openedByClick_ = false;
  if (model_.gridCharacter(c.unicode()) != ChannelGridModel::Editor::Text) return;
  showModel();
  txtChannel->setCursorPosition(1);
}

void ChannelForm::mouseOpen() {
  gridEnter();
  openedByClick_ = openEditor() != nullptr;
  openClickMs_ = gridPressMs_;
}

bool ChannelForm::secondClickOnEditor(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
    return false;
  const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
  const bool quick = openedByClick_ && at >= openClickMs_ &&
                     at - openClickMs_ <= static_cast<quint64>(QApplication::doubleClickInterval());
  if (type == QEvent::MouseButtonPress) {
    swallowingClick_ = quick;
  } else if (type == QEvent::MouseButtonDblClick) {
    swallowingClick_ = swallowingClick_ || quick;
  } else {
    const bool swallowed = swallowingClick_;
    swallowingClick_ = false;
    return swallowed;
  }
  return swallowingClick_;
}

// Commits.

void ChannelForm::commitText() {
  if (model_.editor() != ChannelGridModel::Editor::Text) return;
  model_.commitText();
  showModel();
}

void ChannelForm::commitList(int which) {
  if (widgetFor(model_.editor()) != CboChannel[static_cast<size_t>(which)]) return;
  model_.commitList();
  showModel();
}

void ChannelForm::escapeText() {
  if (model_.editor() != ChannelGridModel::Editor::Text) return;
  model_.escapeText();
  showModel();
  ChannelGrid->setFocus();
}

void ChannelForm::textEnter() {
  model_.textEnter();
  showModel();
  ChannelGrid->setFocus();
}

void ChannelForm::listEnter() {
  model_.listEnter();
  showModel();
  ChannelGrid->setFocus();
}

void ChannelForm::stepList(QComboBox* list, int delta) {
  model_.stepList(delta);
  const QSignalBlocker blocker(list);
  list->setCurrentIndex(model_.listIndex());
}

void ChannelForm::TransferFocus() {
  if (!model_.commitOpenEditor()) return;
  showModel();
  QMdiSubWindow* f = frame();
  if (isShown() && f && f->mdiArea() && f->mdiArea()->activeSubWindow() == f) ChannelGrid->setFocus();
}

// Row buttons.

void ChannelForm::moveRow(int delta) {
  model_.moveRow(delta);
  showModel();
}

void ChannelForm::deleteRow() {
  model_.deleteRow();
  showModel();
}

// Activation, the gesture and the window's events.

void ChannelForm::onSubWindowActivated(QMdiSubWindow* sub) {
  // A message box or dialog makes the area report no active child; only
  // another child window taking over counts as leaving this one.
  if (!sub) return;
  if (sub == frame()) {
    wasActive_ = true;
    return;
  }
  if (wasActive_) {
    wasActive_ = false;
    SaveCHData();
  }
}

void ChannelForm::openMemoryMap() {
  SaveCHData();
  app().host().openOrRaise(kinds::MemoryMap);
}

bool ChannelForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == txtChannel) {
    if (secondClickOnEditor(event)) return true;
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        textEnter();
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        escapeText();
        return true;
      }
    } else if (type == QEvent::FocusOut) {
      if (leavesForAnotherControl(txtChannel, event)) commitText();
    }
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    QComboBox* list = CboChannel[static_cast<size_t>(i)];
    if (watched != list) continue;
    if (secondClickOnEditor(event)) return true;
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        listEnter();
        return true;
      }
      if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
        stepList(list, key->key() == Qt::Key_Right ? 1 : -1);
        return true;
      }
    } else if (type == QEvent::FocusOut) {
      if (leavesForAnotherControl(list, event)) commitList(i);
    }
    return false;
  }
  if (watched == ChannelGrid && type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A key an open editor leaves alone reaches the grid here; it must not
    // move the current cell away from the editor (Esc goes on as before).
    if (openEditor()) return key->key() != Qt::Key_Escape;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      gridEnter();
      return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      gridCharacter(text[0]);
      return true;  // typed characters never search the grid
    }
    return false;
  }
  if (watched == ChannelGrid->viewport() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = ChannelGrid->indexAt(mouse->position().toPoint());
    const bool onNumber = index.isValid() && index.column() == 0;
    if (type == QEvent::MouseButtonPress && !onNumber) {
      gridPressMs_ = mouse->timestamp();
      numberPressRow_ = -1;
      return false;
    }
    if (type != QEvent::MouseButtonRelease) {
      numberPressRow_ = -1;
      if (!onNumber) return false;
      // A channel number selects its row: the row becomes current in its
      // first column, and the release opens its editor as a click there does.
      // The second click of a double click does the same again (the window
      // system has given the grid the focus, committing the editor).
      if (mouse->button() == Qt::LeftButton) {
        gridPressMs_ = mouse->timestamp();
        ChannelGrid->setFocus(Qt::MouseFocusReason);
        setCurrentCell(index.row() + 1, kColRxFreq);
        numberPressRow_ = index.row();
      }
      return true;
    }
    if (mouse->button() == Qt::LeftButton) {
      const int pressedRow = numberPressRow_;
      numberPressRow_ = -1;
      if (pressedRow >= 0) {
        if (onNumber && index.row() == pressedRow) mouseOpen();
        return true;
      }
      if (index.isValid() && index == ChannelGrid->currentIndex()) mouseOpen();
    }
    return false;
  }
  if (watched == Command1 && type == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (isMemoryMapGesture(mouse->button(), mouse->modifiers())) {
      openMemoryMap();
      return true;
    }
    return false;
  }
  return ChannelWindowBase::eventFilter(watched, event);
}

void ChannelForm::mousePressEvent(QMouseEvent* event) {
  TransferFocus();
  ChannelWindowBase::mousePressEvent(event);
}

void ChannelForm::resizeEvent(QResizeEvent* event) {
  ChannelWindowBase::resizeEvent(event);
  layoutControls();
}

void ChannelForm::layoutControls() {
  const double fullW = twipsOfPx(gridFullWidthPx_);
  const double fullH = twipsOfPx(gridFullHeightPx_);
  const GridSize s = FitChannelGrid(static_cast<int>(twipsOfPx(width())), static_cast<int>(twipsOfPx(height())),
                                    static_cast<int>(fullW), static_cast<int>(fullH));
  const int w = s.width >= static_cast<int>(fullW) ? gridFullWidthPx_ : platform::twipsToPx(s.width);
  const int h = s.height >= static_cast<int>(fullH) ? gridFullHeightPx_ : platform::twipsToPx(s.height);
  ChannelGrid->setGeometry(0, 0, w, h);
  // The buttons stand under the grid.
  const int y = h + platform::twipsToPx(120);
  const int xs[4] = {120, 1200, 2280, 3480};
  QPushButton* buttons[4] = {CmdCHUp, CmdCHDown, CmdCHDel, Command1};
  std::vector<QRect> design;
  std::vector<QSize> need;
  for (int i = 0; i < 4; ++i) {
    design.emplace_back(platform::twipsToPx(xs[i]), y, platform::twipsToPx(975), platform::twipsToPx(375));
    need.push_back(platform::textNeed(buttons[i]));
  }
  const std::vector<QRect> rects = platform::fitBoxes(design, need);
  for (int i = 0; i < 4; ++i) buttons[i]->setGeometry(rects[i]);
  placeEditor();
}

}  // namespace hw
