// An empty main window with a client area, one menu and a status bar.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QMdiArea(&window));
  window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"), &window, &QWidget::close);
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(800, 600);
  window.show();
  return app.exec();
}
