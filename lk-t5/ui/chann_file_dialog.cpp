#include "lk-t5/ui/chann_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "lk-t5/core/chann_file.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/safe_save.h"
#include "platform/twips_layout.h"

namespace lk5 {
namespace {

// A channel file is about 20 KB; anything far larger is not one.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

}  // namespace

ChannFileDialog::ChannFileDialog(AppContext& ctx, Mode mode) : ctx_(ctx), mode_(mode) {
  setObjectName(mode == Mode::OpenChann   ? kinds::OpenChann
                : mode == Mode::SaveChann ? kinds::SaveChann
                : mode == Mode::OpenMenu  ? kinds::OpenMenu
                                          : kinds::SaveMenu);
  Label_drive = platform::named<QLabel>(this, "Label_drive");
  Drive1 = platform::named<QComboBox>(this, "Drive1");
  Dir1 = platform::named<QListWidget>(this, "Dir1");
  File1 = platform::named<QListWidget>(this, "File1");
  Label_Name = platform::named<QLabel>(this, "Label_Name");
  Text1 = platform::named<QLineEdit>(this, "Text1");
  Command_enter = platform::named<QPushButton>(this, "Command_enter");
  Command_close = platform::named<QPushButton>(this, "Command_close");

  platform::placeTwips(Label_drive, 240, 240, 975, 255);
  platform::placeTwips(Drive1, 1320, 240, 1695, 300);
  platform::placeTwips(Dir1, 120, 720, 5775, 1665);
  platform::placeTwips(File1, 120, 2520, 5775, 1650);
  platform::placeTwips(Label_Name, 240, 4560, 1095, 255);
  platform::placeTwips(Text1, 1440, 4560, 1695, 270);
  // Room for a file name of ordinary length.
  platform::setValueRoom(Text1, QStringLiteral("channels1.chann"));
  platform::placeTwips(Command_enter, 3480, 4440, 975, 495);
  platform::placeTwips(Command_close, 4920, 4440, 975, 495);

  connect(Drive1, &QComboBox::activated, this, [this](int index) { setDirectory(Drive1->itemData(index).toString()); });
  // A folder opens on a double-click or on Enter, never on one click, also
  // where the desktop opens an item with one click: that click rebuilds the
  // list under the pointer, and the second click of a double-click would
  // then open whatever folder stands there.
  connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { openFolder(item); });
  Dir1->installEventFilter(this);
  connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Text1->setText(item->text()); });
  // A file chosen with the keys names itself in the name box as a click
  // does, so that Confirm acts on the file the list highlights.
  connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = File1->selectedItems();
    if (!chosen.isEmpty()) Text1->setText(chosen.front()->text());
  });
  connect(Text1, &QLineEdit::returnPressed, this, &ChannFileDialog::confirm);
  connect(Command_enter, &QPushButton::clicked, this, &ChannFileDialog::confirm);
  connect(Command_close, &QPushButton::clicked, this, &ChannFileDialog::closeWindow);
}

void ChannFileDialog::load() {
  const QSize outer = ctx_.outerSize();
  const int width = static_cast<int>(outer.width() / 1.5);
  const int height = static_cast<int>(outer.height() / 1.3);
  setOuterGeometry((outer.width() - width) / 2, 0, width, height);

  switch (mode_) {
    case Mode::OpenChann: setCaption(ctx_.tx("打开信道参数文件", "Open Channcle File")); break;
    case Mode::SaveChann: setCaption(ctx_.tx("保存信道参数文件", "Save Channel File")); break;
    case Mode::OpenMenu: setCaption(ctx_.tx("打开可选参数文件", "Open Optional File")); break;
    case Mode::SaveMenu: setCaption(ctx_.tx("保存可选参数文件", "Save Optional File ")); break;
  }
  Label_drive->setText(ctx_.tx("驱动器：", "Drive:"));
  Label_Name->setText(opening() ? ctx_.tx("打开文件名：", "Open File:") : ctx_.tx("保存文件名：", "Save File:"));
  Command_enter->setText(ctx_.tx("确  定", "Confirm"));
  Command_close->setText(ctx_.tx("取  消", "Cancel"));

  Drive1->clear();
  for (const QFileInfo& drive : QDir::drives()) Drive1->addItem(drive.absoluteFilePath(), drive.absoluteFilePath());
  Text1->setText(menuFile() ? QStringLiteral("*.menu") : QStringLiteral("*.chann"));
  setDirectory(QDir::currentPath());
  platform::fitTwips(this);

  // The name box takes the keyboard with its text selected, once the window
  // is shown; a window that is no longer the active one by then (a language
  // switch reopens others after it) leaves the activation alone.
  QTimer::singleShot(0, Text1, [this] {
    const QMdiSubWindow* f = frame();
    if (!f || !f->mdiArea() || f->mdiArea()->activeSubWindow() != f) return;
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
  });
  Text1->setFocus(Qt::OtherFocusReason);
  Text1->selectAll();
}

bool ChannFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Dir1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      openFolder(Dir1->currentItem());
      return true;
    }
  }
  return platform::ChildWindow::eventFilter(watched, event);
}

void ChannFileDialog::openFolder(const QListWidgetItem* item) {
  if (!item) return;
  // The list is rebuilt, and the item with it.
  const QString path = item->data(Qt::UserRole).toString();
  setDirectory(path);
}

