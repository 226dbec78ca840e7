// Build tool: writes the pixels of a PNG image as premultiplied RGBA bytes,
// row by row, so that the window's icon needs no PNG decoder (nor zlib) at
// start-up: icon-pixels IN.png OUT.rgba
#include <QImage>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon-pixels IN.png OUT.rgba\n");
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "icon-pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "icon-pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const qsizetype row = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), row);
    if (!out.commit()) {
        std::fprintf(stderr, "icon-pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
