// Turns a picture file into the stored form Pictures.cpp reads: width and
// height as 32-bit little-endian numbers, then the rows top to bottom, each
// pixel the bytes blue, green, red, alpha (premultiplied).
//   numsys-rawpixels INPUT OUTPUT
#include "RawPixels.h"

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
    if (!saveRawPixels(source.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                       QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
