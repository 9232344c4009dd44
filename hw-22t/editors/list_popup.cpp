#include "hw-22t/editors/list_popup.h"

#include <QComboBox>
#include <QProxyStyle>

namespace hw {

namespace {

// The application's style, with the popup of a combo box as a plain list
// below the box (where the row count holds).
class ListPopupStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void LimitPopupRows(QComboBox* list, int rows) {
  if (!dynamic_cast<ListPopupStyle*>(list->style())) {
    auto* style = new ListPopupStyle;
    style->setParent(list);
    list->setStyle(style);
  }
  list->setMaxVisibleItems(rows);
}

}  // namespace hw
