/*
 * The channel window: a table view over ChannelGridModel, with a line edit and three combo boxes
 * that float over the viewport as cell editors, and Up, Down, Delete and Close buttons below it.
 * The model holds the rows, the current cell and which editor is open; the form forwards grid
 * keys, clicks and widget signals to it and redraws through the listener it registers. Widget
 * changes reach the model only from user signals (textEdited, activated), and the editors are
 * filled with their signals blocked, so model and widgets never echo each other. Column widths are
 * measured from the headers and every text a cell can show; the grid's full size then sets the
 * frame size in load and the button row in layoutControls. Leaving for another MDI child, or the
 * memory-map gesture on Close, stores the rows through SaveCHData.
 */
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
#include <algorithm>

#include "hw-22t/core/text_ids.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/channel_codec.h"
#include "hw-22t/editors/channel_layout.h"
#include "hw-22t/editors/char_validator.h"
#include "hw-22t/editors/list_popup.h"
#include "platform/grid_table.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace hw {

namespace {

// Twips are 1/1440 inch, so at 96 dpi 96 px is 1440 twips.
double twipsOfPx(int px) { return px * 1440.0 / platform::logicalDpi(); }

using platform::qs;

}  // namespace

// model_ is built before the body runs, so its row count can size the table.
ChannelForm::ChannelForm(HwApp& app) : ChannelWindowBase(app), model_(app.core, [this] { showOutOfRange(); }) {
  const int channels = model_.rowCount();

  // The table reads each cell through cellData with a 0-based row.
  table_ = new platform::GridTable(
      channels, kGridCols, 1, [this](int row, int col, int role) { return cellData(row, col, role); }, this);
  ChannelGrid = new ChannelTable(this);
  ChannelGrid->setObjectName(QStringLiteral("ChannelGrid"));
  ChannelGrid->setModel(table_);
  // The view's own delegates never edit; all editing goes through the floating editors.
  ChannelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ChannelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ChannelGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  ChannelGrid->setTabKeyNavigation(false);
  ChannelGrid->setWordWrap(false);
  // One height serves the rows and the header, which sizeColumns counts as a 17th row.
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
  ChannelGrid->setActs({.enter = [this] { gridEnter(); },
                        .character = [this](QChar c) { gridCharacter(c); },
                        .numberPressed = [this](int row) { setCurrentCell(row, kColRxFreq); },
                        .click = [this] { mouseOpen(); }});

  // Model rows are 1-based and table rows 0-based, hence the minus one.
  model_.setListener({.rowsChanged = [this](int first, int last) { table_->rowsChanged(first - 1, last - 1); },
                      .currentChanged = [this](GridCell from) { showCurrent(from); },
                      .editorChanged = [this] { showEditor(); }});

  // The editors are children of the viewport, the same coordinates visualRect gives, so
  // placeEditor can use cell rectangles directly.
  QWidget* over = ChannelGrid->viewport();
  txtChannel = platform::named<QLineEdit>(over, "txtChannel");
  txtChannel->setFrame(false);
  txtChannel->setAlignment(Qt::AlignCenter);
  txtChannel->hide();
  // The filter handles Enter, Escape, the second click and focus-out (eventFilter).
  txtChannel->installEventFilter(this);
  // The model owns the editor's text; the widget hands it only what the user
  // typed (it is filled with its signals blocked).
  connect(txtChannel, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (model_.editor() == ChannelGridModel::Editor::Text) model_.setEditText(text.toStdString());
  });
  // List 0 shows the tones, list 1 two words and list 2 three words (widgetFor).
  for (int i = 0; i < 3; ++i) {
    auto* list = new QComboBox(over);
    list->setObjectName(QStringLiteral("CboChannel_%1").arg(i));
    list->setEditable(false);
    list->hide();
    list->installEventFilter(this);
    CboChannel[static_cast<size_t>(i)] = list;
    // Only a choice the user made: by a key, the wheel or the popup.
    connect(list, &QComboBox::activated, this, [this, list](int index) {
      // Ignores an activation from a list that is not the model's open editor.
      if (widgetFor(model_.editor()) == list) model_.setListIndex(index);
    });
  }
  // The tone texts are set once here; the word lists get blank items whose texts showEditor sets
  // from the model.
  for (const std::string& tone : BuildToneList(app.core.LangCode)) CboChannel[0]->addItem(qs(tone));
  LimitPopupRows(CboChannel[0], 16);
  for (int k = 0; k < 2; ++k) CboChannel[1]->addItem(QString());
  for (int k = 0; k < 3; ++k) CboChannel[2]->addItem(QString());

  const auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    // Design size in twips; layoutControls gives the final geometry.
    b->resize(platform::twipsToPx(975), platform::twipsToPx(375));
    return b;
  };
  CmdCHUp = button("CmdCHUp");
  CmdCHDown = button("CmdCHDown");
  CmdCHDel = button("CmdCHDel");
  Command1 = button("Command1");
  // Only Close is watched, for the memory-map gesture.
  Command1->installEventFilter(this);
  connect(CmdCHUp, &QPushButton::clicked, this, [this] { model_.moveRow(-1); });
  connect(CmdCHDown, &QPushButton::clicked, this, [this] { model_.moveRow(1); });
  connect(CmdCHDel, &QPushButton::clicked, this, [this] { model_.deleteRow(); });
  connect(Command1, &QPushButton::clicked, this, [this] { closeByUser(); });

  connect(ChannelGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            onCurrentCellChanged(now.row(), now.column(), before.row(), before.column());
          });
  // A scroll the user makes under an open editor abandons the edit; a
  // resize moves the editor with its cell while the cell shows whole.
  editorRules_ = new platform::CellEditorRules(
      ChannelGrid, {.cell = [this] { return table_->index(model_.editorCell().row - 1, model_.editorCell().col); },
                    .follow = [this] { placeEditor(); },
                    .leave = [this] { abandonEdit(); },
                    .keysStayWithEditor = true});
  editorRules_->addEditor(txtChannel);
  for (QComboBox* list : CboChannel) editorRules_->addEditor(list);

  // sizeColumns computes the full grid size used just below.
  sizeColumns();
  ChannelGrid->setGeometry(0, 0, gridFullWidthPx_, gridFullHeightPx_);
  // From and to are the same cell here, so this only syncs the view's current index and redraws
  // that row.
  showCurrent(model_.CurCell());
}

