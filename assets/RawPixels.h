#pragma once

// The stored form of a picture that the program maps without decoding: width
// and height as 32-bit little-endian numbers, then the rows top to bottom,
// each pixel the bytes blue, green, red, alpha. On a little-endian machine
// that is the layout of QImage::Format_RGB32 and Format_ARGB32_Premultiplied.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

inline bool saveRawPixels(const QImage &pixels, const QString &path)
{
    QByteArray bytes;
    for (const int number : {pixels.width(), pixels.height()}) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((quint32(number) >> shift) & 0xff));
    }
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const char pixel[4] = {char(qBlue(row[x])), char(qGreen(row[x])), char(qRed(row[x])),
                                   char(qAlpha(row[x]))};
            bytes.append(pixel, 4);
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
