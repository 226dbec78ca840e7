#include "practice/window/WindowIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace practice {

QList<int> practiceIconSizes()
{
    return {16, 32, 48, 64};
}

QIcon practiceIcon()
{
    QIcon icon;
    for (const int size : practiceIconSizes()) {
        const QResource pixels(QStringLiteral(":/practice-icons/%1.rgba").arg(size));
        // A resource of another size or compressed would be read past its end.
        if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace practice
