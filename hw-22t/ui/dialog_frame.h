#pragma once
// Frames of the fixed modal dialogs: no minimise or maximise button, no
// context help, a size fixed by their layout.
#include <QWidget>

namespace hw {

Qt::WindowFlags fixedDialogFlags();
// A dialog that shows no icon, also in the window manager's title bar and
// task list; left alone, a dialog shows its owner's.
void clearDialogIcon(QWidget* dialog);
// Centres a window on the screen its owner (or the primary screen) is on.
void centreOnScreen(QWidget* window);

}  // namespace hw
