// The results log: RFC 4180 records that survive a killed writer, two writers
// on one file, a full disk and an unwritable folder; the journal's figures.
#include "practice/trainer/Journal.h"
#include "practice/trainer/ResultsLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>

using namespace practice;

namespace {

LogRecord sample(const QString &pupil, int i)
{
    LogRecord r;
    r.time = QDateTime(QDate(2026, 12, 23), QTime(10, 0).addSecs(i), Qt::OffsetFromUTC, 3 * 3600);
    r.pupil = pupil;
    r.kind = i % 2 ? QStringLiteral("codes") : QStringLiteral("ege14-digits");
    r.level = QStringLiteral("basic");
    r.seed = 18446744073709551615ULL - quint64(i);
    r.task = QStringLiteral("Задание %1, \"в кавычках\",\nвторая строка").arg(i);
    r.given = QString::number(i);
    r.right = i % 3 == 0;
    r.seconds = i + 0.5;
    return r;
}

// The child process: appends records until killed or done.
int runWriter(const QString &folder, const QString &pupil, int count)
{
    ResultsLog log(folder);
    for (int i = 0; count < 0 || i < count; ++i)
        if (!log.append(sample(pupil, i)))
            return 1;
    return 0;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int lineCount(const QString &path)
{
    // Records hold quoted line breaks, so count records through the reader instead.
    return int(fileBytes(path).count("\r\n"));
}

} // namespace

class ResultsLogTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void tornLastLineLeftAlone();
    void killedWriterLeavesWholeLines();
    void twoWritersInterleaveWholeLines();
    void unwritableFolder();
    void fullDisk();
    void severalHostsInOneFolder();
    void summarizeCounts();
};

void ResultsLogTest::roundTrip()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path() + QStringLiteral("/log/sub"));
    QVERIFY(log.filePath().endsWith(QStringLiteral(".csv")));
    QVERIFY(log.filePath().startsWith(dir.path() + QStringLiteral("/log/sub/")));
    LogRecord odd = sample(QStringLiteral("Иванов, \"Ваня\"\nмладший"), 1);
    QVERIFY2(log.append(odd), qPrintable(log.errorString()));
    QVERIFY(log.errorString().isEmpty());
    QVERIFY(log.append(sample(QStringLiteral("Петя"), 3)));
    const QByteArray bytes = fileBytes(log.filePath());
    QVERIFY(bytes.startsWith("time,pupil,kind,level,seed,task,answer,right,seconds\r\n"));
    // RFC 4180: quotes doubled inside a quoted field.
    QVERIFY(bytes.contains("\"Иванов, \"\"Ваня\"\"\nмладший\""));
    QVERIFY(bytes.contains("2026-12-23T10:00:01.000+03:00"));
    QVERIFY(bytes.endsWith("\r\n"));
    const QList<LogRecord> read = readLogFolder(dir.path() + QStringLiteral("/log/sub"));
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].pupil, odd.pupil);
    QCOMPARE(read[0].task, odd.task);
    QCOMPARE(read[0].time, odd.time);
    QCOMPARE(read[0].seed, odd.seed);
    QCOMPARE(read[0].given, odd.given);
    QCOMPARE(read[0].right, false);
    QCOMPARE(read[1].right, true);
    QCOMPARE(read[1].seconds, 3.5);
    QCOMPARE(read[1].kind, QStringLiteral("codes"));
    QVERIFY(readLogFolder(dir.path() + QStringLiteral("/none")).isEmpty());
    // The machine's local time is written with its offset and reads back as the same moment.
    LogRecord now = sample(QStringLiteral("Сейчас"), 4);
    now.time = QDateTime::currentDateTime();
    QVERIFY(log.append(now));
    QVERIFY(QRegularExpression(QStringLiteral("\r\n\\d{4}-\\d\\d-\\d\\dT[0-9:.]+(Z|[+-]\\d\\d:\\d\\d),Сейчас,"))
                .match(QString::fromUtf8(fileBytes(log.filePath()))).hasMatch());
    QCOMPARE(readLogFolder(dir.path() + QStringLiteral("/log/sub")).last().time.toMSecsSinceEpoch(), now.time.toMSecsSinceEpoch());
    // A carriage return inside a value would look like a record's end: it becomes a line break.
    QVERIFY(log.append(sample(QStringLiteral("Оля\r\nи\rКатя"), 5)));
    QCOMPARE(readLogFolder(dir.path() + QStringLiteral("/log/sub")).last().pupil, QStringLiteral("Оля\nи\nКатя"));
}

