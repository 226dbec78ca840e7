// The teacher's output files under attack and on failing disks: a write that
// fails half-way (a file-size limit, a full tmpfs) leaves every old file as it
// was and the command exits 2; links, FIFOs and one file under two names are
// refused; a name through a link writes the file linked to.
#include "practice/engine/InputError.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/trainer/LogFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace practice;

namespace {

const QStringList variants{"--variants", "30", "--seed", "2026", "--tasks-per-variant", "6",
                           "--date", "2026-09-01", "--kinds", "convert-int,codes"};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// The command in `folder`, its writes limited to `limit` bytes a file when given.
Run run(const QString &folder, const QStringList &arguments, rlim_t limit = RLIM_INFINITY)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setChildProcessModifier([limit] {
        if (limit == RLIM_INFINITY)
            return;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &bound);
    });
    process.start(QStringLiteral(NUMSYS_PRACTICE_EXE), arguments);
    if (!process.waitForFinished(120000))
        qFatal("numsys-practice did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class OutputFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void failingHalfWayLeavesOldFiles_data();
    void failingHalfWayLeavesOldFiles();
    void fullTmpfsLeavesOldFiles();
    void refusedNames_data();
    void refusedNames();
    void linkWritesTheFileLinkedTo();
    void permissionsKept();
    void streamedFileAsItsPieces();
    void streamedFileFailingHalfWay_data();
    void streamedFileFailingHalfWay();
};

void OutputFilesTest::failingHalfWayLeavesOldFiles_data()
{
    QTest::addColumn<quint64>("limit");
    // The PDF is about 70 KB, the Moodle XML 160 KB, the JSON 110 KB.
    QTest::newRow("the first file fails") << quint64(20000);
    QTest::newRow("a later file fails") << quint64(100000);
    QTest::newRow("the last file fails") << quint64(140000);
}

void OutputFilesTest::failingHalfWayLeavesOldFiles()
{
    QFETCH(quint64, limit);
    QTemporaryDir dir;
    const QStringList names{"v.pdf", "j.json", "m.xml"};
    for (const QString &name : names)
        writeFile(dir.filePath(name), "old " + name.toUtf8());
    const Run result = run(dir.path(), variants + QStringList{"--pdf", "v.pdf", "--json", "j.json", "--moodle", "m.xml"},
                           rlim_t(limit));
    for (const QString &name : names)
        QCOMPARE(contents(dir.filePath(name)), "old " + name.toUtf8());
    QCOMPARE(entries(dir.path()), (QStringList{"j.json", "m.xml", "v.pdf"}));
    QCOMPARE(result.code, 2);
    QVERIFY(!result.out.contains(QStringLiteral("Записан")));
    QVERIFY2(result.err.contains(QStringLiteral("numsys-practice: Не удалось записать «v.pdf»: файл больше, чем разрешено."))
                 || result.err.contains(QStringLiteral("numsys-practice: Не удалось записать «j.json»: файл больше, чем разрешено."))
                 || result.err.contains(QStringLiteral("numsys-practice: Не удалось записать «m.xml»: файл больше, чем разрешено.")),
             qPrintable(result.err));

    // Without the limit the same command replaces all three.
    QCOMPARE(run(dir.path(), variants + QStringList{"--pdf", "v.pdf", "--json", "j.json", "--moodle", "m.xml"}).code, 0);
    QVERIFY(contents(dir.filePath("v.pdf")).startsWith("%PDF"));
    QVERIFY(QJsonDocument::fromJson(contents(dir.filePath("j.json"))).isObject());
    QCOMPARE(entries(dir.path()), (QStringList{"j.json", "m.xml", "v.pdf"}));
}

