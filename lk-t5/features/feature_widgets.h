#pragma once
// What the feature windows share on the widget side: lists that are filled
// quietly and undo typing, key filters that work on the character a key
// produces, and where each window opens.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "lk-t5/features/feature_geometry.h"
#include "lk-t5/ui/app_context.h"

namespace lk5::featureui {

// A right-aligned label and a list box, named for their controls.
QLabel* rightLabel(QWidget* parent, const char* name);
QComboBox* list(QWidget* parent, const char* name);

// Sizes and places the window from the main window's outer size.
void placeWindow(platform::ChildWindow& window, AppContext& ctx, lk::features::FeatureWindow kind);

// A drop-down list with an editable text field that adds nothing to its
// entries and completes nothing.
void setupList(QComboBox* list);
// Replaces the entries without a signal and leaves no entry selected, so
// the next selection from code runs the list's handler.
void fillList(QComboBox* list, const QStringList& entries);
// Typing into the list's text field selects entry 0 and runs `store` (also
// when entry 0 was selected already), then shows entry 0's text again.
void onListTyped(QComboBox* list, QObject* context, std::function<void()> store);

// The character a key press produces, as a key filter sees it: Backspace 8
// and Enter 13 count as characters; 0 for keys that produce none (Delete,
// arrows, function keys) and for Ctrl shortcuts, which always pass.
char32_t producedChar(const QKeyEvent* event);

// A key filter on a line edit (and, for a list, on the list too): `rule`
// gets the line edit's text and the character and answers the character to
// let through, or lk::features::kRefused. A changed character is inserted
// in place of the typed one.
using KeyRule = std::function<char32_t(const QString& current, char32_t key)>;
void installKeyFilter(QLineEdit* edit, KeyRule rule, QWidget* alsoOn = nullptr);

}  // namespace lk5::featureui
