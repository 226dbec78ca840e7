// Turns a picture file into the stored form Pictures.cpp reads: width and
// height as 32-bit little-endian numbers, then the rows top to bottom, each
// pixel the bytes blue, green, red, alpha (premultiplied).
//   numsys-rawpixels INPUT OUTPUT
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage pixels = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