void OutputFilesTest::fullTmpfsLeavesOldFiles()
{
    // A real disk of 64 KiB: the JSON of 30 variants does not fit.
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root");
    QTemporaryDir dir;
    const QByteArray at = QFile::encodeName(dir.path());
    if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("tmpfs cannot be mounted here");
    struct Unmount
    {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount{at};
    writeFile(dir.filePath("j.json"), "{\"old\": true}");
    const Run result = run(dir.path(), variants + QStringList{"--json", "j.json"});
    QCOMPARE(contents(dir.filePath("j.json")), QByteArray("{\"old\": true}"));
    QCOMPARE(entries(dir.path()), QStringList{"j.json"});
    QCOMPARE(result.code, 2);
    QVERIFY(!result.out.contains(QStringLiteral("Записан")));
    QVERIFY2(result.err.contains(QStringLiteral("numsys-practice: Не удалось записать «j.json»: нет места на диске.")),
             qPrintable(result.err));
}

void OutputFilesTest::refusedNames_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("message");
    QTest::newRow("a link to another output") << "link" << QStringList{"--json", "target.json", "--moodle", "link.json"}
                                              << "дважды";
    QTest::newRow("a hard link to another output")
        << "hard" << QStringList{"--json", "target.json", "--moodle", "hard.json"} << "дважды";
    QTest::newRow("the same file by another path")
        << "" << QStringList{"--json", "target.json", "--moodle", "./sub/../target.json"} << "дважды";
    QTest::newRow("a FIFO") << "fifo" << QStringList{"--json", "target.json", "--pdf", "fifo.pdf"} << "не обычный файл";
    QTest::newRow("a link to a FIFO") << "fifo" << QStringList{"--json", "target.json", "--pdf", "to-fifo.pdf"}
                                      << "не обычный файл";
    QTest::newRow("a device") << "device" << QStringList{"--json", "target.json", "--moodle", "null.json"}
                              << "не обычный файл";
    QTest::newRow("a dangling link") << "" << QStringList{"--json", "target.json", "--pdf", "dangling.pdf"}
                                     << "ссылка";
    QTest::newRow("a folder") << "" << QStringList{"--json", "target.json", "--pdf", "sub"} << "папка";
}

void OutputFilesTest::refusedNames()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, outputs);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    writeFile(dir.filePath("target.json"), "old");
    QVERIFY(QFile::link("target.json", dir.filePath("link.json")));
    QVERIFY(QFile::link("nowhere.pdf", dir.filePath("dangling.pdf")));
    QVERIFY(::link(QFile::encodeName(dir.filePath("target.json")).constData(),
                   QFile::encodeName(dir.filePath("hard.json")).constData()) == 0);
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("fifo.pdf")).constData(), 0644) == 0);
    QVERIFY(QFile::link("fifo.pdf", dir.filePath("to-fifo.pdf")));
    if (setup == QLatin1String("device")) {
        // A node of its own like /dev/null (1, 3): harmless to write, and in the scratch folder.
        if (::geteuid() != 0 || ::mknod(QFile::encodeName(dir.filePath("null.json")).constData(), S_IFCHR | 0666,
                                        makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    }
    const QStringList before = entries(dir.path());

    const Run result = run(dir.path(), variants + outputs);
    QCOMPARE(result.code, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(contents(dir.filePath("target.json")), QByteArray("old"));
    QCOMPARE(entries(dir.path()), before);
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(dir.filePath("fifo.pdf")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    if (setup == QLatin1String("device"))
        QVERIFY(::lstat(QFile::encodeName(dir.filePath("null.json")).constData(), &st) == 0 && S_ISCHR(st.st_mode));
    QVERIFY(QFileInfo(dir.filePath("link.json")).isSymLink());
    QVERIFY(!QFile::exists(dir.filePath("nowhere.pdf")));
}

void OutputFilesTest::linkWritesTheFileLinkedTo()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("keys"));
    writeFile(dir.filePath("keys/real.json"), "old");
    QVERIFY(QFile::link("keys/real.json", dir.filePath("latest.json")));
    QCOMPARE(run(dir.path(), variants + QStringList{"--json", "latest.json"}).code, 0);
    QVERIFY(QFileInfo(dir.filePath("latest.json")).isSymLink());
    QVERIFY(QJsonDocument::fromJson(contents(dir.filePath("keys/real.json"))).isObject());
    QCOMPARE(entries(dir.filePath("keys")), QStringList{"real.json"});
}

void OutputFilesTest::permissionsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.xml");
    writeFile(path, "old");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    writeOutputFiles({{path, "<quiz/>"}});
    QCOMPARE(contents(path), QByteArray("<quiz/>"));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0660));
    // And an empty name is refused, not written as some file.
    QVERIFY_THROWS_EXCEPTION(InputError, writeOutputFiles({{QString(), "x"}}));
}

