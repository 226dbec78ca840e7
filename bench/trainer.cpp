// Times the trainer of «Практикум» in its real window, offscreen, driven by
// objectName as a pupil drives it:
//
//   numsys-bench-trainer [--runs N] [--kind ID]... [--pages]
//
// - the first choice of «Тренажёр» and of «Журнал» (an empty folder): from
//   the tab's choice, which builds the page, until the page has repainted;
//   once a process, so --pages prints that line alone, to be run again;
// - the next task: from a click on «Следующее задание» until the task's text
//   has repainted, for every kind of taskKinds() at every level, N tasks each
//   (the trainer draws its tasks in batches, so the worst case is printed
//   too); the floor is setText of the same text on a plain label of the same
//   size and font, with its repaint;
// - the working shown: a click on «Показать решение» after an answer, until
//   the working view has repainted, for the same tasks;
// - the working at the size limits: the largest input each --solve form
//   accepts (found by halving between an accepted and a refused size, so a
//   changed limit is followed), solved, rendered and set on the trainer's
//   working view as «Показать решение» does; here the window adds nothing
//   but that view, so the engine and the renderer are called directly.
//
// Each figure is a median of N runs and is printed against its goal (16 ms,
// one frame, for the next task; 100 ms for a working).

#include "PaintCounter.h"
#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/trainer/Task.h"
#include "practice/window/PracticeWindow.h"
#include "practice/window/TrainerPage.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double kNextGoalMs = 16;
constexpr double kWorkingGoalMs = 100;

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "numsys-bench-trainer: %s\n", qPrintable(message));
    std::exit(1);
}

// Runs the event loop until the widget has painted once more and nothing is
// left pending; false when no paint came (nothing changed on screen).
bool settle(const PaintCounter &paints, int before)
{
    QElapsedTimer timer;
    timer.start();
    while (paints.count == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 30000)
            return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
}

void idle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double worst(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("the window has no %1").arg(QLatin1String(name)));
    return found;
}

// One --solve form stretched to size n; the bench finds the largest n it takes.
struct Stretch
{
    const char *what;
    std::function<QStringList(int)> arguments;
};

QString repeated(const char *digit, int n)
{
    return QString::fromLatin1(digit).repeated(n);
}

const std::vector<Stretch> &stretches()
{
    static const std::vector<Stretch> table = {
        {"convert 99…9 from 10 to 2", [](int n) { return QStringList{"convert", repeated("9", n), "10", "2"}; }},
        {"convert zz…z from 36 to 2", [](int n) { return QStringList{"convert", repeated("z", n), "36", "2"}; }},
        {"convert 11…1 from 2 to 16 (groups)", [](int n) { return QStringList{"convert", repeated("1", n), "2", "16"}; }},
        {"convert 0,77…7 from 10 to 3", [](int n) { return QStringList{"convert", "0," + repeated("7", n), "10", "3"}; }},
        {"convert 0,(77…7) from 9 to 10", [](int n) { return QStringList{"convert", "0,(" + repeated("7", n) + ")", "9", "10"}; }},
        {"add zz…z + zz…z in 36", [](int n) { return QStringList{"add", repeated("z", n), repeated("z", n), "36"}; }},
        {"sub 100…0 − zz…z in 36", [](int n) { return QStringList{"sub", "1" + repeated("0", n), repeated("z", n), "36"}; }},
        {"mul zz…z × zz…z in 36", [](int n) { return QStringList{"mul", repeated("z", n), repeated("z", n), "36"}; }},
        {"div zz…z : yy…y (half as long) in 36", [](int n) { return QStringList{"div", repeated("z", n), repeated("y", std::max(1, n / 2)), "36"}; }},
        {"code −2^(n−1) in 8/16/32 bits, complement", [](int n) {
             const int bits = n <= 1 ? 8 : n == 2 ? 16 : 32;
             return QStringList{"code", QStringLiteral("-%1").arg(quint64(1) << (bits - 1)), QString::number(n <= 3 ? bits : 64), "complement"};
         }},
        {"digits 2^n−1 in 2, ones", [](int n) { return QStringList{"digits", QStringLiteral("2^%1-1").arg(n), "2", "1"}; }},
        {"digits 4^n+2^n−1 in 8", [](int n) { return QStringList{"digits", QStringLiteral("4^%1+2^%1-1").arg(n), "8"}; }},
    };
    return table;
}

bool accepts(const Stretch &stretch, int n)
{
    try {
        practice::solve(stretch.arguments(n));
        return true;
    } catch (const practice::InputError &) {
        return false;
    }
}

