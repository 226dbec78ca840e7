// The results log: RFC 4180 records that survive a killed writer, a torn
// record, two writers on one file, a held lock, a write failing half-way, a
// full disk and files that are not its own; cells no spreadsheet takes for a
// formula; the folder reader's bounds; the journal's figures.
#include "practice/trainer/Journal.h"
#include "practice/trainer/LogReader.h"
#include "practice/trainer/ResultsLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A record of about `bytes` bytes, such as a long pasted answer makes.
LogRecord large(const QString &pupil, int i, int bytes)
{
    LogRecord r = sample(pupil, i);
    r.task += QStringLiteral("\n") + QString(bytes, QChar(u'0' + i % 10));
    return r;
}

// The child process: appends records until killed or done.
int runWriter(const QString &folder, const QString &pupil, int count, int bytes)
{
    ResultsLog log(folder);
    // A record the other writer's lock kept back goes out with the next one, or at the end.
    for (int i = 0; count < 0 || i < count; ++i)
        if (!log.append(bytes > 0 ? large(pupil, i, bytes) : sample(pupil, i)) && log.pending() == 0)
            return 1;
    return 0;
}

// The cells of a CSV file as Python's csv module reads them: a reader that
// shares nothing with ours.
QList<QStringList> pythonCells(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qFatal("python3 could not read %s: %s", qPrintable(path), python.readAllStandardError().constData());
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Holds a size limit for this process's writes while in scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails with EFBIG instead
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old {};
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


} // namespace

class ResultsLogTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void laterColumnsRoundTrip();
    void noCellIsAFormula_data();
    void noCellIsAFormula();
    void olderLogsReadAsWritten();
    void tornLastLineLeftAlone();
    void tornAnywhere_data();
    void tornAnywhere();
    void lineFeedLogStillReads();
    void killedWriterLeavesWholeLines();
    void twoWritersInterleaveWholeLines();
    void heldLockNeverWaitedFor();
    void failedWriteIsTakenBack();
    void fullDisk();
    void unwritableFolder();
    void refusesFilesNotItsOwn_data();
    void refusesFilesNotItsOwn();
    void hostFileNames_data();
    void hostFileNames();
    void severalHostsInOneFolder();
    void readerSkipsWhatIsNotALog();
    void readerBoundsRecords();
    void readerReadsWhatWasAdded();
    void readerSideBySide();
    void summarizeCounts();
    void tallyForgetsAFile();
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
    QVERIFY(bytes.startsWith("time,pupil,kind,level,seed,task,answer,right,seconds,"
                             "class,number,attempt,hint,mistake,work\r\n"));
    // RFC 4180: quotes doubled inside a quoted field.
    QVERIFY(bytes.contains("\"Иванов, \"\"Ваня\"\"\nмладший\""));
    QVERIFY(bytes.contains("\"2026-12-23T10:00:01.000+03:00\""));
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
    QVERIFY(QRegularExpression(QStringLiteral("\r\n\"\\d{4}-\\d\\d-\\d\\dT[0-9:.]+(Z|[+-]\\d\\d:\\d\\d)\",\"Сейчас\","))
                .match(QString::fromUtf8(fileBytes(log.filePath()))).hasMatch());
    QCOMPARE(readLogFolder(dir.path() + QStringLiteral("/log/sub")).last().time.toMSecsSinceEpoch(), now.time.toMSecsSinceEpoch());
    // A carriage return inside a value would look like a record's end: it becomes a line break.
    QVERIFY(log.append(sample(QStringLiteral("Оля\r\nи\rКатя"), 5)));
    QCOMPARE(readLogFolder(dir.path() + QStringLiteral("/log/sub")).last().pupil, QStringLiteral("Оля\nи\nКатя"));
}

