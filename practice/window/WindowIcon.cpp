#include "practice/window/WindowIcon.h"

#include "assets/RawPixmap.h"

namespace practice {

QList<int> practiceIconSizes()
{
    return {16, 32, 48, 64};
}

QIcon practiceIcon()
{
    QIcon icon;
    for (const int size : practiceIconSizes()) {
        const QPixmap pixmap = Assets::rawPixmap(QStringLiteral(":/practice-icons/%1.rgb").arg(size),
                                                 QImage::Format_ARGB32_Premultiplied);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace practice
