// The largest working of each exercise that «Решение» shows. The worker
// thread solves, renders and parses the HTML into a document for the view's
// page (its tables lightened, told whether it needs the vertical scroll bar);
// the GUI thread only hands it to the page's view and lays out what is in
// sight, Qt laying out the rest in steps between events. Printed per working:
// the worker's time, the GUI thread's time to the end of the working's first
// paint, its longest stall after that (the rest of the painting turn
// included), when the last piece of a long working was in, and, for comparison, the GUI thread's time when the view parsed
// the HTML itself (setHtml). Medians of --runs.
//
// --shots DIR instead writes what the view shows of each working (and of two
// ordinary ones), top, middle and bottom, at two widths: shown as the page
// shows it now (after-*.png) and as it was shown before, the document handed
// over at the old page width (before-*.png), for `compare -metric AE`.

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/render/TextRenderer.h"
#include "practice/window/WorkingView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace practice;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// When a widget's paint ends: the paint handed on from inside its own
// event, so that the clock is read after it.
class PaintEnd : public QObject
{
public:
    explicit PaintEnd(QWidget *widget) { widget->installEventFilter(this); }
    qint64 endedAt = -1; // nanoseconds of the clock given, -1 before the paint
    const QElapsedTimer *clock = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || inside || !clock)
            return false;
        inside = true;
        QCoreApplication::sendEvent(watched, event);
        inside = false;
        if (endedAt < 0)
            endedAt = clock->nsecsElapsed();
        return true;
    }

private:
    bool inside = false;
};

// The longest single turn of the event loop while Qt lays out the rest;
// with a view, when its last piece was in (ms of the clock given).
double longestStall(double forMs, const WorkingView *view = nullptr, const QElapsedTimer *clock = nullptr,
                    double *allIn = nullptr)
{
    double longest = 0;
    QElapsedTimer total;
    total.start();
    while (msSince(total) < forMs) {
        // Idle between turns, as a window is, unless a working's pieces wait.
        if (!view || !view->piecesPending())
            QThread::msleep(2);
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents();
        longest = std::max(longest, msSince(turn));
        if (view && allIn && *allIn < 0 && !view->piecesPending())
            *allIn = msSince(*clock);
    }
    return longest;
}

QTextDocument *parsedElsewhere(const QString &html, const WorkingPage &page)
{
    QTextDocument *document = nullptr;
    QThread *parser = QThread::create([&] { document = WorkingView::parseWorking(html, page); });
    parser->start();
    parser->wait();
    delete parser;
    return document;
}

void shoot(WorkingView &view, const QString &path)
{
    view.appendAllPieces();
    view.document()->documentLayout()->documentSize(); // all of it laid out
    QApplication::processEvents();
    QScrollBar *bar = view.verticalScrollBar();
    const QList<std::pair<const char *, int>> at{{"top", 0}, {"middle", bar->maximum() / 2}, {"bottom", bar->maximum()}};
    QScrollBar *across = view.horizontalScrollBar();
    for (const auto &[where, value] : at)
        for (const bool right : {false, true}) {
            bar->setValue(value);
            across->setValue(right ? across->maximum() : 0);
            QApplication::processEvents();
            view.grab().save(path + QLatin1Char('-') + QLatin1String(where) + (right ? "-right" : "")
                             + QStringLiteral(".png"));
        }
}