void ResultsLogTest::laterColumnsRoundTrip()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    LogRecord r = sample(QStringLiteral("Аня"), 2);
    r.pupilClass = QStringLiteral("8Б");
    r.number = 17;
    r.attempt = 3;
    r.hint = true;
    r.mistake = QStringLiteral("base-digit");
    r.work = QStringLiteral("kr-2026-12-24");
    QVERIFY(log.append(r));
    QVERIFY(log.append(sample(QStringLiteral("Боря"), 3)));
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].pupilClass, r.pupilClass);
    QCOMPARE(read[0].number, r.number);
    QCOMPARE(read[0].attempt, r.attempt);
    QCOMPARE(read[0].hint, true);
    QCOMPARE(read[0].mistake, r.mistake);
    QCOMPARE(read[0].work, r.work);
    QCOMPARE(read[1].attempt, 1);
    QCOMPARE(read[1].hint, false);
    // The same cells as another CSV reader sees them.
    const QList<QStringList> cells = pythonCells(log.filePath());
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0], (QStringList{"time", "pupil", "kind", "level", "seed", "task", "answer", "right", "seconds",
                                    "class", "number", "attempt", "hint", "mistake", "work"}));
    QCOMPARE(cells[1].mid(9), (QStringList{"8Б", "17", "3", "1", "base-digit", "kr-2026-12-24"}));
    QCOMPARE(cells[1][5], r.task);
    QCOMPARE(cells[2].mid(9), (QStringList{"", "0", "1", "0", "", ""}));
}

void ResultsLogTest::noCellIsAFormula_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\",\"y\")";
    QTest::newRow("at") << "@SUM(1+1)*cmd|x";
    QTest::newRow("plus") << "+1+1";
    QTest::newRow("hyphen minus") << "-101";
    QTest::newRow("minus sign") << "−101";
    QTest::newRow("tab") << "\t=1";
    QTest::newRow("apostrophe") << "'=1";
    QTest::newRow("two apostrophes") << "''";
    QTest::newRow("plain") << "Иванов 8Б";
    QTest::newRow("formula with a comma and a line") << "=1,2\n=3";
}

void ResultsLogTest::noCellIsAFormula()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    LogRecord r = sample(value, 0);
    r.given = r.task = r.level = r.pupilClass = r.mistake = r.work = value;
    QVERIFY(log.append(r));
    static const QRegularExpression formula(QStringLiteral("^[=+\\-@\\t\\r\\x{2212}]"));
    const QList<QStringList> cells = pythonCells(log.filePath());
    QCOMPARE(cells.size(), 2);
    for (const QString &cell : cells[1])
        QVERIFY2(!formula.match(cell).hasMatch(), qPrintable(cell));
    // Shown as text in a spreadsheet, read back as given.
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].pupil, value);
    QCOMPARE(read[0].task, value);
    QCOMPARE(read[0].given, value);
    QCOMPARE(read[0].level, value);
    QCOMPARE(read[0].pupilClass, value);
    QCOMPARE(read[0].mistake, value);
    QCOMPARE(read[0].work, value);
}

void ResultsLogTest::olderLogsReadAsWritten()
{
    // A log of the older form: nine columns, written raw.
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(QDir().mkpath(dir.path()));
    writeFile(log.filePath(), "time,pupil,kind,level,seed,task,answer,right,seconds\r\n"
                              "2026-12-23T10:00:00.000+03:00,'Аня,codes,basic,5,=1+1,'-3,1,2.5\r\n"
                              "2026-12-23T10:01:00+03:00,Боря,codes,basic,6,\"a,\"\"b\"\"\nc\",-3,0,4.0\r\n");
    QVERIFY(log.append(sample(QStringLiteral("=Вика"), 1)));
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].pupil, QStringLiteral("'Аня"));
    QCOMPARE(read[0].task, QStringLiteral("=1+1"));
    QCOMPARE(read[0].given, QStringLiteral("'-3"));
    QCOMPARE(read[0].time, QDateTime(QDate(2026, 12, 23), QTime(10, 0), Qt::OffsetFromUTC, 3 * 3600));
    QCOMPARE(read[0].seconds, 2.5);
    QCOMPARE(read[0].attempt, 1);
    QCOMPARE(read[0].number, 0);
    QCOMPARE(read[0].hint, false);
    QVERIFY(read[0].pupilClass.isEmpty() && read[0].mistake.isEmpty() && read[0].work.isEmpty());
    QCOMPARE(read[1].task, QStringLiteral("a,\"b\"\nc"));
    QCOMPARE(read[1].given, QStringLiteral("-3"));
    QCOMPARE(read[1].right, false);
    QCOMPARE(read[2].pupil, QStringLiteral("=Вика"));
    // An older version reads only records of nine fields: it skips the new one
    // and keeps its own.
    const QList<QStringList> cells = pythonCells(log.filePath());
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells[1].size(), 9);
    QCOMPARE(cells[2].size(), 9);
    QVERIFY(cells[3].size() > 9);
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

