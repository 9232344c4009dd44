#pragma once
// Desktop conventions both programs follow: the keys of push buttons and
// dialogs, and the language of Qt's own standard texts.
#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTranslator>

namespace platform {

// Installs, once per application, the key rules of the desktop the programs
// were designed for:
// - Enter and keypad Enter on a focused push button press it, in every
//   window (Qt's buttons answer Enter only inside a dialog);
// - in the programs' own dialogs, Enter and Esc that no control took do
//   nothing (no default button and no reject by Esc unless a window does it
//   itself), and no button is drawn as the default;
// - Alt with a letter goes first to the child window that has the focus:
//   its one button with that access key is pressed, its one label with it
//   hands the focus to the control it names, several such controls take the
//   focus in turn; only a key the child window does not use reaches the main
//   window's menus;
// - Ctrl+F4 closes the active child window as its close box does;
// - lists, spin boxes, sliders and scroll bars that take the focus change by
//   the wheel only while they have it; otherwise the wheel goes on to what
//   holds them (a grid, a scrolled area).
// Qt's standard dialogs (message boxes, file dialogs) keep Qt's keys.
void installDesktopKeys(QApplication& app);

// Loads and installs Qt's own translation (qtbase) for `locale` from Qt's
// translations folder, so that standard buttons speak the system's language.
// Returns the installed translator (owned by `app`; deleting it uninstalls
// it), or nullptr, changing nothing, when no such file is installed.
QTranslator* loadQtTranslation(QApplication& app, const QLocale& locale = QLocale::system());

}  // namespace platform
