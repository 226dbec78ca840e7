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
    void differentTasksAsDrawn_data();
    void differentTasksAsDrawn();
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
    // Used up in the middle of a batch, then many tasks past it.
    QTest::newRow("codes, 382 reached mid-batch") << "codes" << "basic" << quint64(9) << QList<int>{380, 5, 700};
    QTest::newRow("ones used up") << "oge10-ones" << "oge" << quint64(2026) << QList<int>{1100};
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

void TaskSeriesTest::differentTasksAsDrawn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("tasks");
    QTest::newRow("codes, 8 bits") << "codes" << "basic" << 382;
    QTest::newRow("ones in 33 … 1023") << "oge10-ones" << "oge" << 987;
    QTest::newRow("codes, 16 bits") << "codes" << "advanced" << 0;
    QTest::newRow("integers") << "convert-int" << "basic" << 0;
}

// The count a series stops drawing at is the number of different texts the
// generator gives: a count too small would change the tasks.
void TaskSeriesTest::differentTasksAsDrawn()
{
    QFETCH(QString, kind);
    QFETCH(QString, level);
    QFETCH(int, tasks);
    QCOMPARE(differentTasks(kind, level), tasks);
    const Generator draw = taskGenerator(kind, level);
    QSet<QString> texts;
    // Far more draws than texts: with 987 equally likely, each is missed by
    // 40,000 draws with a chance of about e^-40.
    for (int number = 1; number <= 40; ++number) {
        Random random = Random::forTask(kind, level, 77, number);
        for (int i = 0; i < 1000; ++i)
            if (const std::optional<Draft> draft = draw(random, level))
                texts.insert(draft->text);
    }
    if (tasks > 0)
        QCOMPARE(int(texts.size()), tasks);
    else
        QVERIFY2(texts.size() > 5000, qPrintable(QString::number(texts.size())));
}

QTEST_GUILESS_MAIN(TaskSeriesTest)
#include "tst_task_series.moc"