ChannelForm::~ChannelForm() = default;

void ChannelForm::load() {
  // The captions come first: the column headers are among the texts that
  // decide the grid's width, and so the frame's.
  RefreshChannel();
  // Without an MDI frame nothing is connected, resized or moved.
  if (QMdiSubWindow* f = frame()) {
    if (QMdiArea* area = f->mdiArea()) {
      connect(area, &QMdiArea::subWindowActivated, this, &ChannelForm::onSubWindowActivated);
    }
    // Frame width is the grid, a 300-twip margin and the subwindow border on both sides.
    const int border = 2 * f->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, f);
    const int width = gridFullWidthPx_ + platform::twipsToPx(300) + border;
    f->resize(width, app().channelWindowHeight());
    f->move(0, 0);
  }
}

bool ChannelForm::isMemoryMapGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Other modifiers are masked off; the gesture needs the right button with exactly Shift, Ctrl
  // and Alt all held, so Shift+Ctrl alone gives false.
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
  // Header text IDs in column order, the channel-number column first.
  static constexpr int headers[kGridCols] = {
      kText1120Channel, kText1121RxFreq,     kText1122TxFreq,  kText1123Decode,    kText1124Encode,
      kText1127TxPower, kText1128WideNarrow, kText1132ScanAdd, kText1131BeatShift, kText1129Bcl,
      kText1382Vox,     kText1383Option,     kText1398Alias};
  QStringList labels;
  for (int n : headers) labels << app().resText(n);
  table_->setHeaders(labels);
  // New captions can change the header widths, so columns and controls are laid out again.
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
  const QHeaderView* header = ChannelGrid->horizontalHeader();
  const QFontMetricsF cells(ChannelGrid->font());
  QString name;
  // Keeps the first character of the name table whose advance in the cell font is strictly widest.
  for (char c : NameCharTable()) {
    if (name.isEmpty() || cells.horizontalAdvance(QLatin1Char(c)) > cells.horizontalAdvance(name[0])) {
      name = QString(QLatin1Char(c));
    }
  }
  // Five of the widest character make the widest alias a cell can hold.
  const QString widestName = name.repeated(5);
  std::vector<std::string> tones;
  int columnsWidth = 0;
  for (int c = 0; c < kGridCols; ++c) {
    QStringList samples;
    // The channel column is sized by the number of the last channel.
    if (c == kColChannel) samples = {QString::number(kChannels)};
    if (c == kColRxFreq || c == kColTxFreq) {
      // A typed or generated frequency lies in a band; one loaded from a
      // radio or a file may decode to any length, and shows whole as well.
      samples = {QStringLiteral("000.00000")};
      // Every loaded frequency is measured, since a decoded one may be longer than the sample.
      for (int row = 1; row <= model_.rowCount(); ++row) samples.push_back(qs(model_.cellText(row, c)));
    }
    if (c == kColDec || c == kColEnc) {
      // The tone list is built once for both the Dec. and Enc. columns.
      if (tones.empty()) tones = BuildToneList(lang);
      for (const std::string& t : tones) samples.push_back(qs(t));
    }
    for (const std::string& t : ColumnChoices(c, lang)) samples.push_back(qs(t));
    if (c == kColAlias) samples = {widestName};
    int width = platform::twipsToPx(kChannelColumnTwips[c]);
    const QString title = table_->headerData(c, Qt::Horizontal).toString();
    // A column takes the largest of its design width, its header's need and its cells' need.
    if (!title.isEmpty()) width = std::max(width, platform::headerTextWidth(header, {title}));
    if (!samples.isEmpty()) width = std::max(width, platform::cellTextWidth(ChannelGrid, samples));
    if (c == kColChannel) {
      // Column 0 is the row-number column, whose width is set separately.
      ChannelGrid->setNumberWidth(width);
    } else {
      ChannelGrid->setColumnWidth(c, width);
    }
    columnsWidth += width;
  }
  // The grid's full size: 13 columns with room for the scroll bar, the header
  // row and 16 channel rows.
  const int channels = ChannelGrid->rowCount();
  // A vertical scroll bar appears only when there are more than 16 rows, so its width counts only
  // then.
  const int scrollBar = channels > 16 ? ChannelGrid->verticalScrollBar()->sizeHint().width() : 0;
  gridFullWidthPx_ = columnsWidth + scrollBar + 2 * ChannelGrid->frameWidth();
  // The header plus 16 channel rows, each of the same height, and an 80-twip margin.
  gridFullHeightPx_ = 17 * ChannelGrid->verticalHeader()->defaultSectionSize() + platform::twipsToPx(80);
}

