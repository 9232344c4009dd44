#pragma once
// The read window Form_Comm_Read and the write window Form_Comm_Write: one
// progress bar, a status label and three buttons (start, Cancel, Help) over
// the link engine.
#include <QLabel>
#include <QPushButton>

#include "lk-t5/link/link_window.h"

namespace lk5 {

class CommWindow : public LinkWindow {
  Q_OBJECT
 public:
  void load() override;

  QLabel* Label_tr_count;
  QPushButton* Command_Cancel;
  QPushButton* Command_Help;
  // Command_read or Command_Write.
  QPushButton* startButton() const { return start_; }

  void setLabel(const std::string& text) override;

 protected:
  struct Texts {
    const char* captionZh;
    const char* captionEn;
    const char* startZh;
    const char* startEn;
  };
  CommWindow(AppContext& ctx, lk::LinkKind kind, LinkEnvironment env, const QString& startName, Texts texts);

 private:
  QPushButton* start_;
  Texts texts_;
};

class FormCommRead : public CommWindow {
  Q_OBJECT
 public:
  FormCommRead(AppContext& ctx, LinkEnvironment env);
  QPushButton* Command_read;
};

class FormCommWrite : public CommWindow {
  Q_OBJECT
 public:
  FormCommWrite(AppContext& ctx, LinkEnvironment env);
  QPushButton* Command_Write;
};

}  // namespace lk5
