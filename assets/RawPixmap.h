#pragma once

// Reads a picture stored in the form RawPixels.h writes, from the program's
// resources, as a pixmap that on a little-endian machine shares the
// resource's bytes: nothing is decoded or copied. Null if the resource is
// missing or damaged.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace Assets {

// format: QImage::Format_RGB32 for a picture that is opaque throughout,
// else QImage::Format_ARGB32_Premultiplied.
QPixmap rawPixmap(const QString &resourcePath, QImage::Format format);

} // namespace Assets