void ResultsLogTest::tornAnywhere_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("skip");
    QTest::addColumn<bool>("kept");
    // The third record is cut `skip` bytes after the first `after` in it.
    QTest::newRow("one byte in") << QByteArray() << 1 << false;
    QTest::newRow("after the first field") << QByteArray(",") << 1 << false;
    QTest::newRow("just inside the task's quotes") << QByteArray("\"") << 1 << false;
    QTest::newRow("after a doubled quote") << QByteArray("\"\"") << 2 << false;
    QTest::newRow("right after a line feed in the task") << QByteArray("\n") << 1 << false;
    QTest::newRow("inside the seconds") << QByteArray("\"2.5\"") << 2 << false;
    QTest::newRow("inside the last field") << QByteArray("\r\n") << -1 << false;
    QTest::newRow("right after the seconds") << QByteArray("\"2.5\"") << 5 << false;
    QTest::newRow("between the quotes of a doubled one") << QByteArray("\"\"") << 1 << false;
    // Every field is whole; only the line end is missing.
    QTest::newRow("before the record's CR") << QByteArray("\r\n") << 0 << true;
    QTest::newRow("between CR and LF") << QByteArray("\r\n") << 1 << true;
}

void ResultsLogTest::tornAnywhere()
{
    QFETCH(QByteArray, after);
    QFETCH(int, skip);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.append(sample(QStringLiteral("Аня"), i)));
    const QByteArray bytes = fileBytes(log.filePath());
    // Where the third record starts: after the second record's CR LF.
    qsizetype start = 0;
    for (int records = 0; records < 3; ++records)
        start = bytes.indexOf("\r\n", start) + 2;
    // Each record holds one quoted line break, so its own CR LF is the first one after its start.
    const qsizetype at = after.isEmpty() ? start : bytes.indexOf(after, start);
    QVERIFY(at >= start);
    QVERIFY(::truncate(QFile::encodeName(log.filePath()).constData(), at + skip) == 0);

    QVERIFY(log.append(sample(QStringLiteral("Боря"), 3)));
    const QList<LogRecord> read = readLogFolder(dir.path());
    QStringList expected{"0", "1"};
    if (kept)
        expected << "2";
    expected << "3";
    QStringList given;
    for (const LogRecord &r : read) {
        given << r.given;
        const LogRecord original = sample(r.given == "3" ? QStringLiteral("Боря") : QStringLiteral("Аня"), r.given.toInt());
        QCOMPARE(r.pupil, original.pupil);
        QCOMPARE(r.task, original.task);
        QCOMPARE(r.seed, original.seed);
    }
    QCOMPARE(given, expected);
}

void ResultsLogTest::lineFeedLogStillReads()
{
    // A teacher opened the log in a spreadsheet and saved it with LF line ends.
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.append(sample(QStringLiteral("Аня"), i)));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\n"
                                 "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
                                 "with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:\n"
                                 "    csv.writer(f, lineterminator='\\n').writerows(rows)\n"),
                  log.filePath()});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    QVERIFY(!fileBytes(log.filePath()).contains('\r'));
    QCOMPARE(readLogFolder(dir.path()).size(), 3);
    QVERIFY(log.append(sample(QStringLiteral("Боря"), 3)));
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(read[i].task, sample(QString(), i).task);
    QCOMPARE(read[3].pupil, QStringLiteral("Боря"));
}

