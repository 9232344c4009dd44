#pragma once
// The programs keep their texts in UTF-8 std::string; widgets take QString.
#include <QString>
#include <string>

namespace platform {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace platform