// Pieces of every size about the block the writer gathers: the file is
// exactly their bytes, beside a file given whole.
void OutputFilesTest::streamedFileAsItsPieces()
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("table.csv"), streamed = dir.filePath("records.csv");
    writeFile(streamed, "old");
    QByteArray expected;
    const auto pieces = [&expected](const ByteSink &sink) {
        int n = 0;
        for (const int size : {0, 1, 65535, 65536, 65537, 3, 200000, 0, 7}) {
            const QByteArray piece(size, char('a' + n++));
            expected += piece;
            sink(piece);
        }
    };
    writeOutputFiles({{whole, "table"}, {streamed, {}, pieces}});
    QCOMPARE(contents(whole), QByteArray("table"));
    QCOMPARE(contents(streamed).size(), expected.size());
    QCOMPARE(contents(streamed), expected);
    QCOMPARE(entries(dir.path()), (QStringList{"records.csv", "table.csv"}));
}

void OutputFilesTest::streamedFileFailingHalfWay_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the writer fails after 300 KB") << "writer";
    QTest::newRow("the disk is full under the export (a file-size limit)") << "disk";
}

// The records' CSV of an export written as it is made: a failure half-way
// leaves the old table and records as they were, and no success is printed.
void OutputFilesTest::streamedFileFailingHalfWay()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString table = dir.filePath("j.csv"), records = dir.filePath("j-записи.csv");
    writeFile(table, "old table");
    writeFile(records, "old records");
    const QStringList before = entries(dir.path());
    constexpr rlim_t limit = 100000;
    QString output;
    if (how == QLatin1String("writer")) {
        const auto failing = [](const ByteSink &sink) {
            for (int i = 0; i < 3000; ++i)
                sink(QByteArray(100, 'r'));
            throw InputError(QStringLiteral("Журнал стал недоступен."));
        };
        try {
            writeOutputFiles({{table, "new table"}, {records, {}, failing}});
            QFAIL("the failed writer was taken for a success");
        } catch (const InputError &error) {
            QCOMPARE(error.message(), QStringLiteral("Журнал стал недоступен."));
        }
    } else {
        // 3,000 records, some 600 KB of CSV: well past the limit, the class table well under it.
        QVERIFY(QDir(dir.path()).mkdir("log"));
        QByteArray log = logHeader();
        for (int i = 0; i < 3000; ++i) {
            LogRecord r;
            r.time = QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::OffsetFromUTC, 3 * 3600).addSecs(i * 60);
            r.pupil = QStringLiteral("Ученик %1").arg(i % 30);
            r.pupilClass = QStringLiteral("8Б");
            r.kind = QStringLiteral("convert-int");
            r.level = QStringLiteral("basic");
            r.seed = quint64(i);
            r.number = 1;
            r.task = QStringLiteral("Переведите число %1 из десятичной системы счисления в двоичную.").arg(i);
            r.given = QString::number(i, 2);
            r.right = i % 3 != 0;
            r.seconds = 12.5;
            log += encodeLogRecord(r);
        }
        writeFile(dir.filePath("log/pc-01.csv"), log);
        const QStringList exportArgs{"--log", "log", "--export", "j.csv"};
        const Run result = run(dir.path(), exportArgs, limit);
        QCOMPARE(result.code, 2);
        QVERIFY(!result.out.contains(QStringLiteral("Записан")));
        QVERIFY2(result.err.contains(
                     QStringLiteral("numsys-practice: Не удалось записать «j-записи.csv»: файл больше, чем разрешено.")),
                 qPrintable(result.err));
        QCOMPARE(contents(table), QByteArray("old table"));
        QCOMPARE(contents(records), QByteArray("old records"));
        QCOMPARE(entries(dir.path()), before + QStringList{"log"});

        // Without the limit the same export replaces both, the records past the limit.
        QCOMPARE(run(dir.path(), exportArgs).code, 0);
        QVERIFY(contents(table).startsWith("\xEF\xBB\xBF"));
        QVERIFY(contents(records).size() > qsizetype(limit));
        QCOMPARE(contents(records).count("\r\n"), 3001);
        return;
    }
    QCOMPARE(contents(table), QByteArray("old table"));
    QCOMPARE(contents(records), QByteArray("old records"));
    QCOMPARE(entries(dir.path()), before);
}

QTEST_GUILESS_MAIN(OutputFilesTest)
#include "tst_outputfiles.moc"
