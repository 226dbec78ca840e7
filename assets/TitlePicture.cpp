#include "assets/TitlePicture.h"

#include <QImage>
#include <QResource>
#include <QtEndian>

namespace Assets {

namespace {

// Width and height, each 32-bit little-endian, before the pixels.
constexpr qsizetype HeaderSize = 8;

} // namespace

QPixmap titlePicture()
{
    const QResource resource(QStringLiteral(":/assets/title.rgb"));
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
    QImage image(pixels, int(width), int(height), qsizetype(width) * 4, QImage::Format_RGB32);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    // The bytes are blue, green, red, 255: little-endian RGB32.
    image = QImage(pixels, int(width), int(height), qsizetype(width) * 4, QImage::Format_RGBX8888)
                .rgbSwapped()
                .convertToFormat(QImage::Format_RGB32);
#else
    // QImage wants its rows 32-bit aligned; the resource usually is.
    if (!copy.isEmpty() || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        image = image.copy();
#endif
    return QPixmap::fromImage(image);
}

} // namespace Assets