// The largest n the form accepts, 0 if it takes none; capped where no
// limit is met.
int largestAccepted(const Stretch &stretch, int cap, bool &capped)
{
    capped = false;
    if (!accepts(stretch, 1))
        return 0;
    int good = 1, bad = 2;
    while (accepts(stretch, bad)) {
        good = bad;
        if (bad >= cap) {
            capped = true;
            return good;
        }
        bad = std::min(cap, bad * 2);
    }
    while (bad - good > 1) {
        const int middle = good + (bad - good) / 2;
        (accepts(stretch, middle) ? good : bad) = middle;
    }
    return good;
}

} // namespace



int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Each row as soon as it is measured: some take seconds.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-bench"));
    QCoreApplication::setApplicationName(QStringLiteral("numsys-bench-trainer"));
    int runs = 15;
    QStringList only;
    bool pagesOnly = false;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--kind") && i + 1 < args.size())
            only << args[++i];
        else if (args[i] == QLatin1String("--pages"))
            pagesOnly = true;
        else
            fail(QStringLiteral("usage: numsys-bench-trainer [--runs N] [--kind ID]... [--pages]"));
    }

    QTemporaryDir logs;
    if (!logs.isValid())
        fail(QStringLiteral("no temporary folder"));
    practice::PracticeWindow window(logs.path());
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    idle();
    auto *pages = child<QTabWidget>(&window, "pageTabs");
    // Each page is built at the first choice of its tab: the journal's first,
    // then the trainer's, which the rest of the run drives.
    const auto firstChoice = [pages](int index, const char *painted) {
        QElapsedTimer clock;
        clock.start();
        pages->setCurrentIndex(index);
        const double built = clock.nsecsElapsed() / 1e6;
        auto *widget = child<QWidget>(pages->currentWidget(), painted);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            widget = area->viewport();
        PaintCounter paints(widget);
        if (!settle(paints, 0))
            fail(QStringLiteral("the page %1 did not paint").arg(index));
        return std::pair{built, clock.nsecsElapsed() / 1e6};
    };
    const auto [journalBuilt, journalShown] = firstChoice(2, "journalTable");
    pages->setCurrentIndex(0);
    idle();
    const auto [trainerBuilt, trainerShown] = firstChoice(1, "taskText");
    std::printf("first choice of a page until it has repainted: «Тренажёр» %.1f ms (built in %.1f), "
                "«Журнал» %.1f ms (built in %.1f)\n",
                trainerShown, trainerBuilt, journalShown, journalBuilt);
    if (pagesOnly)
        return 0;
    auto *trainer = window.trainerPage();
    // A name given, so the first marked answer asks for none.
    trainer->setPupil(QStringLiteral("Измерение"));
    auto *kindCombo = child<QComboBox>(trainer, "trainerKindCombo");
    auto *levelCombo = child<QComboBox>(trainer, "trainerLevelCombo");
    auto *seedEdit = child<QLineEdit>(trainer, "trainerSeedEdit");
    auto *startButton = child<QPushButton>(trainer, "trainerStartButton");
    auto *nextButton = child<QPushButton>(trainer, "nextTaskButton");
    auto *checkButton = child<QPushButton>(trainer, "checkButton");
    auto *solutionButton = child<QPushButton>(trainer, "showSolutionButton");
    auto *answerEdit = child<QLineEdit>(trainer, "answerEdit");
    auto *taskText = child<QLabel>(trainer, "taskText");
    auto *working = child<QTextBrowser>(trainer, "trainerWorkingView");
    idle();
    PaintCounter textPaints(taskText);
    PaintCounter workingPaints(working->viewport());

    // The floor: a plain label of the task text's size and font in a window of its own.
    QWidget floorWindow;
    floorWindow.resize(window.size());
    auto *floorLabel = new QLabel(&floorWindow);
    floorLabel->setTextFormat(Qt::PlainText);
    floorLabel->setWordWrap(taskText->wordWrap());
    floorLabel->setFont(taskText->font());
    floorLabel->setGeometry(taskText->geometry());
    floorWindow.show();
    idle();
    PaintCounter floorPaints(floorLabel);

    std::printf("the next task and its working in the real window (offscreen), %d tasks each:\n", runs);
    std::printf("  %-28s %-10s %9s %9s %9s %7s %7s %9s %9s %7s\n", "kind", "level", "next", "worst", "floor",
                "/floor", "/16ms", "working", "worst", "/100ms");
    double allNextWorst = 0, allWorkingWorst = 0;
    std::vector<double> nextRatios;
    for (const practice::TaskKind &kind : practice::taskKinds()) {
        if (!only.isEmpty() && !only.contains(kind.id))
            continue;
        const int kindIndex = kindCombo->findData(kind.id);
        if (kindIndex < 0)
            fail(QStringLiteral("the trainer does not offer the kind %1").arg(kind.id));
        kindCombo->setCurrentIndex(kindIndex);
        idle();
        for (const QString &level : kind.levels) {
            const int levelIndex = levelCombo->findData(level);
            if (levelIndex < 0)
                fail(QStringLiteral("the trainer does not offer the level %1 of %2").arg(level, kind.id));
            levelCombo->setCurrentIndex(levelIndex);
            // The same series on every run of the bench.
            seedEdit->setText(QStringLiteral("20260101"));
            startButton->click();
            idle();
            std::vector<double> next, floor, shown;
            QString failure;
            for (int run = 0; run < runs && failure.isEmpty(); ++run) {
                // An answer marked, then the working shown, as a pupil goes.
                answerEdit->setText(QStringLiteral("1"));
                checkButton->click();
                idle();
                int before = workingPaints.count;
                QElapsedTimer clock;
                clock.start();
                solutionButton->click();
                if (!settle(workingPaints, before))
                    failure = QStringLiteral("no working shown");
                shown.push_back(double(clock.nsecsElapsed()) / 1e6);

                if (!nextButton->isEnabled()) {
                    failure = taskText->text();
                    break;
                }
                before = textPaints.count;
                clock.restart();
                nextButton->click();
                if (!settle(textPaints, before))
                    failure = QStringLiteral("the task text did not repaint");
                next.push_back(double(clock.nsecsElapsed()) / 1e6);

                const QString text = taskText->text();
                floorLabel->clear();
                idle();
                before = floorPaints.count;
                clock.restart();
                floorLabel->setText(text);
                settle(floorPaints, before);
                floor.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            if (!failure.isEmpty()) {
                std::printf("  %-28s %-10s failed: %s\n", qPrintable(kind.id), qPrintable(level),
                            qPrintable(failure.left(80)));
                continue;
            }
            const double nextMedian = median(next), floorMedian = median(floor);
            allNextWorst = std::max(allNextWorst, worst(next));
            allWorkingWorst = std::max(allWorkingWorst, worst(shown));
            nextRatios.push_back(nextMedian / kNextGoalMs);
            std::printf("  %-28s %-10s %6.2f ms %6.2f ms %6.2f ms %7.2f %7.2f %6.2f ms %6.2f ms %7.2f\n",
                        qPrintable(kind.id), qPrintable(level), nextMedian, worst(next), floorMedian,
                        nextMedian / floorMedian, nextMedian / kNextGoalMs, median(shown), worst(shown),
                        median(shown) / kWorkingGoalMs);
        }
    }
    std::printf("ratio next task to the goal of 16 ms, worst median %.2f, worst single %.2f\n",
                nextRatios.empty() ? 0 : *std::max_element(nextRatios.begin(), nextRatios.end()),
                allNextWorst / kNextGoalMs);
    std::printf("ratio working shown to the goal of 100 ms, worst single %.2f\n", allWorkingWorst / kWorkingGoalMs);

    if (!only.isEmpty())
        return 0;
    std::printf("\nthe working at the size limits, solved, rendered and shown in the trainer's view, "
                "medians of %d runs:\n",
                runs);
    std::printf("  %-44s %9s %9s %9s %10s %10s %7s %4s\n", "form", "size", "solve", "render", "shown", "total",
                "/100ms", "runs");
    double worstTotal = 0;
    for (const Stretch &stretch : stretches()) {
        bool capped = false;
        const int n = largestAccepted(stretch, 1 << 22, capped);
        if (n == 0) {
            std::printf("  %-44s refused at every size\n", stretch.what);
            continue;
        }
        const QStringList arguments = stretch.arguments(n);
        std::vector<double> solving, rendering, showing, totals;
        // A working far over its goal is repeated only while the row takes under 10 s.
        QElapsedTimer rowClock;
        rowClock.start();
        for (int run = 0; run < runs && (run == 0 || rowClock.elapsed() < 10000); ++run) {
            working->clear();
            idle();
            QElapsedTimer clock;
            clock.start();
            const practice::Solution solution = practice::solve(arguments);
            const double solved = double(clock.nsecsElapsed()) / 1e6;
            const QString html = practice::renderHtml(solution);
            const double rendered = double(clock.nsecsElapsed()) / 1e6;
            const int before = workingPaints.count;
            working->setHtml(html);
            settle(workingPaints, before);
            const double total = double(clock.nsecsElapsed()) / 1e6;
            solving.push_back(solved);
            rendering.push_back(rendered - solved);
            showing.push_back(total - rendered);
            totals.push_back(total);
        }
        const double total = median(totals);
        worstTotal = std::max(worstTotal, total);
        std::printf("  %-44s %8d%s %6.1f ms %6.1f ms %7.1f ms %7.1f ms %7.2f %4zu\n", stretch.what, n,
                    capped ? "+" : " ", median(solving), median(rendering), median(showing), total,
                    total / kWorkingGoalMs, totals.size());
    }
    std::printf("  (size: digits, or the exponent n, or the row's n; + where no limit was met)\n");
    std::printf("ratio working at the size limits to the goal of 100 ms, worst %.2f\n", worstTotal / kWorkingGoalMs);
    return 0;
}
