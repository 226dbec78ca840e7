// A kind's series of tasks drawn in parallel batches against the rule it
// keeps, drawn here one task at a time: each task is the first of its own
// stream's draws not given before, within the bound, else its first draw.
#include "practice/engine/InputError.h"
#include "practice/trainer/Random.h"
#include "practice/trainer/TaskSeries.h"

#include <QSet>
#include <QTest>

using namespace practice;

namespace {

QList<Task> oneAtATime(const QString &kind, const QString &level, quint64 seed, int count)
{
    const Generator draw = taskGenerator(kind, level);
    QList<Task> tasks;
    QSet<QString> given;
    for (int number = 1; number <= count; ++number) {
        Random random = Random::forTask(kind, level, seed, number);
        std::optional<Draft> chosen, first;
        for (int fresh = 0; fresh < TaskSeries::freshDraws && !chosen; ++fresh) {
            std::optional<Draft> draft;
            while (!draft)
                draft = draw(random, level);
            if (!first)
                first = draft;
            if (!given.contains(draft->text))
                chosen = draft;
        }
        const Draft &task = chosen ? *chosen : *first;
        given.insert(task.text);
        tasks << Task{kind, level, seed, number, task.text, task.answer, task.solve, task.answerBase};
    }
    return tasks;
}

void compareTasks(const QList<Task> &got, const QList<Task> &expected)
{
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).number, expected.at(i).number);
        QCOMPARE(got.at(i).text, expected.at(i).text);
        QCOMPARE(got.at(i).answer, expected.at(i).answer);
        QCOMPARE(got.at(i).solve, expected.at(i).solve);
        QCOMPARE(got.at(i).answerBase, expected.at(i).answerBase);
    }
}

} // namespace

class TaskSeriesTest : public QObject
{
    Q_OBJECT

private slots:
    void asDrawnOneAtATime_data();
    void asDrawnOneAtATime();
    void badKindLevelOrCount();
};

void TaskSeriesTest::asDrawnOneAtATime_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("level");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QList<int>>("takes");
    // codes:basic has 382 different tasks: two tasks of one batch often find
    // the same new one before they are used up, and past them every task
    // spends the whole bound. Takes that cut batches in odd places.
    QTest::newRow("codes used up") << "codes" << "basic" << quint64(5) << QList<int>{1, 63, 200, 150};
    QTest::newRow("codes, another seed") << "codes" << "basic" << quint64(20260101) << QList<int>{450};
    QTest::newRow("many tasks, few repeats") << "convert-int" << "basic" << quint64(7) << QList<int>{100, 37, 0, 300};
    QTest::newRow("fractions") << "convert-fraction" << "advanced" << quint64(3) << QList<int>{65, 65};
}

void TaskSeriesTest::asDrawnOneAtATime()
{
    QFETCH(QString, kind);
    QFETCH(QString, level);
    QFETCH(quint64, seed);
    QFETCH(QList<int>, takes);
    TaskSeries series(kind, level, seed);
    QList<Task> got;
    for (const int count : takes)
        got += series.take(count);
    int total = 0;
    for (const int count : takes)
        total += count;
    QCOMPARE(series.taken(), total);
    compareTasks(got, oneAtATime(kind, level, seed, total));
    compareTasks(generateTasks(kind, level, seed, total), got);
}

void TaskSeriesTest::badKindLevelOrCount()
{
    QVERIFY_THROWS_EXCEPTION(InputError, TaskSeries(QStringLiteral("no-such-kind"), QStringLiteral("basic"), 1));
    QVERIFY_THROWS_EXCEPTION(InputError, TaskSeries(QStringLiteral("codes"), QStringLiteral("ege"), 1));
    TaskSeries series(QStringLiteral("codes"), QStringLiteral("basic"), 1);
    QVERIFY_THROWS_EXCEPTION(InputError, series.take(-1));
    QCOMPARE(series.taken(), 0);
}

QTEST_GUILESS_MAIN(TaskSeriesTest)
#include "tst_task_series.moc"
