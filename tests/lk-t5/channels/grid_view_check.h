#pragma once
// Whether the channel grid shows its model: every cell, and the open editor's
// text and list position. An editor the model keeps open over a cell that
// scrolling has hidden may be hidden.
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTableView>

#include "lk-t5/channels/frm_chann.h"

namespace lktest {

// What differs, or an empty text when the grid shows its model.
inline QString gridViewFault(lk5::FrmChann* g) {
  using Editor = lk::ChannelGridModel::Editor;
  const lk::ChannelGridModel& m = g->model();
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  for (int r = 1; r <= lk::ChannelGridModel::kRows; ++r) {
    for (int c = 0; c < lk::kGridColumns; ++c) {
      const QString shown = g->MSF_Chann->model()->index(r - 1, c).data().toString();
      if (shown != text(m.cell(r, c))) {
        return QStringLiteral("cell %1,%2 shows \"%3\", the model holds \"%4\"")
            .arg(r)
            .arg(c)
            .arg(shown, text(m.cell(r, c)));
      }
    }
  }
  if (!g->Text_Edit->isHidden()) {
    if (m.editor() != Editor::Text) return QStringLiteral("the text box shows with no text editor open");
    if (g->Text_Edit->text() != text(m.textBoxText())) {
      return QStringLiteral("the text box shows \"%1\", the model holds \"%2\"")
          .arg(g->Text_Edit->text(), text(m.textBoxText()));
    }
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
  } else if (m.editor() == Editor::Combo) {
    return QStringLiteral("a list is open with the list box hidden");
  }
  return {};
}

}  // namespace lktest
