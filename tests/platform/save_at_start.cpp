// A program that starts as LK-T5 and HW-22T do and, as soon as its window is
// up, saves one file: `save_at_start PATH SIZE` writes SIZE bytes to PATH,
// prints why a failed save failed and exits with 0 when saved, 3 when not.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "platform/safe_save.h"
#include "platform/start_up.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  const qsizetype size = QByteArray(argv[2]).toLongLong();
  return platform::runProgram(argc, argv, QStringLiteral("save_at_start"), [path, size] {
    auto window = std::make_unique<QWidget>();
    window->show();
    QTimer::singleShot(0, [path, size] {
      const platform::SaveResult result = platform::saveWholeFile(path, QByteArray(size, 'n'));
      std::fputs(result.error.toLocal8Bit().constData(), stdout);
      QApplication::exit(result.saved ? 0 : 3);
    });
    return window;
  });
}