int writeShots(QList<std::pair<const char *, QStringList>> cases, const QString &folder)
{
    QDir().mkpath(folder);
    cases.append({"ordinary conversion", {"convert", "45", "10", "2"}});
    cases.append({"ordinary addition", {"add", "1011", "111", "2"}});
    int number = 0;
    for (const auto &[name, arguments] : std::as_const(cases)) {
        ++number;
        const Solution solution = solve(arguments);
        const QString html = renderHtml(solution);
        const QString text = renderText(solution);
        for (const int width : {1100, 700}) {
            const QString stem = QStringLiteral("%1/%2-%3").arg(folder).arg(number, 2, 10, QLatin1Char('0')).arg(width);
            {
                WorkingView view;
                view.resize(width, 700);
                view.show();
                QApplication::processEvents();
                view.showDocument(parsedElsewhere(html, view.page()), text);
                shoot(view, stem + QStringLiteral("-after"));
            }
            {
                // The hand-over as it was: the old page width, then the view's.
                WorkingView view;
                view.resize(width, 700);
                view.show();
                QApplication::processEvents();
                QTextDocument *document = parsedElsewhere(html, view.page());
                document->setPageSize(view.document()->pageSize());
                document->setParent(&view);
                view.setDocument(document);
                shoot(view, stem + QStringLiteral("-before"));
            }
        }
        std::printf("%02d %s\n", number, name);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 9;
    QByteArray only; // --only WORDS: the workings whose name holds them
    QString shots;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--shots")
            shots = QString::fromLocal8Bit(argv[i + 1]);
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--only")
            only = argv[i + 1];
    }
    const auto digits = [](int count, char digit) { return QString(count, QLatin1Char(digit)); };
    const QList<std::pair<const char *, QStringList>> cases{
        {"convert 200 decimal digits to base 2", {"convert", digits(200, '9'), "10", "2"}},
        {"convert 128 digits of base 36 to 2", {"convert", digits(128, 'Z'), "36", "2"}},
        {"convert 2000 hex digits to base 8", {"convert", digits(1000, 'F') + "," + digits(1000, 'E'), "16", "8"}},
        {"convert a fraction of 200 digits", {"convert", "Z," + digits(200, 'Y'), "36", "35"}},
        {"add 500 digits", {"add", digits(500, 'Z'), digits(500, 'Z'), "36"}},
        {"sub 500 digits with borrows", {"sub", "1" + digits(499, '0'), "1", "10"}},
        {"mul 90 by 90 digits", {"mul", digits(90, '7'), digits(90, '9'), "10"}},
        {"div 130 digits by one digit", {"div", digits(130, '7'), "3", "10"}},
        {"code in 32 bits", {"code", "-2147483648", "32", "complement"}},
    };
    if (!shots.isEmpty())
        return writeShots(cases, shots);
    WorkingView view;
    view.resize(1100, 700);
    view.show();
    QApplication::processEvents();
    PaintEnd paintEnd(view.viewport());
    std::printf("| working | cells | worker: solve, render, parse | GUI thread: shown | GUI thread: longest stall after "
                "| all of it in | GUI thread with setHtml (before) |\n| --- | --- | --- | --- | --- | --- | --- |\n");
    for (const auto &[name, arguments] : cases) {
        if (!QByteArray(name).contains(only))
            continue;
        std::vector<double> worker, shown, stall, allIn, before;
        qsizetype cells = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const Solution solution = solve(arguments);
            const QString html = renderHtml(solution);
            const QString text = renderText(solution);
            // Parsed in a thread of its own, as the page's worker does: its
            // fonts come from that thread's cache.
            QTextDocument *document = parsedElsewhere(html, view.page());
            worker.push_back(msSince(timer));
            cells = workingCells(solution);

            view.clearWorking();
            QApplication::processEvents();
            // Shown: the working's first paint done. The turn that paints
            // counts as a stall for what it does after the paint.
            timer.restart();
            paintEnd.endedAt = -1;
            paintEnd.clock = &timer;
            view.showDocument(document, text);
            while (paintEnd.endedAt < 0)
                QApplication::processEvents();
            paintEnd.clock = nullptr;
            shown.push_back(double(paintEnd.endedAt) / 1e6);
            const double rest = msSince(timer) - shown.back();
            double in = view.piecesPending() ? -1 : shown.back();
            stall.push_back(std::max(rest, longestStall(1500, &view, &timer, &in)));
            allIn.push_back(in);

            view.clearWorking();
            QApplication::processEvents();
            timer.restart();
            view.setHtml(html);
            QApplication::processEvents();
            before.push_back(msSince(timer));
            longestStall(500);
        }
        std::printf("| %s | %lld | %.1f ms | %.1f ms | %.1f ms | %.1f ms | %.1f ms |\n", name,
                    static_cast<long long>(cells), median(worker), median(shown), median(stall), median(allIn),
                    median(before));
    }
    return 0;
}
