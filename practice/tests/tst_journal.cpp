// The teacher's journal: the class table, progress and a pupil's tasks from
// the records, and the spreadsheet export read back by an independent reader.
#include "practice/teacher/JournalExport.h"
#include "practice/trainer/ClassJournal.h"
#include "practice/trainer/JournalStore.h"
#include "practice/trainer/LogFormat.h"
#include "practice/trainer/ResultsLog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace practice;

namespace {

LogRecord record(const QString &pupil, const QString &kind, bool right, const QString &when,
                 int number = 0, int attempt = 1, const QString &pupilClass = QStringLiteral("8Б"))
{
    LogRecord r;
    r.time = QDateTime::fromString(when, Qt::ISODate);
    r.pupil = pupil;
    r.pupilClass = pupilClass;
    r.kind = kind;
    r.level = QStringLiteral("basic");
    r.seed = 7;
    r.number = number;
    r.attempt = attempt;
    r.task = QStringLiteral("Задание");
    r.given = QStringLiteral("101");
    r.right = right;
    r.seconds = 30;
    return r;
}

// A class of 29 over three weeks, with names written carelessly and second
// attempts, drawn from a fixed seed.
QList<LogRecord> classLog()
{
    QRandomGenerator random(2026);
    const QStringList kinds{QStringLiteral("convert-int"), QStringLiteral("arithmetic"), QStringLiteral("codes")};
    QList<LogRecord> records;
    for (int pupil = 0; pupil < 29; ++pupil) {
        for (int day = 0; day < 15; ++day) {
            const QString when = QDate(2026, 12, 1).addDays(day + day / 5 * 2).toString(Qt::ISODate)
                + QStringLiteral("T10:%1:00").arg(pupil, 2, 10, QLatin1Char('0'));
            for (int n = 1; n <= 2; ++n) {
                const QString name = (n == 1 ? QStringLiteral("Ученик %1") : QStringLiteral(" ученик  %1 ")).arg(pupil);
                LogRecord r = record(name, kinds[(pupil + day + n) % 3], random.bounded(100) < 40 + pupil,
                                     when, day * 10 + n);
                r.seconds = random.bounded(10, 120);
                records << r;
                if (!r.right && random.bounded(2)) {
                    LogRecord again = r;
                    again.attempt = 2;
                    again.right = true;
                    again.time = r.time.addSecs(40);
                    records << again;
                }
            }
        }
    }
    // Names a spreadsheet would take for formulas stay names.
    records << record(QStringLiteral("=1+1"), kinds[0], true, QStringLiteral("2026-12-02T11:00:00"), 1);
    records << record(QStringLiteral("@SUM(A1)"), kinds[1], false, QStringLiteral("2026-12-02T11:01:00"), 1);
    return records;
}

// The class log with texts a reader must give back as written: a task over
// two lines, quotes and commas, an answer that looks like a formula, and a
// record of the older nine-column form.
QList<LogRecord> classLogWithTexts()
{
    QList<LogRecord> records = classLog();
    for (int i = 0; i < records.size(); ++i) {
        records[i].task = QStringLiteral("Задание %1,\n«в кавычках» \"и\" так").arg(i);
        records[i].given = i % 7 == 0 ? QStringLiteral("=A%1").arg(i) : QString::number(i, 2);
        records[i].mistake = i % 5 == 0 ? QStringLiteral("digits-reversed") : QString();
        records[i].hint = i % 9 == 0;
    }
    return records;
}

void writeLog(const QString &path, const QList<LogRecord> &records)
{
    QByteArray bytes = logHeader();
    for (const LogRecord &r : records)
        bytes += encodeLogRecord(r);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Records in two machines' files, the first third in one; records of the
// same moment (the fixture has many) thus keep their order.
void writeFolder(const QString &folder, const QList<LogRecord> &records)
{
    writeLog(QDir(folder).filePath(QStringLiteral("pc-01.csv")), records.mid(0, records.size() / 3));
    writeLog(QDir(folder).filePath(QStringLiteral("pc-02.csv")), records.mid(records.size() / 3));
}

// A table as lines of text, for comparing two ways of counting it.
QStringList tableLines(const ClassTable &table)
{
    const auto cell = [](const JournalCell &c) {
        return QStringLiteral("%1/%2/%3/%4").arg(c.tried).arg(c.right).arg(c.attempts).arg(c.seconds);
    };
    QStringList lines;
    for (const ClassTable::Column &column : table.columns)
        lines << column.kind + QLatin1Char(' ') + column.level + QLatin1Char(' ') + cell(column.total);
    for (int p = 0; p < table.pupils.size(); ++p) {
        QString line = table.pupils[p].pupilClass + QLatin1Char('|') + table.pupils[p].name + QLatin1Char('|')
            + table.pupils[p].key + QLatin1Char('|') + cell(table.pupils[p].total);
        for (int c = 0; c < table.columns.size(); ++c)
            line += QLatin1Char(' ') + cell(table.cell(p, c));
        lines << line;
    }
    lines << cell(table.total);
    return lines;
}

QStringList progressLines(const QList<ProgressPoint> &points)
{
    QStringList lines;
    for (const ProgressPoint &point : points)
        lines << QStringLiteral("%1 %2/%3").arg(point.day.toString(Qt::ISODate)).arg(point.right).arg(point.tried);
    return lines;
}

} // namespace

class JournalTest : public QObject
{
    Q_OBJECT

private slots:
    void namesFold_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case and blanks") << "Петров Иван" << "  петров   иван " << true;
        QTest::newRow("ё as е") << "Семёнов Пётр" << "семенов петр" << true;
        QTest::newRow("other pupil") << "Петров Иван" << "Петров Илья" << false;
    }
    void namesFold()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(pupilKey(a) == pupilKey(b), same);
    }

    // Worked by hand: Иван has three tasks of one kind (one right at its
    // first try, one right only at «Ещё раз», one wrong), and one of another.
    void classTableCountsEachTaskOnceByItsFirstAttempt()
    {
        const QString convert = QStringLiteral("convert-int"), codes = QStringLiteral("codes");
        const QList<LogRecord> records{
            record(QStringLiteral("Петров Иван"), convert, true, QStringLiteral("2026-12-01T10:00:00"), 1),
            record(QStringLiteral("петров иван "), convert, false, QStringLiteral("2026-12-01T10:01:00"), 2),
            record(QStringLiteral("Петров Иван"), convert, true, QStringLiteral("2026-12-01T10:02:00"), 2, 2),
            record(QStringLiteral("Петров Иван"), convert, false, QStringLiteral("2026-12-01T10:03:00"), 3),
            record(QStringLiteral("Петров Иван"), codes, true, QStringLiteral("2026-12-08T10:00:00"), 1),
            record(QStringLiteral("Сидорова Аня"), codes, false, QStringLiteral("2026-12-08T10:00:00"), 1,
                   1, QStringLiteral("8А")),
        };
        const ClassTable table = classTable(records);
        QCOMPARE(table.pupils.size(), 2);
        // By class first: 8А before 8Б.
        QCOMPARE(table.pupils[0].name, QStringLiteral("Сидорова Аня"));
        QCOMPARE(table.pupils[1].name, QStringLiteral("Петров Иван"));
        QCOMPARE(table.columns.size(), 2);
        QCOMPARE(table.columns[0].kind, codes);
        const JournalCell ivanConvert = table.cell(1, 1);
        QCOMPARE(ivanConvert.tried, 3);
        QCOMPARE(ivanConvert.right, 1);
        QCOMPARE(ivanConvert.attempts, 4);
        QCOMPARE(ivanConvert.seconds, 120.0);
        QCOMPARE(table.pupils[1].total.tried, 4);
        QCOMPARE(table.pupils[1].total.right, 2);
        QCOMPARE(table.columns[0].total.tried, 2);
        QCOMPARE(table.total.tried, 5);
        QCOMPARE(table.total.right, 2);

        JournalFilter secondWeek;
        secondWeek.from = QDate(2026, 12, 7);
        QCOMPARE(classTable(records, secondWeek).total.tried, 2);
        JournalFilter classA;
        classA.pupilClass = QStringLiteral("8а");
        const ClassTable onlyA = classTable(records, classA);
        QCOMPARE(onlyA.pupils.size(), 1);
        QCOMPARE(onlyA.total.right, 0);

        const QList<ProgressPoint> days = progress(records, {}, pupilKey(QStringLiteral("Петров Иван")), {}, false);
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].tried, 3);
        QCOMPARE(days[0].right, 1);
        const QList<ProgressPoint> weeks = progress(records, {}, {}, codes, true);
        QCOMPARE(weeks.size(), 1);
        QCOMPARE(weeks[0].day, QDate(2026, 12, 7));
        QCOMPARE(weeks[0].tried, 2);

        const QList<TaskTry> card = pupilTasks(records, {}, pupilKey(QStringLiteral("ПЕТРОВ ИВАН")));
        QCOMPARE(card.size(), 4);
        QCOMPARE(card[1].attempts, 2);
        QVERIFY(!card[1].first.right);
    }

    // The journal read from files keeps ids and places, not the records: its
    // figures are those counted from the records themselves (the path the
    // tests above check by hand), and its texts come back as written.
    void folderJournalCountsAsTheRecords_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("pupilClass");
        QTest::newRow("everything") << QDate() << QDate() << QString();
        QTest::newRow("from a day") << QDate(2026, 12, 8) << QDate() << QString();
        QTest::newRow("a week") << QDate(2026, 12, 8) << QDate(2026, 12, 14) << QString();
        QTest::newRow("a class as typed otherwise") << QDate() << QDate() << QStringLiteral(" 8б ");
        QTest::newRow("a class no one is in") << QDate() << QDate() << QStringLiteral("11В");
    }
    void folderJournalCountsAsTheRecords()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, pupilClass);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<LogRecord> records = classLogWithTexts();
        records << record(QStringLiteral("Сидорова Аня"), QStringLiteral("codes"), true,
                          QStringLiteral("2026-12-09T09:00:00+03:00"), 0, 1, QStringLiteral("8А"));
        writeFolder(dir.path(), records);
        const JournalFilter filter{from, to, pupilClass};
        const std::shared_ptr<const JournalData> journal = readJournal(dir.path());
        QCOMPARE(journal->recordCount(), records.size());
        QCOMPARE(tableLines(journal->classTable(filter)), tableLines(classTable(records, filter)));
        const QString pupil = pupilKey(QStringLiteral("Ученик 3"));
        for (const bool byWeek : {false, true}) {
            QCOMPARE(progressLines(journal->progress(filter, {}, {}, byWeek)),
                     progressLines(progress(groupTasks(records), filter, {}, {}, byWeek)));
            QCOMPARE(progressLines(journal->progress(filter, pupil, QStringLiteral("codes"), byWeek)),
                     progressLines(progress(groupTasks(records), filter, pupil, QStringLiteral("codes"), byWeek)));
        }
        // The card's texts read back from their places in the files.
        const QList<TaskTry> card = journal->pupilTasks(filter, pupil);
        const QList<TaskTry> expected = pupilTasks(groupTasks(records), filter, pupil);
        QCOMPARE(card.size(), expected.size());
        for (qsizetype i = 0; i < card.size(); ++i) {
            QCOMPARE(card[i].first.time, expected[i].first.time);
            QCOMPARE(card[i].first.task, expected[i].first.task);
            QCOMPARE(card[i].first.given, expected[i].first.given);
            QCOMPARE(card[i].first.mistake, expected[i].first.mistake);
            QCOMPARE(card[i].lastGiven, expected[i].lastGiven);
            QCOMPARE(card[i].attempts, expected[i].attempts);
            QCOMPARE(card[i].hint, expected[i].hint);
            QCOMPARE(card[i].seconds, expected[i].seconds);
        }
        // The records for an export: those the filter takes, in time order, whole.
        QStringList given, written;
        journal->forEachRecord(filter, [&](const LogRecord &r) {
            given << QString::number(r.time.toMSecsSinceEpoch()) + r.pupil + r.task + r.given + QString::number(r.attempt);
        });
        QList<LogRecord> chosen;
        for (const LogRecord &r : records)
            if (filter.accepts(r))
                chosen << r;
        std::stable_sort(chosen.begin(), chosen.end(), [](const LogRecord &a, const LogRecord &b) { return a.time < b.time; });
        for (const LogRecord &r : chosen)
            written << QString::number(r.time.toMSecsSinceEpoch()) + r.pupil + r.task + r.given + QString::number(r.attempt);
        QCOMPARE(given, written);
    }

    // A file replaced under the journal: its old records leave the counts,
    // and a card made from the earlier reading gives no text of the new file
    // as the old one's.
    void replacedFileCountsAnew()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QList<LogRecord> records = classLogWithTexts();
        writeFolder(dir.path(), records);
        JournalStore store(dir.path());
        LogFolderReader reader(dir.path());
        const auto add = [&store](const QString &file, const LogRecord &r, const LogPlace &place) { store.add(file, r, place); };
        reader.read(add);
        const std::shared_ptr<const JournalData> before = store.data();
        const QString pupil = pupilKey(QStringLiteral("Ученик 2"));
        const QList<TaskTry> oldCard = before->pupilTasks({}, pupil);
        QVERIFY(!oldCard.isEmpty());

        // pc-02.csv now holds other, fewer records; pc-01.csv grows by one.
        QList<LogRecord> fresh = records.mid(0, 40);
        for (LogRecord &r : fresh) {
            r.task = QStringLiteral("другое");
            r.time = r.time.addDays(1);
        }
        const QString replaced = QDir(dir.path()).filePath(QStringLiteral("pc-02.csv"));
        QVERIFY(QFile::remove(replaced));
        writeLog(replaced, fresh);
        QFile grown(QDir(dir.path()).filePath(QStringLiteral("pc-01.csv")));
        QVERIFY(grown.open(QIODevice::Append));
        LogRecord late = records.first();
        late.time = late.time.addDays(30);
        late.number = 0;
        grown.write(encodeLogRecord(late));
        grown.close();
        const LogFolderRead pass = reader.read(add);
        QCOMPARE(pass.reset, QStringList{QStringLiteral("pc-02.csv")});
        QCOMPARE(pass.records, 41);
        for (const QString &file : pass.reset)
            store.forget(file);
        const std::shared_ptr<const JournalData> after = store.data();
        QList<LogRecord> now = records.mid(0, records.size() / 3);
        now << late << fresh;
        QCOMPARE(after->recordCount(), now.size());
        QCOMPARE(tableLines(after->classTable({})), tableLines(classTable(now)));

        // The earlier reading's card: a text from the old file, or none, never another record's.
        const QList<TaskTry> again = before->pupilTasks({}, pupil);
        QCOMPARE(again.size(), oldCard.size());
        for (qsizetype i = 0; i < again.size(); ++i) {
            QVERIFY2(again[i].first.task == oldCard[i].first.task || again[i].first.task.isEmpty(),
                     qPrintable(again[i].first.task));
            QCOMPARE(again[i].first.time, oldCard[i].first.time);
        }
    }

    void csvNeverHoldsAFormula()
    {
        QList<LogRecord> records = classLog();
        LogRecord answer = record(QStringLiteral("Ученик 1"), QStringLiteral("codes"), false,
                                  QStringLiteral("2026-12-03T12:00:00"), 99);
        answer.given = QStringLiteral("=HYPERLINK(1)");
        records << answer;
        const QByteArray table = classTableCsv(records);
        const QByteArray log = recordsCsv(records);
        QVERIFY(table.startsWith("\xEF\xBB\xBF"));
        QVERIFY(table.contains(";'=1+1;"));
        QVERIFY(table.contains(";'@SUM(A1);"));
        QVERIFY(log.contains(";'=HYPERLINK(1);"));
        for (const QByteArray &line : log.split('\n'))
            for (const QByteArray &cell : line.split(';'))
                QVERIFY2(!looksLikeFormula(QString::fromUtf8(cell)), cell.constData());
    }

    void workbookReadBackByAnIndependentReader()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("journal.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(journalWorkbook(classLog()));
        file.close();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(JOURNAL_XLSX_CHECK), path});
        QVERIFY(python.waitForFinished(60000));
        const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
        QVERIFY2(python.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("31 pupils"), out.constData());
    }

    // LibreOffice, as a teacher opens the file: the same cells as openpyxl
    // reads, Cyrillic names intact, names like formulas kept as text.
    void workbookOpensInLibreOffice()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice is missing (Debian's libreoffice-calc-nogui): the workbook is not opened in LibreOffice");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<LogRecord> records = classLogWithTexts();
        LogRecord formula = records.first();
        formula.given = QStringLiteral("=1+1");
        formula.task = QStringLiteral("@SUM(A1)");
        records << formula;
        const QString path = dir.filePath(QStringLiteral("журнал.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(journalWorkbook(records));
        file.close();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(JOURNAL_SOFFICE_CHECK), path, dir.path()});
        QVERIFY(python.waitForFinished(300000));
        const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
        QVERIFY2(python.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("cells compared"), out.constData());
    }

    // The records' CSV as Python's csv module reads it (with the byte-order
    // mark) against the logs it reads itself: every record, texts over two
    // lines, quotes, semicolons and formula-like answers as written.
    void csvReadBackByPythonsCsvModule()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("log"));
        QVERIFY(QDir().mkpath(folder));
        QList<LogRecord> records = classLogWithTexts();
        records[3].task += QStringLiteral("; и ещё");
        records[4].given = QStringLiteral("@1;2");
        writeFolder(folder, records);
        QProcess program;
        program.start(QStringLiteral(NUMSYS_PRACTICE_EXECUTABLE),
                      {QStringLiteral("--log"), folder, QStringLiteral("--export"), dir.filePath(QStringLiteral("j.csv"))});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(JOURNAL_CSV_CHECK), folder, dir.filePath(QStringLiteral("j-записи.csv"))});
        QVERIFY(python.waitForFinished(60000));
        const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
        QVERIFY2(python.exitCode() == 0, out.constData());
        QCOMPARE(out.trimmed(), QByteArray::number(records.size()) + " records");
    }

    void exportCommandWritesTheFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ResultsLog log(dir.filePath(QStringLiteral("log")));
        for (const LogRecord &r : classLog().mid(0, 50))
            QVERIFY(log.append(r));
        const QString target = dir.filePath(QStringLiteral("журнал.csv"));
        QProcess program;
        program.start(QStringLiteral(NUMSYS_PRACTICE_EXECUTABLE),
                      {QStringLiteral("--log"), dir.filePath(QStringLiteral("log")), QStringLiteral("--export"), target});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QFile table(target), records(dir.filePath(QStringLiteral("журнал-записи.csv")));
        QVERIFY(table.open(QIODevice::ReadOnly));
        QVERIFY(records.open(QIODevice::ReadOnly));
        QVERIFY(table.readAll().startsWith("\xEF\xBB\xBF" "Класс;Ученик;"));
        // A header and the 50 records.
        QCOMPARE(records.readAll().count("\r\n"), 51);

        // The workbook from the folder, its texts read back from the log, recomputed by openpyxl.
        const QString workbook = dir.filePath(QStringLiteral("журнал.xlsx"));
        program.start(QStringLiteral(NUMSYS_PRACTICE_EXECUTABLE),
                      {QStringLiteral("--log"), dir.filePath(QStringLiteral("log")), QStringLiteral("--export"), workbook});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(JOURNAL_XLSX_CHECK), workbook});
        QVERIFY(python.waitForFinished(60000));
        const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
        QVERIFY2(python.exitCode() == 0, out.constData());
        QVERIFY2(out.contains(" pupils"), out.constData());

        program.start(QStringLiteral(NUMSYS_PRACTICE_EXECUTABLE),
                      {QStringLiteral("--log"), dir.filePath(QStringLiteral("log")), QStringLiteral("--export"),
                       dir.filePath(QStringLiteral("x.ods"))});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
