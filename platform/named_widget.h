#pragma once
// Controls are created under the names of the controls they stand for: the
// windows' code, their tests and the help find them by these names.
#include <QString>
#include <QWidget>

namespace platform {

// A new control of type W in `parent`, named `name`.
template <class W>
W* named(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace platform
