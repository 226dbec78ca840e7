// Times a lesson display in the real lesson window against its floor: the
// same text, already decoded, set on a plain QPlainTextEdit made like the
// lesson memo. Both include the repaint that follows.
//
//   numsys-bench-lesson [--runs N] [--lessons DIR] [--shapes CHARS] [SIZE_MIB...]
//
// Then the memo alone with texts of one size (400,000 characters unless
// --shapes says otherwise; 0 leaves it out) in the shapes that strain line
// breaking: each display and the display after it, against setPlainText of
// prose of that size and against Qt's own quickest layout of the same text.
//
// DIR holds the built lesson files the windows need to be created; the large
// texts are generated into a temporary folder that becomes the working
// directory, as the program reads lessons by bare name.

#include "PaintCounter.h"
#include "content/FileLoad.h"
#include "toolkit/Locale.h"
#include "toolkit/Handler.h"
#include "toolkit/Memo.h"
#include "ui/Forms.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "numsys-bench-lesson: %s\n", qPrintable(message));
    std::exit(1);
}

// Runs the event loop until the widget has painted once more and nothing is
// left pending.
void settle(const PaintCounter &paints, int before)
{
    QElapsedTimer timer;
    timer.start();
    while (paints.count == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 30000)
            fail(QStringLiteral("no repaint within 30 s"));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Russian-like prose in lines of at most 80 characters, with paragraph
// breaks, numbers and the punctuation lesson texts use; at most `bytes` long
// once written in Windows-1251 with CR LF line breaks. Lines end in '\n'.
QString russianLikeText(qsizetype bytes, quint32 seed)
{
    static const QString consonants = QStringLiteral("бвгджзклмнпрстфхцчшщ");
    static const QString vowels = QStringLiteral("аеиоуыэюяё");
    QRandomGenerator random(seed);
    const auto pick = [&](const QString &from) { return from.at(random.bounded(int(from.size()))); };
    const auto word = [&] {
        QString w;
        if (random.bounded(12) == 0) {
            // "1011", "255", "7F": numbers in some base
            const int digits = 1 + random.bounded(6);
            for (int i = 0; i < digits; ++i)
                w += QLatin1Char("0123456789ABCDEF"[random.bounded(random.bounded(2) ? 2 : 16)]);
            return w;
        }
        const int syllables = 1 + random.bounded(4);
        for (int i = 0; i < syllables; ++i) {
            w += pick(consonants);
            w += pick(vowels);
            if (random.bounded(3) == 0)
                w += pick(consonants);
        }
        return w;
    };

    QString text;
    text.reserve(bytes);
    qsizetype written = 0; // Windows-1251 bytes so far
    QString line;
    bool sentenceStart = true;
    int linesInParagraph = 0;
    for (;;) {
        QString w = word();
        if (sentenceStart)
            w[0] = w[0].toUpper();
        sentenceStart = false;
        const int mark = random.bounded(100);
        if (mark < 8) {
            w += QLatin1Char('.');
            sentenceStart = true;
        } else if (mark < 16) {
            w += QLatin1Char(',');
        } else if (mark < 18) {
            w = QStringLiteral("«") + w + QStringLiteral("»");
        } else if (mark < 20) {
            w += QStringLiteral(" —");
        }
        if (!line.isEmpty() && line.size() + 1 + w.size() > 80) {
            if (written + line.size() + 2 > bytes)
                break;
            text += line;
            text += QLatin1Char('\n');
            written += line.size() + 2;
            line.clear();
            if (++linesInParagraph >= 8 + random.bounded(8) && written + 2 <= bytes) {
                text += QLatin1Char('\n');
                written += 2;
                linesInParagraph = 0;
            }
        }
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += w;
    }
    return text;
}

void writeLesson(const QString &name, const QString &text)
{
    QString windows = text;
    windows.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(windows);
    if (encoder.hasError())
        fail(QStringLiteral("generated text is not Windows-1251"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + name);
}

void waitExposed(QWidget *window)
{
    QElapsedTimer timer;
    timer.start();
    while (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 10000)
            fail(QStringLiteral("window never exposed"));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Texts of one size in the shapes that strain line breaking. Each is what a
// memo may be given; the floor for all of them is the ordinary text.
struct Shape
{
    const char *name;
    QString text;
};

std::vector<Shape> shapes(qsizetype size)
{
    const QString ordinary = russianLikeText(size, 99);
    const auto repeat = [size](const QString &unit) {
        QString text;
        text.reserve(size);
        while (text.size() + unit.size() <= size)
            text += unit;
        return text;
    };
    std::vector<Shape> result;
    result.push_back({"ordinary prose", ordinary});
    result.push_back({"one block of letters", QString(size, u'\u0430')});
    result.push_back({"lines of 3,000 letters", repeat(QString(2999, u'\u044b') + QLatin1Char('\n'))});
    result.push_back({"no-break space pairs", repeat(QStringLiteral("\u0430\u00a0")) + QStringLiteral("\nend")});
    result.push_back({"combining marks", repeat(QStringLiteral("\u0430\u0301"))});
    result.push_back({"CJK without spaces", QString(size, QChar(0x6F22))});
    // Lines of prose each holding a long run: laid out twice.
    const QString words = ordinary.left(400).replace(QLatin1Char('\n'), QLatin1Char(' '));
    result.push_back({"prose lines with a run", repeat(words + QString(3000, u'\u0436') + QLatin1Char(' ')
                                                       + words + QLatin1Char('\n'))});
    // One long run among ordinary lines.
    QString mixed = ordinary.left(size - 3001);
    mixed += QString(3000, u'\u0436') + QLatin1Char('\n');
    result.push_back({"prose with one 3,000 run", mixed});
    return result;
}

struct Row
{
    int mib = 0;
    qint64 bytes = 0;
    double ours = 0;
    double floor = 0;
    // where ours spends it, timed separately
    double read = 0;
    double normalise = 0;
    double decode = 0;
    double clear = 0;
    double replace = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    int runs = 7;
    QString lessons = QStringLiteral(NUMSYS_LESSON_DIR);
    std::vector<int> sizes;
    qsizetype shapeSize = 400000;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--shapes") && i + 1 < args.size())
            shapeSize = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--lessons") && i + 1 < args.size())
            lessons = args[++i];
        else if (args[i].toInt() > 0)
            sizes.push_back(args[i].toInt());
        else
            fail(QStringLiteral("usage: numsys-bench-lesson [--runs N] [--lessons DIR] [--shapes CHARS] [SIZE_MIB...]"));
    }
    if (sizes.empty())
        sizes = {1, 4, 16};

    // As main() does, so the memo's font resolves to the same face.
    Toolkit::installFontSubstitutions();
    // A modal error dialog would stall the measurement.
    Toolkit::setErrorReporter([](const QString &message) { fail(message); });

    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("no temporary folder"));
    for (const QString &name : QDir(lessons).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (!QFile::copy(lessons + QLatin1Char('/') + name, work.filePath(name)))
            fail(QStringLiteral("cannot copy lesson ") + name);
    }
    if (!QFile::exists(work.filePath(QStringLiteral("a.txt"))))
        fail(QStringLiteral("no lesson files in ") + lessons + QStringLiteral(" (build the lessons target)"));
    QDir::setCurrent(work.path());

    createForms();
    Toolkit::Memo *memo = Form3->Memo1;
    Form3->show();
    waitExposed(Form3);

    // The floor: a plain window with a plain editor of the memo's size, font
    // and wrapping, nothing else.
    QWidget floorWindow;
    floorWindow.resize(Form3->size());
    auto *editor = new QPlainTextEdit(&floorWindow);
    editor->setGeometry(memo->geometry());
    editor->setFont(memo->font());
    editor->setLineWrapMode(memo->lineWrapMode());
    editor->setWordWrapMode(memo->wordWrapMode());
    editor->setVerticalScrollBarPolicy(memo->verticalScrollBarPolicy());
    editor->setHorizontalScrollBarPolicy(memo->horizontalScrollBarPolicy());
    editor->setReadOnly(memo->isReadOnly());
    floorWindow.show();
    waitExposed(&floorWindow);
    if (editor->viewport()->size() != memo->viewport()->size() || editor->font() != memo->font())
        fail(QStringLiteral("the floor editor differs from the memo"));

    PaintCounter oursPaints(memo->viewport());
    PaintCounter floorPaints(editor->viewport());

    std::vector<Row> rows;
    for (const int mib : sizes) {
        const QString name = QStringLiteral("bench%1.txt").arg(mib);
        const QString text = russianLikeText(qsizetype(mib) * 1024 * 1024, quint32(mib));
        writeLesson(name, text);
        const QByteArray fileName = name.toLatin1();

        const auto ours = [&] {
            return timeMs([&] {
                const int before = oursPaints.count;
                Form3->lessonDisplay(fileName.constData());
                settle(oursPaints, before);
            });
        };
        const auto floor = [&] {
            return timeMs([&] {
                const int before = floorPaints.count;
                editor->setPlainText(text);
                settle(floorPaints, before);
            });
        };

        // One of each first: both editors then hold a text of this size,
        // which every measured run replaces.
        ours();
        floor();
        if (memo->toPlainText() != text || editor->toPlainText() != text)
            fail(QStringLiteral("the lesson window does not show the generated text"));

        std::vector<double> oursMs, floorMs;
        for (int i = 0; i < runs; ++i) {
            if (i % 2 == 0) {
                oursMs.push_back(ours());
                floorMs.push_back(floor());
            } else {
                floorMs.push_back(floor());
                oursMs.push_back(ours());
            }
        }

        // The steps of a display one by one, for the analysis.
        std::vector<double> read, normalise, decode, clear, replace;
        for (int i = 0; i < runs; ++i) {
            QByteArray bytes, normalised;
            QString decoded;
            read.push_back(timeMs([&] { bytes = FileLoad::readFile(name); }));
            normalise.push_back(timeMs([&] { normalised = FileLoad::normaliseLineBreaks(bytes); }));
            decode.push_back(timeMs([&] { decoded = FileLoad::decodeText(normalised); }));
            clear.push_back(timeMs([&] { memo->clearText(); }));
            replace.push_back(timeMs([&] {
                const int before = oursPaints.count;
                memo->replaceText(decoded);
                settle(oursPaints, before);
            }));
        }

        Row row;
        row.mib = mib;
        row.bytes = QFileInfo(name).size();
        row.ours = median(oursMs);
        row.floor = median(floorMs);
        row.read = median(read);
        row.normalise = median(normalise);
        row.decode = median(decode);
        row.clear = median(clear);
        row.replace = median(replace);
        rows.push_back(row);
        QFile::remove(name);
    }

    std::printf("lesson display, medians of %d runs each (ms):\n", runs);
    std::printf("  %-7s %9s %9s %9s %7s\n", "size", "bytes", "ours", "floor", "ratio");
    double worst = 0;
    for (const Row &row : rows) {
        const double ratio = row.ours / row.floor;
        worst = std::max(worst, ratio);
        std::printf("  %3d MiB %9lld %9.1f %9.1f %7.2f\n", row.mib, static_cast<long long>(row.bytes),
                    row.ours, row.floor, ratio);
    }
    std::printf("  steps of ours:   read  normalise  decode  clear  set+paint\n");
    for (const Row &row : rows)
        std::printf("  %3d MiB      %7.1f  %9.1f  %6.1f  %5.1f  %9.1f\n", row.mib, row.read,
                    row.normalise, row.decode, row.clear, row.replace);
    if (rows.size() > 1) {
        const Row &first = rows.front(), &last = rows.back();
        const double oursGrowth = last.ours / first.ours, floorGrowth = last.floor / first.floor;
        std::printf("growth %d -> %d MiB: ours x%.1f, floor x%.1f (goal: ours no faster; %s)\n",
                    first.mib, last.mib, oursGrowth, floorGrowth,
                    oursGrowth <= floorGrowth * 1.05 ? "met" : "missed");
    }
    std::printf("ratio lesson load %.2f (worst size; goal <= 1.3)\n", worst);

    // The memo alone with texts of every shape: a display of the shape while
    // the memo holds prose, then the next display (prose again) while it
    // holds the shape; each against setPlainText of prose of that size.
    if (shapeSize > 0) {
        const std::vector<Shape> all = shapes(shapeSize);
        const QString &prose = all.front().text;
        const auto display = [&](const QString &text) {
            return timeMs([&] {
                const int before = oursPaints.count;
                memo->clearText();
                memo->replaceText(text);
                settle(oursPaints, before);
            });
        };
        const auto floor = [&] {
            return timeMs([&] {
                const int before = floorPaints.count;
                editor->setPlainText(prose);
                settle(floorPaints, before);
            });
        };
        // What Qt itself needs for the same shape: a plain editor that wraps
        // anywhere, the quickest it lays out any text.
        QWidget shapeWindow;
        shapeWindow.resize(Form3->size());
        auto *shapeEditor = new QPlainTextEdit(&shapeWindow);
        shapeEditor->setGeometry(memo->geometry());
        shapeEditor->setFont(memo->font());
        shapeEditor->setWordWrapMode(QTextOption::WrapAnywhere);
        shapeEditor->setVerticalScrollBarPolicy(memo->verticalScrollBarPolicy());
        shapeEditor->setHorizontalScrollBarPolicy(memo->horizontalScrollBarPolicy());
        shapeEditor->setReadOnly(true);
        shapeWindow.show();
        waitExposed(&shapeWindow);
        PaintCounter shapePaints(shapeEditor->viewport());
        const auto sameShape = [&](const QString &text) {
            shapeEditor->clear();
            return timeMs([&] {
                const int before = shapePaints.count;
                shapeEditor->setPlainText(text);
                settle(shapePaints, before);
            });
        };

        std::printf("memo display by shape, %lld characters, medians of %d runs (ms):\n",
                    static_cast<long long>(shapeSize), runs);
        std::printf("  %-26s %8s %8s %8s %8s %7s %7s %7s\n", "shape", "display", "next", "floor",
                    "Qt same", "ratio", "next", "/Qt");
        double worstShape = 0, worstNext = 0, worstQt = 0;
        for (const Shape &shape : all) {
            std::vector<double> shown, next, floorMs, qtMs;
            for (int i = 0; i < runs; ++i) {
                display(prose);
                shown.push_back(display(shape.text));
                next.push_back(display(prose));
                floorMs.push_back(floor());
                qtMs.push_back(sameShape(shape.text));
            }
            if (memo->toPlainText() != prose)
                fail(QStringLiteral("the memo does not show the text it was given"));
            const double f = median(floorMs), a = median(shown), b = median(next), q = median(qtMs);
            worstShape = std::max(worstShape, a / f);
            worstNext = std::max(worstNext, b / f);
            worstQt = std::max(worstQt, a / q);
            std::printf("  %-26s %8.1f %8.1f %8.1f %8.1f %7.2f %7.2f %7.2f\n", shape.name, a, b, f, q,
                        a / f, b / f, a / q);
        }
        std::printf("ratio memo shapes %.2f (worst shape against prose; goal <= 1.3)\n", worstShape);
        std::printf("ratio memo next display %.2f (worst shape; goal <= 1.3)\n", worstNext);
        std::printf("ratio memo against Qt %.2f (worst shape against the same text in Qt)\n", worstQt);
    }

    destroyForms();
    return 0;
}