void ResultsLogTest::tornLastLineLeftAlone()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 1)));
    {
        QFile file(log.filePath());
        QVERIFY(file.open(QIODevice::Append));
        file.write("2026-12-23T11:00:00+03:00,Аня,codes,basic,1,\"unfinished");
    }
    QVERIFY(log.append(sample(QStringLiteral("Боря"), 2)));
    // The torn record stays a line of its own that the reader leaves out.
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].pupil, QStringLiteral("Аня"));
    QCOMPARE(read[1].task, sample(QStringLiteral("Аня"), 1).task);
    QCOMPARE(read[2].pupil, QStringLiteral("Боря"));
    QCOMPARE(fileBytes(log.filePath()).count("unfinished\r\n"), 1);
}

void ResultsLogTest::killedWriterLeavesWholeLines()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {"--writer", dir.path(), "Ученик", "-1"});
    QVERIFY(writer.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (lineCount(log.filePath()) < 200 && waited.elapsed() < 60000)
        QThread::msleep(5);
    writer.kill(); // SIGKILL: no chance to finish anything
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    const QList<LogRecord> before = readLogFolder(dir.path());
    QVERIFY(before.size() >= 190);
    for (int i = 0; i < before.size(); ++i) {
        const LogRecord expected = sample(QStringLiteral("Ученик"), i);
        QCOMPARE(before[i].task, expected.task);
        QCOMPARE(before[i].seed, expected.seed);
        QCOMPARE(before[i].seconds, expected.seconds);
    }
    QVERIFY(log.append(sample(QStringLiteral("После"), 0)));
    const QList<LogRecord> after = readLogFolder(dir.path());
    QCOMPARE(after.size(), before.size() + 1);
    QCOMPARE(after.last().pupil, QStringLiteral("После"));
}

void ResultsLogTest::twoWritersInterleaveWholeLines()
{
    QTemporaryDir dir;
    const int count = 300;
    QProcess first, second;
    first.start(QCoreApplication::applicationFilePath(), {"--writer", dir.path(), "Первый", QString::number(count)});
    second.start(QCoreApplication::applicationFilePath(), {"--writer", dir.path(), "Второй", QString::number(count)});
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 2 * count);
    int next[2] = {0, 0};
    for (const LogRecord &r : read) {
        const int who = r.pupil == QStringLiteral("Первый") ? 0 : 1;
        QVERIFY(who == 0 || r.pupil == QStringLiteral("Второй"));
        const LogRecord expected = sample(r.pupil, next[who]++);
        QCOMPARE(r.task, expected.task);
        QCOMPARE(r.given, expected.given);
    }
    QCOMPARE(next[0], count);
    QCOMPARE(next[1], count);
    // One header only, even though both writers may have found the file new.
    QCOMPARE(fileBytes(ResultsLog(dir.path()).filePath()).count("time,pupil"), 1);
}

void ResultsLogTest::unwritableFolder()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder below a plain file cannot exist, even for root.
    ResultsLog log(dir.filePath(QStringLiteral("file/log")));
    QVERIFY(!log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY(log.errorString().contains(dir.filePath(QStringLiteral("file/log"))));
    QVERIFY(!log.append(sample(QStringLiteral("Аня"), 1)));
    QVERIFY(!log.errorString().isEmpty());
    QVERIFY(readLogFolder(dir.filePath(QStringLiteral("file/log"))).isEmpty());
}

void ResultsLogTest::fullDisk()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), log.filePath()));
    QVERIFY(!log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY2(log.errorString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(log.errorString()));
}

void ResultsLogTest::severalHostsInOneFolder()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 1)));
    QVERIFY(QFile::copy(log.filePath(), dir.filePath(QStringLiteral("other-host.csv"))));
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a log\n");
    notes.close();
    QFile broken(dir.filePath(QStringLiteral("broken.csv")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("time,pupil\r\nnot,a,record\r\n");
    broken.close();
    QCOMPARE(readLogFolder(dir.path()).size(), 4);
}

void ResultsLogTest::summarizeCounts()
{
    QList<LogRecord> records;
    for (int i = 0; i < 30; ++i)
        records << sample(i % 3 == 1 ? QStringLiteral("Боря") : QStringLiteral("Аня"), i);
    const QList<JournalRow> rows = summarize(records);
    QCOMPARE(rows.size(), 4);
    int total = 0;
    for (const JournalRow &row : rows) {
        int tried = 0, right = 0;
        for (const LogRecord &r : records) {
            if (r.pupil == row.pupil && r.kind == row.kind) {
                ++tried;
                right += r.right;
            }
        }
        QCOMPARE(row.tried, tried);
        QCOMPARE(row.right, right);
        total += row.tried;
    }
    QCOMPARE(total, 30);
    QVERIFY(summarize({}).isEmpty());
}

int main(int argc, char *argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--writer") == 0) {
        QCoreApplication application(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    }
    QCoreApplication application(argc, argv);
    ResultsLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultslog.moc"
