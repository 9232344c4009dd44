#pragma once
// The side view of the radio shown beside the side-key lists, drawn here:
// belt clip on the left, the large ribbed talk key and below it the two
// round side keys, the one in question filled red.
#include <QColor>
#include <QPixmap>

namespace lk5 {

inline constexpr int kSideKeyPictureWidth = 113;
inline constexpr int kSideKeyPictureHeight = 255;

// The picture with side key 2 (`key` 2) or side key 3 (`key` 3) marked, on
// the given background.
QPixmap sideKeyPicture(int key, const QColor& background);

}  // namespace lk5
