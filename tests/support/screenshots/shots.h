#pragma once
// Where the picture tool puts its pictures, and how it takes one.
#include <QString>

class QWidget;

namespace shots {

// The folder named on the command line.
void setFolder(const QString& folder);
// Lets the window system catch up, then saves a picture of `w` as
// <folder>/<name>.png; a picture that cannot be written fails the run.
void save(QWidget* w, const QString& name);

}  // namespace shots