void ResultsLogTest::killedWriterLeavesWholeLines()
{
    // Kills at any moment of records of 300 KB; a record cut inside its
    // write is made deliberately in tornAnywhere, since the flush to disk
    // after each write, not the write, is where a kill mostly lands.
    const int bytes = 300000;
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    const QString path = log.filePath();
    int written = 0;
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--writer", dir.path(), QStringLiteral("Ученик%1").arg(round), "-1", QString::number(bytes)});
        QVERIFY(writer.waitForStarted());
        const qint64 from = QFileInfo(path).size();
        QElapsedTimer waited;
        waited.start();
        while (QFileInfo(path).size() < from + qint64(5 + round) * bytes && waited.elapsed() < 60000)
            QThread::msleep(1);
        writer.kill(); // SIGKILL: no chance to finish anything
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        QVERIFY(log.append(sample(QStringLiteral("После%1").arg(round), round)));
        ++written;
    }

    // Each round's records in order from its first, then the one appended after the kill.
    const QList<LogRecord> read = readLogFolder(dir.path());
    int round = 0, index = 0, survivors = 0;
    for (const LogRecord &r : read) {
        if (r.pupil == QStringLiteral("После%1").arg(round)) {
            QCOMPARE(r.task, sample(QString(), round).task);
            ++round;
            index = 0;
            continue;
        }
        QCOMPARE(r.pupil, QStringLiteral("Ученик%1").arg(round));
        const LogRecord expected = large(r.pupil, index++, bytes);
        QCOMPARE(r.task, expected.task);
        QCOMPARE(r.seed, expected.seed);
        QCOMPARE(r.seconds, expected.seconds);
        ++survivors;
    }
    QCOMPARE(round, written);
    QVERIFY(survivors >= 5 * 4);
}

void ResultsLogTest::twoWritersInterleaveWholeLines()
{
    QTemporaryDir dir;
    const int count = 300;
    QProcess first, second;
    first.start(QCoreApplication::applicationFilePath(), {"--writer", dir.path(), "Первый", QString::number(count), "0"});
    second.start(QCoreApplication::applicationFilePath(), {"--writer", dir.path(), "Второй", QString::number(count), "0"});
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

void ResultsLogTest::heldLockNeverWaitedFor()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 0)));
    const QByteArray before = fileBytes(log.filePath());
    {
        // Another program holds the lock, as `flock file sleep 15` would.
        const int fd = ::open(QFile::encodeName(log.filePath()).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QVERIFY(::flock(fd, LOCK_EX) == 0);
        QVERIFY(!log.append(sample(QStringLiteral("Аня"), 1)));
        QVERIFY2(log.errorString().contains(QStringLiteral("занят")), qPrintable(log.errorString()));
        QCOMPARE(log.pending(), 1);
        QCOMPARE(fileBytes(log.filePath()), before);
        {
            // A log closed while the lock is held writes what it kept once the lock is free.
            ResultsLog other(dir.path());
            QVERIFY(!other.append(sample(QStringLiteral("Вика"), 9)));
            QVERIFY(::flock(fd, LOCK_UN) == 0);
        }
        ::close(fd);
    }
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 2)));
    QCOMPARE(log.pending(), 0);
    const QList<LogRecord> read = readLogFolder(dir.path());
    QStringList order;
    for (const LogRecord &r : read)
        order << r.pupil + r.given;
    QCOMPARE(order, (QStringList{"Аня0", "Вика9", "Аня1", "Аня2"}));
}

void ResultsLogTest::failedWriteIsTakenBack()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 1)));
    const QByteArray before = fileBytes(log.filePath());
    {
        // The write stops 100 bytes into the record, as on a disk that fills up.
        FileSizeLimit limit(rlim_t(before.size() + 100));
        QVERIFY(!log.append(large(QStringLiteral("Аня"), 2, 5000)));
    }
    QVERIFY2(log.errorString().contains(QStringLiteral("файл больше, чем разрешено")), qPrintable(log.errorString()));
    QCOMPARE(fileBytes(log.filePath()), before);
    QVERIFY(log.append(sample(QStringLiteral("Боря"), 3)));
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[2].pupil, QStringLiteral("Боря"));
    QCOMPARE(read[2].task, sample(QString(), 3).task);
}