void ChannelForm::LoadCHData() {
  model_.load();
  sizeColumns();
  layoutControls();
}

void ChannelForm::SaveCHData() {
  // Guards against SaveCHData being entered again while it commits and stores.
  if (saving_) return;
  saving_ = true;
  // The open editor is committed first so the store includes its text.
  TransferFocus();
  model_.store();
  saving_ = false;
}

std::string ChannelForm::cellText(int row, int col) const {
  // Row 0 is the header row, which gives the column caption.
  if (row == 0) return table_->headerData(col, Qt::Horizontal).toString().toStdString();
  return model_.cellText(row, col);
}

void ChannelForm::writeRow(int channel, const RowTexts& cells) { model_.setRowTexts(channel, cells); }

void ChannelForm::setCurrentCell(int row, int col) { model_.setCurrent(row, col); }

// Showing the model.

QVariant ChannelForm::cellData(int row, int col, int role) const {
  switch (role) {
    // The view's 0-based row is the model's row minus one.
    case Qt::DisplayRole: return qs(model_.cellText(row + 1, col));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      if (col != kColChannel) return {};
      // The current row's number is drawn as the current cell is, so the
      // row stays marked while the focus is elsewhere (on the row buttons).
      const bool marked = row + 1 == model_.CurCell().row;
      if (role == Qt::ForegroundRole) {
        return marked ? QVariant(palette().brush(QPalette::Active, QPalette::HighlightedText)) : QVariant();
      }
      // Unmarked channel numbers use the button brush, so the column looks fixed.
      return marked ? palette().brush(QPalette::Active, QPalette::Highlight) : palette().brush(QPalette::Button);
    }
    default: return {};
  }
}

