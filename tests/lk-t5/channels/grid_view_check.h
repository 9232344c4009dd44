#pragma once
// Whether the channel grid shows its model: every cell, and the open editor's
// text and list position. An editor the model keeps open over a cell that
// scrolling has hidden may be hidden.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <vector>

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

// Whether the grid widget was told of every cell whose text changed, so that
// it draws it again: a watch over the grid's item model, asked after events.
class GridAnnouncements {
 public:
  GridAnnouncements() = default;
  GridAnnouncements(const GridAnnouncements&) = delete;
  GridAnnouncements& operator=(const GridAnnouncements&) = delete;
  ~GridAnnouncements() { QObject::disconnect(connection_); }

  // A cell that shows another text than at the last look with no change
  // announced for it since, or an empty text. A grid not seen before is
  // watched from now on.
  QString fault(lk5::FrmChann* g) {
    QAbstractItemModel* m = g->MSF_Chann->model();
    if (m != model_) {
      QObject::disconnect(connection_);
      model_ = m;
      connection_ =
          QObject::connect(m, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex& to) {
            for (int r = from.row(); r <= to.row(); ++r) {
              for (int c = from.column(); c <= to.column(); ++c) announced_[at(r, c)] = true;
            }
          });
      look();
      return {};
    }
    QString fault;
    for (int r = 0; r < m->rowCount() && fault.isEmpty(); ++r) {
      for (int c = 0; c < m->columnCount() && fault.isEmpty(); ++c) {
        const QString now = m->index(r, c).data().toString();
        if (now != seen_[at(r, c)] && !announced_[at(r, c)]) {
          fault = QStringLiteral("cell %1,%2 changed from \"%3\" to \"%4\" unannounced")
                      .arg(r + 1)
                      .arg(c)
                      .arg(seen_[at(r, c)], now);
        }
      }
    }
    look();
    return fault;
  }

 private:
  std::size_t at(int r, int c) const { return static_cast<std::size_t>(r * model_->columnCount() + c); }
  void look() {
    const std::size_t cells = static_cast<std::size_t>(model_->rowCount() * model_->columnCount());
    seen_.assign(cells, QString());
    announced_.assign(cells, false);
    for (int r = 0; r < model_->rowCount(); ++r) {
      for (int c = 0; c < model_->columnCount(); ++c) seen_[at(r, c)] = model_->index(r, c).data().toString();
    }
  }

  QPointer<QAbstractItemModel> model_;
  QMetaObject::Connection connection_;
  std::vector<QString> seen_;
  std::vector<bool> announced_;
};

}  // namespace lktest
