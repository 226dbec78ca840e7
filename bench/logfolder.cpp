// The results log under stress, with its figures printed: a school's year of
// logs read by the journal's reader, writers on one file, writers killed at
// random moments, a full disk, a lock held by another program, and a folder
// of a pupil's traps. A measurement tool: it checks what it measures and
// exits 1 on a fault, but asserts no time.
#include "practice/teacher/OutputFiles.h"
#include "practice/engine/InputError.h"
#include "practice/trainer/Journal.h"
#include "practice/trainer/LogFormat.h"
#include "practice/trainer/LogReader.h"
#include "practice/trainer/ResultsLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace practice;

namespace {

const char *const kinds[] = {"convert-int", "convert-fraction", "arithmetic", "codes", "oge10-sum",
                             "oge10-compare", "ege14-digits", "ege5", "convert-248"};

LogRecord record(int pupil, int i)
{
    LogRecord r;
    r.time = QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::OffsetFromUTC, 3 * 3600).addSecs(qint64(i) * 97);
    r.pupil = QStringLiteral("Ученик %1 Фамилиев").arg(pupil);
    r.pupilClass = QStringLiteral("%1%2").arg(5 + pupil % 7).arg(QChar(u'А' + pupil % 4));
    r.kind = QString::fromLatin1(kinds[(pupil + i) % 9]);
    r.level = QStringLiteral("basic");
    r.seed = quint64(pupil) * 1000003u + quint64(i);
    r.number = i % 20 + 1;
    r.task = QStringLiteral("Переведите число %1 из десятичной системы счисления в двоичную.").arg(i * 37 + pupil);
    r.given = QString::number(i * 37 + pupil, 2);
    r.right = (i + pupil) % 3 != 0;
    r.seconds = 10.5 + i % 50;
    return r;
}

long peakKiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool failed = false;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("  FAULT: %s\n", what);
        failed = true;
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A school's year: 600 pupils × 2,000 records in 40 files. Through the
// log's writer that would be 1.2 million fsyncs, so the files are made of
// its encoding directly: the same bytes.
void schoolYear()
{
    std::printf("== A school's year of logs: 600 pupils × 2,000 records in 40 files\n");
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (int file = 0; file < 40; ++file) {
        QFile out(dir.filePath(QStringLiteral("pc%1.csv").arg(file, 2, 10, QLatin1Char('0'))));
        if (!out.open(QIODevice::WriteOnly))
            return check(false, "cannot write the year's files");
        out.write(logHeader());
        for (int pupil = file * 15; pupil < file * 15 + 15; ++pupil) {
            QByteArray chunk;
            for (int i = 0; i < 2000; ++i)
                chunk += encodeLogRecord(record(pupil, i));
            out.write(chunk);
        }
        bytes += out.size();
    }
    const long before = peakKiB();
    QElapsedTimer timer;
    for (const int threads : {1, 4}) {
        timer.restart();
        LogFolderReader alone(dir.path());
        JournalTally counted;
        const LogFolderRead pass = alone.read([&](const QString &file, const LogRecord &r, const LogPlace &) { counted.add(file, r); },
                                              nullptr, threads);
        const QList<JournalRow> summed = counted.rows();
        std::printf("  %d thread%s: %lld records, %.0f MB read and summed in %lld ms, %zu rows\n", threads,
                    threads > 1 ? "s" : "", pass.records, bytes / 1e6, timer.elapsed(), size_t(summed.size()));
    }
    // The journal's own way: as many threads as it takes on this machine.
    timer.restart();
    LogFolderReader reader(dir.path());
    JournalTally tally;
    const LogFolderRead read = reader.read([&](const QString &file, const LogRecord &r, const LogPlace &) { tally.add(file, r); },
                                           nullptr, qBound(1, QThread::idealThreadCount() / 2, 8));
    const QList<JournalRow> rows = tally.rows();
    const qint64 first = timer.elapsed();
    std::printf("  %d threads: %lld ms; peak memory of all three %.0f MiB (%.0f MiB before)\n",
                qBound(1, QThread::idealThreadCount() / 2, 8), first, peakKiB() / 1024.0, before / 1024.0);
    check(read.records == 1200000 && read.skipped.isEmpty(), "every record read");
    qint64 tried = 0;
    for (const JournalRow &row : rows)
        tried += row.tried;
    check(tried == 1200000, "every record counted");

    // One more answer on one machine: only that is read.
    {
        QFile grown(dir.filePath(QStringLiteral("pc07.csv")));
        grown.open(QIODevice::Append);
        grown.write(encodeLogRecord(record(7, 5000)));
    }
    timer.restart();
    const LogFolderRead again = reader.read([&](const QString &file, const LogRecord &r, const LogPlace &) { tally.add(file, r); });
    std::printf("  read again after one more answer: %lld ms, %lld record\n", timer.elapsed(), again.records);
    check(again.records == 1 && again.reset.isEmpty(), "only the new record read again");
}

