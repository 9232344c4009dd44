#pragma once
// Whether a grid widget was told of every cell of its item model that now
// draws differently, so that it draws it again.
#include <QAbstractItemModel>
#include <QBrush>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

namespace testsupport {

// Whether the grid widget was told of every cell that draws differently: a
// watch over the grid's item model, asked after events. It compares every
// role a grid paints a cell by: its text, alignment, background and
// foreground.
class GridAnnouncements {
 public:
  GridAnnouncements() = default;
  GridAnnouncements(const GridAnnouncements&) = delete;
  GridAnnouncements& operator=(const GridAnnouncements&) = delete;
  ~GridAnnouncements() { QObject::disconnect(connection_); }

  // A cell that draws otherwise than at the last look with no change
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
    // One pass: each cell is read once, compared and kept for the next look.
    QString fault;
    for (int r = 0; r < m->rowCount(); ++r) {
      for (int c = 0; c < m->columnCount(); ++c) {
        const std::size_t i = at(r, c);
        Drawn now = drawn(r, c);
        for (std::size_t k = 0; k < kRoles.size() && fault.isEmpty() && !announced_[i]; ++k) {
          if (now[k] == seen_[i][k]) continue;
          fault = QStringLiteral("cell %1,%2 changed its %3 from \"%4\" to \"%5\" unannounced")
                      .arg(r + 1)
                      .arg(c)
                      .arg(QString::fromLatin1(kRoleNames[k]), show(seen_[i][k]), show(now[k]));
        }
        seen_[i] = std::move(now);
        announced_[i] = false;
      }
    }
    return fault;
  }

 private:
  static constexpr std::array<int, 4> kRoles{Qt::DisplayRole, Qt::TextAlignmentRole, Qt::BackgroundRole,
                                             Qt::ForegroundRole};
  static constexpr std::array<const char*, 4> kRoleNames{"text", "alignment", "background", "foreground"};
  using Drawn = std::array<QVariant, 4>;

  static QString show(const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("none");
    if (v.typeId() == QMetaType::QBrush) return v.value<QBrush>().color().name();
    if (v.canConvert<QString>()) return v.toString();
    return QString::fromLatin1(v.typeName());
  }
  Drawn drawn(int r, int c) const {
    Drawn d;
    const QModelIndex index = model_->index(r, c);
    for (std::size_t k = 0; k < kRoles.size(); ++k) d[k] = index.data(kRoles[k]);
    return d;
  }
  std::size_t at(int r, int c) const { return static_cast<std::size_t>(r * model_->columnCount() + c); }
  void look() {
    const std::size_t cells = static_cast<std::size_t>(model_->rowCount() * model_->columnCount());
    seen_.assign(cells, Drawn{});
    announced_.assign(cells, false);
    for (int r = 0; r < model_->rowCount(); ++r) {
      for (int c = 0; c < model_->columnCount(); ++c) seen_[at(r, c)] = drawn(r, c);
    }
  }

  QPointer<QAbstractItemModel> model_;
  QMetaObject::Connection connection_;
  std::vector<Drawn> seen_;
  std::vector<bool> announced_;
};

}  // namespace testsupport
