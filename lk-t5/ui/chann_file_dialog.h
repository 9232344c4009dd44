#pragma once
// The open and save dialogs for channel files (and the unused pair for
// ".menu" files, which only check the name).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class ChannFileDialog : public platform::ChildWindow {
  Q_OBJECT
 public:
  enum class Mode { OpenChann, SaveChann, OpenMenu, SaveMenu };

  ChannFileDialog(AppContext& ctx, Mode mode);

  void load() override;

  // The directory the lists show.
  QString directory() const { return dir_; }
  void setDirectory(const QString& path);
  void confirm();

  QComboBox* Drive1;
  QListWidget* Dir1;
  QListWidget* File1;
  QLineEdit* Text1;
  QLabel* Label_drive;
  QLabel* Label_Name;
  QPushButton* Command_enter;
  QPushButton* Command_close;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openFolder(const QListWidgetItem* item);
  bool opening() const { return mode_ == Mode::OpenChann || mode_ == Mode::OpenMenu; }
  bool menuFile() const { return mode_ == Mode::OpenMenu || mode_ == Mode::SaveMenu; }
  void refreshLists();
  void prompt(const QString& text);
  bool loadFile(const QString& path);
  bool saveFile(const QString& path);

  AppContext& ctx_;
  Mode mode_;
  QString dir_;
};

}  // namespace lk5
