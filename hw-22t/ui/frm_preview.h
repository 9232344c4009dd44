#pragma once
// The print preview: an empty window.
#include <QDialog>

namespace hw {

class frmPreview : public QDialog {
  Q_OBJECT
 public:
  explicit frmPreview(QWidget* owner);
};

}  // namespace hw