void ChannFileDialog::setDirectory(const QString& path) {
  QDir d(path);
  if (!d.exists()) return;
  dir_ = QDir::cleanPath(d.absolutePath());
  refreshLists();
}

void ChannFileDialog::refreshLists() {
  // The drive list follows the root of the shown directory.
  for (int i = 0; i < Drive1->count(); ++i) {
    if (dir_.startsWith(Drive1->itemData(i).toString())) Drive1->setCurrentIndex(i);
  }

  Dir1->clear();
  // The path from the root down to the current directory, then its sub-directories.
  QStringList chain;
  for (QDir d(dir_);;) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& p : chain) {
    const QString name = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, Dir1);
    item->setData(Qt::UserRole, p);
    ++depth;
  }
  Dir1->setCurrentRow(Dir1->count() - 1);
  const QDir current(dir_);
  // QDir lists a link to a device under directories and files alike; each
  // list keeps only what it can act on: directories (links to them
  // included) and regular files.
  for (const QString& sub : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    if (!QFileInfo(current.absoluteFilePath(sub)).isDir()) continue;
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, Dir1);
    item->setData(Qt::UserRole, current.absoluteFilePath(sub));
  }

  File1->clear();
  const QString pattern = menuFile() ? QStringLiteral("*.menu") : QStringLiteral("*.chann");
  // Name filters match without regard to case, as the file list always did.
  for (const QString& f : current.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (QFileInfo(current.absoluteFilePath(f)).isFile()) File1->addItem(f);
  }
}

void ChannFileDialog::prompt(const QString& text) {
  platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, promptTitle(ctx_), text);
}

void ChannFileDialog::confirm() {
  std::string name;
  const std::string suffix = menuFile() ? ".menu" : ".chann";
  const lk::NameCheck check = lk::checkFileName(Text1->text().toStdString(), suffix, &name);
  if (check == lk::NameCheck::RefusedCharacter) {
    switch (mode_) {
      case Mode::OpenChann:
        prompt(ctx_.tx("打开信道参数文件名无效 ", "Open the file name of channel parameter is nullity "));
        break;
      case Mode::SaveChann:
        prompt(
            ctx_.tx("保存信道参数所需要的文件名无效 ", "Store the file name of channel parameter need is nullity. "));
        break;
      case Mode::OpenMenu:
        prompt(ctx_.tx("打开系统参数文件名无效 ", "Open the file name of system parameter is nullity "));
        break;
      case Mode::SaveMenu:
        prompt(ctx_.tx("保存系统参数所需要的文件名无效 ", "Store the file name of system parameter need is nullity. "));
        break;
    }
    return;
  }
  if (check == lk::NameCheck::BadSuffix) {
    switch (mode_) {
      case Mode::OpenChann:
        prompt(ctx_.tx("无效的信道参数文件后缀名！", "Nullity file suffix name of channel parameter."));
        break;
      case Mode::OpenMenu:
        prompt(ctx_.tx("无效的系统参数文件后缀名！", "Nullity file suffix name of system parameter."));
        break;
      case Mode::SaveChann:
      case Mode::SaveMenu:
        prompt(
            ctx_.tx("建议不要修改系统默认的文件后缀名！", "Advice don't modify file suffix name of system default ！"));
        break;
    }
    return;
  }

  const QString bare = QString::fromStdString(name);
  if (menuFile()) {
    // These dialogs read and write nothing.
    ctx_.core.Last_File = name;
    closeWindow();
    return;
  }
  const QString path = dir_ + QLatin1Char('/') + bare;
  ctx_.core.Last_File = path.toStdString();
  const bool ok = mode_ == Mode::OpenChann ? loadFile(path) : saveFile(path);
  if (ok) closeWindow();
}

bool ChannFileDialog::loadFile(const QString& path) {
  const QString failed = ctx_.tx("信道参数文件读取失败 ！", "Failed to load the channel parameter file.");
  // Only a regular file (a link to one included) is opened: a pipe would
  // block in the open and a device has no end. Reading one byte past the
  // cap tells a file that grew after the size check from one that fits.
  const QFileInfo info(path);
  QFile file(path);
  if (!info.isFile() || info.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
    prompt(failed);
    return false;
  }
  const QByteArray content = file.read(kMaxFileBytes + 1);
  file.close();
  std::optional<lk::RadioImage> image;
  if (content.size() <= kMaxFileBytes) {
    image = lk::parseChannFile(std::string_view(content.constData(), static_cast<size_t>(content.size())));
  }
  if (!image) {
    prompt(failed);
    return false;
  }
  ctx_.core.Radio_Data = *image;
  ctx_.core.imageReplaced();
  prompt(ctx_.tx("信道参数从文件调入成功 ！", "Succeed fold the channel parameter from file."));
  lk::Take_Txp_Copies(ctx_.core);
  return true;
}

bool ChannFileDialog::saveFile(const QString& path) {
  const std::string content = lk::writeChannFile(ctx_.core.Radio_Data);
  const platform::SaveResult result =
      platform::saveWholeFile(path, QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
  if (!result.saved) {
    // Which file, and why, in the system's words.
    prompt(ctx_.tx("信道参数保存失败 ！", "Failed to store the channel parameter file.") + QLatin1Char('\n') +
           platform::saveFailureLines(path, result));
    return false;
  }
  prompt(ctx_.tx("信道参数保存完毕 ！", "Complete storing channel parameter."));
  return true;
}

}  // namespace lk5
