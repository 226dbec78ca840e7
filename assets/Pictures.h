#pragma once

#include <QIcon>
#include <QPixmap>

namespace Assets {

// The start window's title picture, 495 x 355. Built from raw pixels in the
// program's resources: on a little-endian machine the pixmap shares them,
// so showing it decodes and copies nothing. Null if the resource is damaged.
QPixmap titlePicture();

// The program's window icon at 16, 32 and 48 pixels, from raw pixels made
// at build time from the desktop icons: no image decoder is loaded for it.
QIcon programIcon();

} // namespace Assets