void writers(const QString &self)
{
    std::printf("== 10 writers × 1,000 records on one file\n");
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    QList<QProcess *> children;
    for (int w = 0; w < 10; ++w) {
        auto *child = new QProcess;
        child->start(self, {"--writer", dir.path(), QString::number(w), "1000"});
        children << child;
    }
    bool ok = true;
    for (QProcess *child : children) {
        ok = child->waitForFinished(600000) && child->exitCode() == 0 && ok;
        delete child;
    }
    const qint64 ms = timer.elapsed();
    const QList<LogRecord> read = readLogFolder(dir.path());
    int next[10] = {};
    for (const LogRecord &r : read) {
        const int w = r.pupil.section(QLatin1Char(' '), 1, 1).toInt();
        ok = ok && w >= 0 && w < 10 && r.task == record(w, next[w]).task;
        if (w >= 0 && w < 10)
            ++next[w];
    }
    std::printf("  %lld records read back of 10,000, each writer's in its order: %s; %lld ms, %.0f records/s\n",
                qint64(read.size()), ok ? "yes" : "NO", ms, read.size() * 1000.0 / qMax<qint64>(ms, 1));
    check(ok && read.size() == 10000, "all records of all writers, whole and in order");
}

void kills(const QString &self)
{
    std::printf("== 50 writers killed at random moments\n");
    QTemporaryDir dir;
    int survived = 0, expected = 0;
    for (int k = 0; k < 50; ++k) {
        QProcess child;
        child.start(self, {"--writer", dir.path(), QString::number(k), "-1"});
        child.waitForStarted();
        QThread::msleep(5 + QRandomGenerator::global()->bounded(40));
        child.kill();
        child.waitForFinished();
        ResultsLog log(dir.path());
        if (log.append(record(1000 + k, 0)))
            ++expected;
    }
    QList<LogFileNote> notes;
    const QList<LogRecord> read = readLogFolder(dir.path(), &notes);
    bool ok = true;
    int after = 0, index = 0, writer = -1;
    for (const LogRecord &r : read) {
        const int w = r.pupil.section(QLatin1Char(' '), 1, 1).toInt();
        if (w >= 1000) {
            ++after;
            index = 0;
            continue;
        }
        if (w != writer) {
            writer = w;
            index = 0;
        }
        ok = ok && r.task == record(w, index++).task;
        ++survived;
    }
    std::printf("  %d records of killed writers read whole, %d of %d appends after a kill read back: %s; %s\n",
                survived, after, expected, ok && after == expected ? "yes" : "NO",
                notes.isEmpty() ? "no record torn" : qPrintable(notes.first().reason));
    check(ok && after == expected && expected == 50, "whole records after kills");
}

