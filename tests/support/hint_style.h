#pragma once
// The application's style with one style hint answered otherwise, as another
// desktop answers it: lists that open an item on one click
// (SH_ItemView_ActivateItemOnSingleClick), views that scroll by pixels
// (SH_ItemView_ScrollMode). Given to a widget with setStyle(); the widget
// falls back to the application's style once this one is gone.
#include <QProxyStyle>

namespace testsupport {

class HintStyle : public QProxyStyle {
 public:
  HintStyle(StyleHint hint, int value) : hint_(hint), value_(value) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    return hint == hint_ ? value_ : QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  StyleHint hint_;
  int value_;
};

}  // namespace testsupport
