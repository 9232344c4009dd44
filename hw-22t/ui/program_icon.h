#pragma once
// The program's icon, drawn once in code.
#include <QIcon>

namespace hw {

QIcon programIcon();

}  // namespace hw