void ResultsLogTest::fullDisk()
{
    // A real full disk: a tmpfs of 64 KiB, filled until a record does not fit.
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root");
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("tmpfs cannot be mounted here");
    struct Unmount
    {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount{mountPoint};
    ResultsLog log(dir.path());
    int written = 0;
    QByteArray before;
    bool failed = false;
    for (int i = 0; i < 1000 && !failed; ++i) {
        before = fileBytes(log.filePath());
        failed = !log.append(large(QStringLiteral("Аня"), i, 1500));
        written += failed ? 0 : 1;
    }
    QVERIFY(failed);
    QVERIFY(written > 10);
    QVERIFY2(log.errorString().contains(QStringLiteral("нет места на диске")), qPrintable(log.errorString()));
    QCOMPARE(fileBytes(log.filePath()), before);
    const QList<LogRecord> read = readLogFolder(dir.path());
    QCOMPARE(read.size(), written);
    QCOMPARE(read.last().task, large(QString(), written - 1, 1500).task);
}

void ResultsLogTest::refusesFilesNotItsOwn_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("link to a file elsewhere") << "link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("hard link") << "hard";
}

void ResultsLogTest::refusesFilesNotItsOwn()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("log")));
    ResultsLog log(dir.filePath(QStringLiteral("log")));
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    const QByteArray target = QFile::encodeName(log.filePath());
    if (what != QLatin1String("dangling"))
        writeFile(victim, "a teacher's file\n");
    if (what == QLatin1String("link") || what == QLatin1String("dangling"))
        QVERIFY(QFile::link(QStringLiteral("../victim.txt"), log.filePath()));
    else if (what == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), log.filePath()));
    else if (what == QLatin1String("fifo"))
        QVERIFY(::mkfifo(target.constData(), 0644) == 0);
    else
        QVERIFY(::link(QFile::encodeName(victim).constData(), target.constData()) == 0);

    QVERIFY(!log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY(!log.errorString().isEmpty());
    QVERIFY2(log.errorString().contains(QStringLiteral("журнал")), qPrintable(log.errorString()));
    if (what == QLatin1String("dangling"))
        QVERIFY(!QFile::exists(victim));
    else
        QCOMPARE(fileBytes(victim), QByteArray("a teacher's file\n"));
    struct stat info {};
    QVERIFY(::lstat(target.constData(), &info) == 0);
    QVERIFY(!S_ISREG(info.st_mode) || info.st_nlink == 2);
}

void ResultsLogTest::hostFileNames_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain name kept") << "pc-07" << "pc-08" << "pc-07.csv";
    QTest::newRow("Cyrillic kept") << "кабинет-12" << "кабинет-13" << "кабинет-12.csv";
    QTest::newRow("two Cyrillic names") << "ПК-01" << "ЮЯ-01" << "";
    // The name of README's example; its hash from `printf PC-02 | sha1sum`.
    QTest::newRow("names apart by case") << "PC-02" << "pc-02" << "pc-02-662a2e63.csv";
    QTest::newRow("space and underscore") << "pc 02" << "pc_02" << "";
    QTest::newRow("slash and dots") << "../etc" << "__etc" << "";
    QTest::newRow("empty name") << "" << "host" << "";
}

