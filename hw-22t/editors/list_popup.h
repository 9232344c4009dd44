#pragma once
// Drop-down lists whose popup shows a fixed number of rows and scrolls.
class QComboBox;

namespace hw {

// The popup of `list` shows at most `rows` entries and scrolls through the
// rest, on every style: styles that place the popup over the current entry
// would otherwise make it as tall as the screen and ignore the count.
void LimitPopupRows(QComboBox* list, int rows);

}  // namespace hw
