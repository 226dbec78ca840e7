// Draws the start window's title picture. The program stores it as raw
// pixels (title.rgb, read by Pictures.cpp) so start-up decodes nothing;
// an output name ending in .png writes a viewable copy instead.
// Build and run (from this directory):
//   g++ -std=c++17 -fPIC drawtitle.cpp $(pkg-config --cflags --libs Qt6Gui) -o drawtitle && QT_QPA_PLATFORM=offscreen ./drawtitle title.rgb

#include "RawPixels.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr int kWidth = 495;
constexpr int kHeight = 355;

constexpr int kRows = 13;
constexpr int kCols = 32;
constexpr double kRowsLeft = 8.0;    // ink of the first digit starts here
constexpr double kRowsRight = 487.0; // ink of the last digit ends here
constexpr int kFirstTop = 9;         // top of the first row's digits
constexpr int kLastBottom = 348;     // bottom of the last row's digits
constexpr int kDigitHeight = 17;

// Rows (0-based) cut back to two digits at each end to make room for the title.
constexpr int kTitleRowA = 3;
constexpr int kTitleRowB = 4;
constexpr int kKeptAtEnds = 2;

// Ink box the title must fill.
constexpr double kTitleLeft = 43.0;
constexpr double kTitleRight = 447.0;
constexpr double kTitleTop = 94.0;
constexpr double kTitleBottom = 118.0;

const QColor kDigitColor(192, 192, 192);
const QColor kTitleColor(0, 0, 0);

// Picks the first installed family so the picture does not silently fall
// back to a sans face on a machine missing one of them.
QFont pickFont(const QStringList &families, const QString &style, int weight)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &wanted : families) {
        // fontconfig lists families with a foundry suffix, e.g. "URW Bookman [urw]".
        QString family;
        for (const QString &name : installed) {
            if (name == wanted || name.startsWith(wanted + " [")) {
                family = name;
                break;
            }
        }
        if (family.isEmpty())
            continue;
        QFont font(family);
        if (QFontDatabase::styles(family).contains(style))
            font.setStyleName(style);
        else
            font.setWeight(QFont::Weight(weight));
        font.setPixelSize(100);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(true);
        return font;
    }
    std::fprintf(stderr, "warning: no serif face found, using default\n");
    QFont font;
    font.setPixelSize(100);
    return font;
}

QPainterPath textPath(const QFont &font, const QString &text)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// The title in the program's stored form; RGB32 keeps every pixel opaque.
bool saveRaw(const QImage &picture, const QString &path)
{
    return saveRawPixels(picture.convertToFormat(QImage::Format_RGB32), path);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s title.rgb|output.png\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);

    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    // --- Digit rows -------------------------------------------------------
    const QFont digitFont = pickFont({"URW Bookman", "Liberation Serif", "Nimbus Roman"},
                                     "Light", QFont::Light);
    std::fprintf(stderr, "digits: %s / %s\n", qPrintable(QFontInfo(digitFont).family()),
                 qPrintable(QFontInfo(digitFont).styleName()));

    // One common scale for every digit, taken from the tallest ink of all ten,
    // so the rows keep an even height and a shared baseline.
    QPainterPath digitPaths[10];
    QRectF allDigits;
    for (int d = 0; d < 10; ++d) {
        digitPaths[d] = textPath(digitFont, QString::number(d));
        allDigits = allDigits.united(digitPaths[d].boundingRect());
    }
    const double digitScale = kDigitHeight / allDigits.height();
    // Centres are spaced so the widest digit just touches both ends of the span.
    double widest = 0;
    for (const QPainterPath &path : digitPaths)
        widest = std::max(widest, path.boundingRect().width() * digitScale);
    const double step = (kRowsRight - kRowsLeft - widest) / (kCols - 1);
    const double pitch = double(kLastBottom - kDigitHeight - kFirstTop) / (kRows - 1);

    std::mt19937 rng(19790311u); // fixed seed: the picture must be reproducible
    std::uniform_int_distribution<int> digitDist(0, 9);

    painter.setBrush(kDigitColor);
    for (int row = 0; row < kRows; ++row) {
        const int top = int(std::lround(kFirstTop + row * pitch));
        // Whole-pixel baseline keeps the flat tops and bottoms of digits crisp.
        const double baseline = top - allDigits.top() * digitScale;
        const bool titleRow = (row == kTitleRowA || row == kTitleRowB);
        for (int col = 0; col < kCols; ++col) {
            const int d = digitDist(rng); // drawn even when skipped, so rows stay independent
            if (titleRow && col >= kKeptAtEnds && col < kCols - kKeptAtEnds)
                continue;
            const QRectF ink = digitPaths[d].boundingRect();
            const double centre = kRowsLeft + widest / 2 + col * step;
            QTransform t;
            t.translate(centre - (ink.center().x() * digitScale), baseline);
            t.scale(digitScale, digitScale);
            painter.drawPath(t.map(digitPaths[d]));
        }
        std::printf("row %2d: %d..%d\n", row + 1, top, top + kDigitHeight);
    }

    // --- Title ------------------------------------------------------------
    const QFont titleFont = pickFont({"URW Bookman", "Liberation Serif", "Nimbus Roman"},
                                     "Demi", QFont::DemiBold);
    std::fprintf(stderr, "title: %s / %s\n", qPrintable(QFontInfo(titleFont).family()),
                 qPrintable(QFontInfo(titleFont).styleName()));

    // Height sets the size; the remaining width goes into letter spacing rather
    // than stretching, so the glyphs keep their true proportions.
    const QString titleText = QStringLiteral("Системы счисления");
    const int gaps = titleText.size() - 1;
    QFont spaced = titleFont;
    const QRectF plain = textPath(spaced, titleText).boundingRect();
    const double k = (kTitleBottom - kTitleTop) / plain.height();
    const double spacing = ((kTitleRight - kTitleLeft) / k - plain.width()) / gaps;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QPainterPath title = textPath(spaced, titleText);
    const QRectF tb = title.boundingRect();
    // Fit the real glyph ink, not the font's line box, to the target rectangle;
    // after the spacing step sx and sy differ only by rounding.
    const double sx = (kTitleRight - kTitleLeft) / tb.width();
    const double sy = (kTitleBottom - kTitleTop) / tb.height();
    std::fprintf(stderr, "title spacing %.2f px, stretch x/y = %.4f\n", spacing * k, sx / sy);
    QTransform t;
    t.translate(kTitleLeft, kTitleTop);
    t.scale(sx, sy);
    t.translate(-tb.left(), -tb.top());
    painter.setBrush(kTitleColor);
    painter.drawPath(t.map(title));

    painter.end();

    const QString output = QString::fromLocal8Bit(argv[1]);
    const bool saved = output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
        ? image.save(output, "PNG")
        : saveRaw(image, output);
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