void ChannelForm::showCurrent(GridCell from) {
  const GridCell at = model_.CurCell();
  const QModelIndex index = table_->index(at.row - 1, at.col);
  // Set only when it differs, so the view does not call back into onCurrentCellChanged for no
  // change.
  if (ChannelGrid->currentIndex() != index) ChannelGrid->setCurrentIndex(index);
  // Both the old and the new row are redrawn, so the channel-number marking moves.
  table_->rowsChanged(from.row - 1, from.row - 1);
  table_->rowsChanged(at.row - 1, at.row - 1);
}

void ChannelForm::showEditor() {
  QWidget* editor = widgetFor(model_.editor());
  for (QWidget* w : {static_cast<QWidget*>(txtChannel), static_cast<QWidget*>(CboChannel[0]),
                     static_cast<QWidget*>(CboChannel[1]), static_cast<QWidget*>(CboChannel[2])}) {
    // Every other visible editor is hidden, whether or not one opens next.
    if (w != editor && !w->isHidden()) platform::hideCellEditor(w, ChannelGrid);
  }
  if (!editor) return;
  const int col = model_.editorCell().col;
  // The editor is configured and filled from the model without telling it.
  const QSignalBlocker blocker(editor);
  if (editor == txtChannel) {
    // The previous validator is deleted so that validators do not pile up under txtChannel with
    // each open.
    delete txtChannel->validator();
    const int limit = ChannelGridModel::TextLimit(col);
    // The alias column checks the name alphabet, the frequency columns the frequency alphabet; the
    // limit caps the text in both.
    txtChannel->setValidator(col == kColAlias ? new CharValidator(NameAlphabet(), limit, true, txtChannel)
                                              : new CharValidator(FreqAlphabet(), limit, false, txtChannel));
    txtChannel->setMaxLength(limit);
    txtChannel->setText(qs(model_.editText()));
    txtChannel->selectAll();
  } else {
    auto* list = static_cast<QComboBox*>(editor);
    const std::vector<std::string>& items = model_.listItems();
    // Items are relabelled in place up to the smaller of the two counts; none are added or removed
    // here.
    for (int k = 0; k < list->count() && k < static_cast<int>(items.size()); ++k) {
      const QString text = qs(items[static_cast<size_t>(k)]);
      if (list->itemText(k) != text) list->setItemText(k, text);
    }
    list->setCurrentIndex(model_.listIndex());
  }
  // A cell scrolled out of view comes back into view before its editor
  // shows over it.
  editorRules_->openEditor(editor, table_->index(model_.editorCell().row - 1, col), [this] { placeEditor(); });
}

void ChannelForm::abandonEdit() {
  // Hiding the editor hands its focus to the grid (showEditor).
  model_.closeEditor();
}

