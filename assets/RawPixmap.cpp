#include "assets/RawPixmap.h"

#include <QResource>
#include <QtEndian>

namespace Assets {

namespace {

// Width and height, each 32-bit little-endian, before the pixels.
constexpr qsizetype HeaderSize = 8;

} // namespace

// A picture in the stored form: the header, then rows top to bottom, each
// pixel the bytes blue, green, red, alpha (premultiplied). On a little-endian
// machine that is QImage's ARGB32_Premultiplied, or RGB32 when every alpha
// is 255, the formats pixmaps use, so the pixmap shares the resource's bytes.
QPixmap rawPixmap(const QString &path, QImage::Format format)
{
    const QResource resource(path);
    QByteArray copy;
    const uchar *data = resource.data();
    qsizetype size = qsizetype(resource.size());
    // Stored uncompressed; anything else is read through a copy.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        copy = resource.uncompressedData();
        data = reinterpret_cast<const uchar *>(copy.constData());
        size = copy.size();
    }
    if (!data || size < HeaderSize)
        return {};
    const qint64 width = qFromLittleEndian<quint32>(data);
    const qint64 height = qFromLittleEndian<quint32>(data + 4);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096
        || size - HeaderSize != width * height * 4)
        return {};
    const uchar *pixels = data + HeaderSize;
    QImage image(pixels, int(width), int(height), qsizetype(width) * 4, format);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    image = QImage(pixels, int(width), int(height), qsizetype(width) * 4,
                   QImage::Format_RGBA8888_Premultiplied)
                .rgbSwapped()
                .convertToFormat(format);
#else
    // QImage wants its rows 32-bit aligned; the resource usually is.
    if (!copy.isEmpty() || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        image = image.copy();
#endif
    return QPixmap::fromImage(image);
}

} // namespace Assets
