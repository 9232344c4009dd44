#pragma once
// Whether the channel grid shows its model: the open editor's text and list
// position, and where it stands. An editor the model keeps open over a cell
// that scrolling has hidden may be hidden; an editor that shows stands over
// its own cell, and that cell shows whole.
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <algorithm>

#include "lk-t5/channels/frm_chann.h"
#include "platform/twips_layout.h"
#include "tests/support/view_checks.h"

namespace lktest {

// What differs, or an empty text when the grid shows its model.
inline QString gridViewFault(lk5::FrmChann* g) {
  using Editor = lk::ChannelGridModel::Editor;
  const lk::ChannelGridModel& m = g->model();
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  const lk::GridCell over = m.editorCell();
  const auto standsOver = [&](const QWidget* editor) -> QString {
    const QModelIndex index = g->MSF_Chann->model()->index(over.row - 1, over.col);
    if (QString out = testsupport::cellOutOfView(g->MSF_Chann, index); !out.isEmpty()) {
      return editor->objectName() + QStringLiteral(" shows, but its ") + out;
    }
    const QRect cell = g->cellRect(over.row, over.col);
    const QRect box = editor->geometry();
    const QRect view(g->MSF_Chann->viewport()->mapTo(g, QPoint(0, 0)), g->MSF_Chann->viewport()->size());
    // The text box covers its cell. The list box stands where the list
    // placement rule puts a list of its own height (the cell's, or its own
    // taller one) over the cell: grown to its longest entry, and moved left,
    // up or down to stay inside the grid's visible part.
    const int listHeight = std::max(cell.height(), g->Combo_edit->sizeHint().height());
    const bool placed = editor == g->Text_Edit
                            ? box == cell
                            : box == platform::listOverCell(QRect(cell.topLeft(), QSize(cell.width(), listHeight)),
                                                            platform::textNeed(g->Combo_edit).width(), view);
    return placed ? QString() : testsupport::misplacedEditor(editor, index, cell);
  };
  if (!g->Text_Edit->isHidden()) {
    if (m.editor() != Editor::Text) return QStringLiteral("the text box shows with no text editor open");
    if (g->Text_Edit->text() != text(m.textBoxText())) {
      return QStringLiteral("the text box shows \"%1\", the model holds \"%2\"")
          .arg(g->Text_Edit->text(), text(m.textBoxText()));
    }
    if (QString fault = standsOver(g->Text_Edit); !fault.isEmpty()) return fault;
  }
  if (!g->Combo_edit->isHidden()) {
    if (m.editor() != Editor::Combo) return QStringLiteral("the list box shows with no list open");
    if (g->Combo_edit->currentText() != text(m.comboText())) {
      return QStringLiteral("the list box shows \"%1\", the model holds \"%2\"")
          .arg(g->Combo_edit->currentText(), text(m.comboText()));
    }
    const int item = m.comboCurrentItem();
    if (item >= 0 && g->Combo_edit->currentIndex() != item) {
      return QStringLiteral("the list stands on entry %1, the model's text names entry %2")
          .arg(g->Combo_edit->currentIndex())
          .arg(item);
    }
    if (QString fault = standsOver(g->Combo_edit); !fault.isEmpty()) return fault;
  } else if (m.editor() == Editor::Combo) {
    return QStringLiteral("a list is open with the list box hidden");
  }
  return {};
}

}  // namespace lktest