void ChannelForm::showOutOfRange() {
  platform::showMessage(app().mainWidget(), platform::MsgIcon::Exclamation, QStringLiteral("HW-22T"),
                        app().resText(kText1321FreqOutOfRange));
}

void ChannelForm::onCurrentCellChanged(int row, int col, int prevRow, int prevCol) {
  // An invalid index, with no current cell, is ignored.
  if (row < 0 || col < 0) return;
  if (col == kColChannel) {
    // The channel numbers are a fixed column.
    ChannelGrid->setCurrentIndex(table_->index(prevRow >= 0 && prevCol > 0 ? prevRow : row,
                                               prevRow >= 0 && prevCol > 0 ? prevCol : int{kColRxFreq}));
    return;
  }
  // The view row is 0-based and the model row 1-based.
  model_.setCurrent(row + 1, col);
}

// Opening the editors.

QWidget* ChannelForm::openEditor() const {
  // Which editor is visible, the line edit checked first.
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
  // With a valid editor cell and no editor shown, the column's editor is still placed in advance.
  if (!editor && at.row < 1) return;
  const QModelIndex index = table_->index(at.row - 1, at.col);
  const QRect r = ChannelGrid->visualRect(index);
  // The inset is at least one pixel, however small 20 twips comes out.
  const int shrink = std::max(1, platform::twipsToPx(20));
  if (editor == txtChannel || ChannelGridModel::EditorFor(at.col) == ChannelGridModel::Editor::Text) {
    txtChannel->setGeometry(r.x(), r.y(), std::max(r.width() - shrink, 1), std::max(r.height() - shrink, 1));
  }
  // The list of the cell's column opens a little up and left of the cell,
  // a little wider, and as wide as its longest entry needs.
  for (QComboBox* list : CboChannel) {
    // With an editor open only that one is placed; otherwise only the list of the cell's column.
    if (list != editor && (editor || list != listFor(at.col))) continue;
    const int h = list->sizeHint().height();
    // The list is centred on the cell vertically, shifted left by the inset and widened by it.
    const QRect place(r.x() - shrink, r.y() - shrink + (r.height() + shrink - h) / 2, r.width() + shrink, h);
    platform::placeListOverCell(list, place, ChannelGrid->viewport()->rect());
  }
}

QComboBox* ChannelForm::listFor(int col) const {
  // The text editor or no editor gives null.
  return qobject_cast<QComboBox*>(widgetFor(ChannelGridModel::EditorFor(col)));
}

void ChannelForm::gridEnter() {
  // Keyboard opens are not clicks, so a later click is not swallowed as a second one.
  openedByClick_ = false;
  model_.gridEnter();
}

void ChannelForm::gridCharacter(QChar c) {
  openedByClick_ = false;
  // The editor opens on the typed character with the caret after it.
  if (model_.gridCharacter(c.unicode()) == ChannelGridModel::Editor::Text) txtChannel->setCursorPosition(1);
}

void ChannelForm::mouseOpen() {
  gridEnter();
  // The flag is set only when the click opened an editor; the press time is taken from the grid.
  openedByClick_ = openEditor() != nullptr;
  openClickMs_ = ChannelGrid->lastPressMs();
}

// Swallows the press, double-click and release of a click that comes within the double-click
// interval of the click that opened the editor. Example: with a 400 ms interval and an opening
// click at 1000 ms, a press at 1250 ms is swallowed, and its release returns true and resets the
// state.
bool ChannelForm::secondClickOnEditor(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
    return false;
  const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
  // The first comparison keeps the unsigned subtraction from wrapping.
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
  // Commits only when the model's open editor is the text editor, so a stale focus-out does
  // nothing.
  if (model_.editor() == ChannelGridModel::Editor::Text) model_.commitText();
}

void ChannelForm::commitList(int which) {
  // The same check for the list that raised the event.
  if (widgetFor(model_.editor()) == CboChannel[static_cast<size_t>(which)]) model_.commitList();
}

