#pragma once
// Whether a grid widget was told of every cell of its item model whose text
// changed, so that it draws it again.
#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <vector>

namespace testsupport {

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
  QString fault(QAbstractItemModel* m) {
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

}  // namespace testsupport
