#pragma once

#include <QPixmap>

namespace Assets {

// The start window's title picture, 495 x 355. Built from raw pixels in the
// program's resources: on a little-endian machine the pixmap shares them,
// so showing it decodes and copies nothing. Null if the resource is damaged.
QPixmap titlePicture();

} // namespace Assets