void fullDisk()
{
    std::printf("== A full disk: tmpfs of 64 KiB\n");
    QTemporaryDir dir;
    const QByteArray at = QFile::encodeName(dir.path());
    if (::geteuid() != 0 || ::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0) {
        std::printf("  skipped: mounting a tmpfs needs root\n");
        return;
    }
    ResultsLog log(dir.path());
    int written = 0;
    QByteArray before;
    for (;;) {
        before = fileBytes(log.filePath());
        if (!log.append(record(1, written)))
            break;
        ++written;
    }
    const bool same = fileBytes(log.filePath()) == before;
    std::printf("  %d records fitted; the next failed with «%s»; file unchanged by it: %s; read back: %lld\n", written,
                qPrintable(log.errorString().section(QStringLiteral(": "), -1)), same ? "yes" : "NO",
                qint64(readLogFolder(dir.path()).size()));
    check(same && readLogFolder(dir.path()).size() == written, "the log on a full disk");
    // The teacher's files on the same full disk.
    QFile::remove(log.filePath());
    const QString key = dir.filePath(QStringLiteral("key.json"));
    {
        QFile old(key);
        old.open(QIODevice::WriteOnly);
        old.write("old key");
    }
    QString message;
    try {
        writeOutputFiles({{key, QByteArray(200000, 'k')}});
    } catch (const InputError &error) {
        message = error.message();
    }
    const bool kept = fileBytes(key) == "old key" && QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1;
    std::printf("  200 KB output: «%s»; the old file as it was, nothing else left: %s\n", qPrintable(message),
                kept ? "yes" : "NO");
    check(!message.isEmpty() && kept, "output files on a full disk");
    ::umount(at.constData());
}

void heldLock()
{
    std::printf("== A lock held by another program (flock FILE sleep 15)\n");
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    log.append(record(1, 0));
    const int fd = ::open(QFile::encodeName(log.filePath()).constData(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    QElapsedTimer timer;
    timer.start();
    const bool appended = log.append(record(1, 1));
    const qint64 waited = timer.elapsed();
    ::flock(fd, LOCK_UN);
    ::close(fd);
    log.append(record(1, 2));
    const qsizetype read = readLogFolder(dir.path()).size();
    std::printf("  append returned after %lld ms (%s); after the lock, records in the file: %lld of 3\n", waited,
                appended ? "written" : "kept for later", qint64(read));
    check(!appended && read == 3, "a held lock");
}

void traps()
{
    std::printf("== A folder of traps: a link to /dev/zero, a FIFO, a sparse 64 GiB file, 10 MB of one record\n");
    QTemporaryDir dir;
    ResultsLog log(dir.path());
    log.append(record(1, 0));
    QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.csv")));
    ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.csv"))).constData(), 0644);
    {
        QFile sparse(dir.filePath(QStringLiteral("sparse.csv")));
        sparse.open(QIODevice::WriteOnly);
        sparse.resize(qint64(64) << 30);
        QFile huge(dir.filePath(QStringLiteral("huge.csv")));
        huge.open(QIODevice::WriteOnly);
        huge.write("time,pupil,kind,level,seed,task,answer,right,seconds\r\n\"");
        huge.write(QByteArray(10 << 20, 'x'));
    }
    QElapsedTimer timer;
    timer.start();
    QList<LogFileNote> skipped;
    const qsizetype read = readLogFolder(dir.path(), &skipped).size();
    std::printf("  read in %lld ms, peak memory %.0f MiB: %lld record; left out:\n", timer.elapsed(),
                peakKiB() / 1024.0, qint64(read));
    for (const LogFileNote &note : skipped)
        std::printf("    %s — %s\n", qPrintable(note.name), qPrintable(note.reason));
    check(read == 1 && skipped.size() == 3, "the traps left out");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--writer") == 0) {
        ResultsLog log(QString::fromLocal8Bit(argv[2]));
        const int pupil = std::atoi(argv[3]), count = std::atoi(argv[4]);
        // A record a busy lock kept back goes out with the next one, or at the end.
        for (int i = 0; count < 0 || i < count; ++i)
            if (!log.append(record(pupil, i)) && log.pending() == 0)
                return 1;
        return 0;
    }
    const QString self = QCoreApplication::applicationFilePath();
    schoolYear();
    writers(self);
    kills(self);
    fullDisk();
    heldLock();
    traps();
    return failed ? 1 : 0;
}
