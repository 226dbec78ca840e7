#include "assets/Pictures.h"

#include "assets/RawPixmap.h"

namespace Assets {

QPixmap titlePicture()
{
    return rawPixmap(QStringLiteral(":/assets/title.rgb"), QImage::Format_RGB32);
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QPixmap pixmap = rawPixmap(QStringLiteral(":/icons/%1.rgb").arg(size),
                                         QImage::Format_ARGB32_Premultiplied);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace Assets