void ResultsLogTest::hostFileNames()
{
    QFETCH(QString, host);
    QFETCH(QString, other);
    QFETCH(QString, expected);
    const QString name = ResultsLog::fileNameFor(host);
    const QString otherName = ResultsLog::fileNameFor(other);
    if (!expected.isEmpty())
        QCOMPARE(name, expected);
    // Never the same file, even on a share that ignores case.
    QVERIFY(name.toLower() != otherName.toLower());
    static const QRegularExpression safe(QStringLiteral("^[\\p{L}\\p{N}_-][\\p{L}\\p{N}._-]*\\.csv$"));
    QVERIFY2(safe.match(name).hasMatch(), qPrintable(name));
    QVERIFY2(safe.match(otherName).hasMatch(), qPrintable(otherName));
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

void ResultsLogTest::readerSkipsWhatIsNotALog()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 0)));
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 1)));
    const QByteArray in = QFile::encodeName(dir.path()) + '/';
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.csv"))));
    QVERIFY(QFile::link(log.filePath(), dir.filePath(QStringLiteral("again.csv"))));
    QVERIFY(::mkfifo((in + "fifo.csv").constData(), 0644) == 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    // 64 GiB that take no disk: beyond any log.
    writeFile(dir.filePath(QStringLiteral("sparse.csv")), "time,pupil\r\n");
    QVERIFY(::truncate((in + "sparse.csv").constData(), qint64(64) << 30) == 0);
    writeFile(dir.filePath(QStringLiteral("table.csv")), "name,mark\r\nАня,5\r\n");
    writeFile(dir.filePath(QStringLiteral("notes.txt")), "not a log\n");

    QList<LogFileNote> skipped;
    const QList<LogRecord> read = readLogFolder(dir.path(), &skipped);
    QCOMPARE(read.size(), 2);
    QMap<QString, QString> reasons;
    for (const LogFileNote &note : skipped)
        reasons.insert(note.name, note.reason);
    const QMap<QString, QString> expected{{"again.csv", "ссылка"},     {"zero.csv", "ссылка"},
                                          {"fifo.csv", "не обычный"},  {"folder.csv", "папка"},
                                          {"sparse.csv", "больше"},    {"table.csv", "заголов"}};
    QCOMPARE(reasons.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(reasons[it.key()].contains(it.value()), qPrintable(it.key() + ": " + reasons[it.key()]));
}

void ResultsLogTest::readerBoundsRecords()
{
    QTemporaryDir dir;
    const QByteArray header = "time,pupil,kind,level,seed,task,answer,right,seconds\r\n";
    const QByteArray good = "2026-12-23T10:00:00.000+03:00,Аня,codes,basic,5,задание,1,1,2.5\r\n";
    const QByteArray huge(int(LogFolderReader::maxRecordBytes) + 10, 'x');
    // An over-long record, then an over-long quoted field that never closes
    // before a CR LF, then nothing but an endless record at the end.
    writeFile(dir.filePath(QStringLiteral("a.csv")),
              header + good + "2026-12-23T10:00:00.000+03:00,Боря,codes,basic,5," + huge + ",1,1,2.5\r\n" + good
                  + "2026-12-23T10:00:00.000+03:00,\"" + huge + "\r\n" + good + huge);
    QList<LogFileNote> skipped;
    const QList<LogRecord> read = readLogFolder(dir.path(), &skipped);
    QCOMPARE(read.size(), 3);
    for (const LogRecord &r : read)
        QCOMPARE(r.pupil, QStringLiteral("Аня"));
    QCOMPARE(skipped.size(), 1);
    QCOMPARE(skipped[0].name, QStringLiteral("a.csv"));
    QVERIFY2(skipped[0].reason.contains(QStringLiteral(": 2")), qPrintable(skipped[0].reason));
}

void ResultsLogTest::readerReadsWhatWasAdded()
{
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    const QString name = QFileInfo(log.filePath()).fileName();
    LogFolderReader reader(dir.path());
    QStringList given;
    QList<LogPlace> places;
    const auto collect = [&](const QString &, const LogRecord &r, const LogPlace &place) {
        given << r.given;
        places << place;
    };
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.append(sample(QStringLiteral("Аня"), i)));
    QCOMPARE(reader.read(collect).records, 3);
    QCOMPARE(given, (QStringList{"0", "1", "2"}));

    // Grown: only the new records, including one a writer was still writing.
    given.clear();
    QVERIFY(log.append(sample(QStringLiteral("Аня"), 3)));
    QFile file(log.filePath());
    QVERIFY(file.open(QIODevice::Append));
    file.write("2026-12-23T11:00:00.000+03:00,Аня,codes,basic,5,\"половина");
    file.flush();
    LogFolderRead pass = reader.read(collect);
    QCOMPARE(pass.records, 1);
    QVERIFY(pass.reset.isEmpty());
    QCOMPARE(given, (QStringList{"3"}));
    file.write(" задания\",4,0,2.5\r\n");
    file.close();
    given.clear();
    QCOMPARE(reader.read(collect).records, 1);
    QCOMPARE(given, (QStringList{"4"}));
    QCOMPARE(reader.read(collect).records, 0);
    // The records' places tile the file after its header, the one finished later included.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QCOMPARE(places.size(), 5);
    QCOMPARE(places[0].offset, bytes.indexOf("\r\n") + 2);
    for (int i = 0; i < places.size(); ++i) {
        const QByteArray record = bytes.mid(places[i].offset, places[i].length);
        QVERIFY(record.startsWith(i < 4 ? "\"2026-" : "2026-12-23T11:00"));
        QVERIFY(record.endsWith("\r\n"));
        QCOMPARE(i + 1 < places.size() ? places[i + 1].offset : bytes.size(), places[i].offset + places[i].length);
    }

    // Replaced by a shorter file: read again from its start, the old records void.
    given.clear();
    QTemporaryDir other;
    ResultsLog fresh(other.path());
    QVERIFY(fresh.append(sample(QStringLiteral("Боря"), 7)));
    QVERIFY(QFile::remove(log.filePath()));
    QVERIFY(QFile::copy(fresh.filePath(), log.filePath()));
    pass = reader.read(collect);
    QCOMPARE(pass.reset, QStringList{name});
    QCOMPARE(given, (QStringList{"7"}));

    // Gone.
    QVERIFY(QFile::remove(log.filePath()));
    pass = reader.read(collect);
    QCOMPARE(pass.reset, QStringList{name});
    QCOMPARE(pass.records, 0);
    QVERIFY(pass.files.isEmpty());
}