void ChannelForm::escapeText() {
  if (model_.editor() != ChannelGridModel::Editor::Text) return;
  model_.escapeText();
  // Focus returns to the grid after the edit is abandoned.
  ChannelGrid->setFocus();
}

void ChannelForm::textEnter() {
  model_.textEnter();
  ChannelGrid->setFocus();
}

void ChannelForm::listEnter() {
  model_.listEnter();
  ChannelGrid->setFocus();
}

void ChannelForm::TransferFocus() {
  // Focus moves to the grid only when this window is shown and is the area's active child, so
  // another window's focus is not taken.
  if (!model_.commitOpenEditor()) return;
  QMdiSubWindow* f = frame();
  if (isShown() && f && f->mdiArea() && f->mdiArea()->activeSubWindow() == f) ChannelGrid->setFocus();
}

// Activation, the gesture and the window's events.

void ChannelForm::onSubWindowActivated(QMdiSubWindow* sub) {
  // A message box or dialog makes the area report no active child; only
  // another child window taking over counts as leaving this one.
  if (!sub) return;
  // Activation of this frame only marks it active.
  if (sub == frame()) {
    wasActive_ = true;
    return;
  }
  // Stores once when another child takes over after this window was active.
  if (wasActive_) {
    wasActive_ = false;
    SaveCHData();
  }
}

void ChannelForm::openMemoryMap() {
  // The rows are stored before the memory map opens, so it sees them.
  SaveCHData();
  app().host().openOrRaise(kinds::MemoryMap);
}

bool ChannelForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == txtChannel) {
    // The second-click check comes before the key handling.
    if (secondClickOnEditor(event)) return true;
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        textEnter();
        // Returning true consumes the key, so the line edit never sees Enter or Escape.
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        escapeText();
        return true;
      }
    } else if (type == QEvent::FocusOut) {
      // Commits only when focus leaves for another control, as the helper decides.
      if (platform::focusLeavesForAnotherControl(txtChannel, static_cast<QFocusEvent*>(event))) commitText();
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
        // Left and Right step the list through the model instead of the combo box's own handling.
        model_.stepList(key->key() == Qt::Key_Right ? 1 : -1);
        return true;
      }
    } else if (type == QEvent::FocusOut) {
      if (platform::focusLeavesForAnotherControl(list, static_cast<QFocusEvent*>(event))) commitList(i);
    }
    return false;
  }
  // Only a right-button press with the gesture is taken; other clicks reach the button.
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
  // Any open edit is committed before the press is handled.
  TransferFocus();
  ChannelWindowBase::mousePressEvent(event);
}

void ChannelForm::resizeEvent(QResizeEvent* event) {
  ChannelWindowBase::resizeEvent(event);
  layoutControls();
}

void ChannelForm::layoutControls() {
  // FitChannelGrid works in twips; when the fitted size reaches the full size, the exact pixel
  // size is used so the round trip through twips cannot lose a pixel.
  const double fullW = twipsOfPx(gridFullWidthPx_);
  const double fullH = twipsOfPx(gridFullHeightPx_);
  const GridSize s = FitChannelGrid(static_cast<int>(twipsOfPx(width())), static_cast<int>(twipsOfPx(height())),
                                    static_cast<int>(fullW), static_cast<int>(fullH));
  const int w = s.width >= static_cast<int>(fullW) ? gridFullWidthPx_ : platform::twipsToPx(s.width);
  const int h = s.height >= static_cast<int>(fullH) ? gridFullHeightPx_ : platform::twipsToPx(s.height);
  ChannelGrid->setGeometry(0, 0, w, h);
  // The buttons stand under the grid.
  const int y = h + platform::twipsToPx(120);
  // Design x positions of the four buttons in twips.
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
  // The editor moves with its cell, or goes where the new size hides it.
  editorRules_->gridResized();
  placeEditor();
}

}  // namespace hw