void ResultsLogTest::readerSideBySide()
{
    // Files read side by side give each file's records in order, one sink call at a time.
    QTemporaryDir dir;
    for (int file = 0; file < 6; ++file) {
        QByteArray bytes = "time,pupil,kind,level,seed,task,answer,right,seconds\r\n";
        for (int i = 0; i < 5000 + file * 999; ++i)
            bytes += "2026-12-23T10:00:00.000+03:00,П" + QByteArray::number(file) + ",codes,basic," + QByteArray::number(i)
                   + ",задание,1,1,2.5\r\n";
        writeFile(dir.filePath(QStringLiteral("pc%1.csv").arg(file)), bytes);
    }
    writeFile(dir.filePath(QStringLiteral("table.csv")), "a,b\r\n");
    std::atomic<int> inside{0};
    bool overlapped = false;
    QMap<QString, QList<quint64>> seeds;
    LogFolderReader reader(dir.path());
    const LogFolderRead read = reader.read(
        [&](const QString &file, const LogRecord &r, const LogPlace &) {
            overlapped = overlapped || inside++ != 0;
            seeds[file] << r.seed;
            QCOMPARE(r.pupil, QStringLiteral("П") + file.mid(2, 1));
            --inside;
        },
        nullptr, 4);
    QVERIFY(!overlapped);
    QCOMPARE(read.files.size(), 6);
    QCOMPARE(read.skipped.size(), 1);
    QCOMPARE(read.skipped[0].name, QStringLiteral("table.csv"));
    QCOMPARE(seeds.size(), 6);
    for (int file = 0; file < 6; ++file) {
        const QList<quint64> &got = seeds[QStringLiteral("pc%1.csv").arg(file)];
        QCOMPARE(got.size(), 5000 + file * 999);
        for (int i = 0; i < got.size(); ++i)
            QCOMPARE(got[i], quint64(i));
    }
    QCOMPARE(read.records, qint64(6 * 5000 + 999 * 15));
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

void ResultsLogTest::tallyForgetsAFile()
{
    JournalTally tally;
    QList<QPair<QString, LogRecord>> added;
    for (int i = 0; i < 40; ++i) {
        const QString file = i % 4 == 0 ? QStringLiteral("b.csv") : QStringLiteral("a.csv");
        const LogRecord r = sample(i % 5 < 2 ? QStringLiteral("Аня") : QStringLiteral("Боря"), i);
        tally.add(file, r);
        added << qMakePair(file, r);
    }
    tally.forget(QStringLiteral("a.csv"));
    QMap<QPair<QString, QString>, QPair<int, int>> counted;
    for (const auto &[file, r] : std::as_const(added)) {
        if (file != QLatin1String("b.csv"))
            continue;
        auto &count = counted[{r.pupil, r.kind}];
        ++count.first;
        count.second += r.right;
    }
    const QList<JournalRow> rows = tally.rows();
    QCOMPARE(rows.size(), counted.size());
    for (const JournalRow &row : rows) {
        QCOMPARE(row.tried, counted.value({row.pupil, row.kind}).first);
        QCOMPARE(row.right, counted.value({row.pupil, row.kind}).second);
    }
}

int main(int argc, char *argv[])
{
    if (argc == 6 && std::strcmp(argv[1], "--writer") == 0) {
        QCoreApplication application(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                         std::atoi(argv[5]));
    }
    QCoreApplication application(argc, argv);
    ResultsLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultslog.moc"
