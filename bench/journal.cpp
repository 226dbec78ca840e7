// Times the journal at a school's scale: a results folder of FILES log
// files (one per machine) holding PUPILS × RECORDS marked answers, written
// by the trainer's own ResultsLog, then read and summed up per pupil and
// kind by readLogFolder() and summarize(), the functions «Журнал» uses.
//
//   numsys-bench-journal [--runs N] [--pupils P] [--records R] [--files F] [--keep DIR]
//
// The results log syncs every record to disk, so writing a school's year
// takes minutes; --keep DIR writes it into DIR once and reads it from there
// on later runs while the sizes stay the same.
//
// Each reading runs in a fresh process, so its peak memory (VmHWM) is its
// own. The floor reads the same files whole and decodes them to text,
// nothing parsed: the least any reader of them costs. Readings alternate
// with the floor; each figure is a median.

#include "ProcessStatus.h"
#include "SchoolYear.h"

#include "practice/trainer/Journal.h"
#include "practice/trainer/ResultsLog.h"
#include "practice/trainer/Task.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "numsys-bench-journal: %s\n", qPrintable(message));
    std::exit(1);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Records of one machine's file: every pupil's answers spread over the
// machines of the school, through a school year.
void writeMachine(const QString &folder, int machine, int machines, int pupils, int records,
                  const QList<practice::TaskKind> &kinds)
{
    practice::ResultsLog log(folder);
    QRandomGenerator random(quint32(machine + 1));
    for (int pupil = 0; pupil < pupils; ++pupil) {
        for (int r = 0; r < records; ++r) {
            if (!bench::onMachine(pupil, r, machine, machines))
                continue;
            if (!log.append(bench::schoolRecord(pupil, r, random, kinds)))
                fail(log.errorString());
        }
    }
}

void generate(const QString &folder, int machines, int pupils, int records)
{
    const QList<practice::TaskKind> kinds = practice::taskKinds();
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral("staging-XXXXXX")));
    if (!staging.isValid())
        fail(QStringLiteral("cannot write in ") + folder);
    const int threads = int(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int machine = t; machine < machines; machine += threads)
                writeMachine(staging.filePath(QString::number(machine)), machine, machines, pupils, records, kinds);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // Each machine wrote its file under its own host name; the folder holds them all.
    for (int machine = 0; machine < machines; ++machine) {
        const QDir from(staging.filePath(QString::number(machine)));
        const QStringList files = from.entryList({QStringLiteral("*.csv")}, QDir::Files);
        if (files.size() != 1)
            fail(QStringLiteral("machine %1 wrote %2 files").arg(machine).arg(files.size()));
        const QString to = QDir(folder).filePath(QStringLiteral("class-pc-%1.csv").arg(machine + 1, 2, 10, QLatin1Char('0')));
        if (!QFile::rename(from.filePath(files.first()), to))
            fail(QStringLiteral("cannot move ") + files.first());
    }
}

// In the child: one reading, printed as "ms records rows VmHWM-kB VmRSS-before-kB".
int readOnce(const QString &folder, bool floor)
{
    const long before = statusKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    qsizetype records = 0, rows = 0;
    if (floor) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                fail(QStringLiteral("cannot read ") + name);
            const QString text = QString::fromUtf8(file.readAll());
            records += text.count(QLatin1Char('\n')) - 1;
            ++rows;
        }
    } else {
        const QList<practice::LogRecord> read = practice::readLogFolder(folder);
        records = read.size();
        rows = practice::summarize(read).size();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%.3f %lld %lld %ld %ld\n", ms, qint64(records), qint64(rows), statusKb("VmHWM:"), before);
    return 0;
}

struct Reading
{
    double ms = 0;
    qint64 records = 0;
    qint64 rows = 0;
    double hwmMiB = 0;
    double growthMiB = 0;
};

Reading readInChild(const QString &folder, bool floor)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {floor ? QStringLiteral("--read-floor") : QStringLiteral("--read"), folder});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        fail(QStringLiteral("the reading process failed"));
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (fields.size() != 5)
        fail(QStringLiteral("the reading process said nothing readable"));
    Reading reading;
    reading.ms = fields[0].toDouble();
    reading.records = fields[1].toLongLong();
    reading.rows = fields[2].toLongLong();
    reading.hwmMiB = fields[3].toDouble() / 1024.0;
    reading.growthMiB = (fields[3].toDouble() - fields[4].toDouble()) / 1024.0;
    return reading;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && (args[1] == QLatin1String("--read") || args[1] == QLatin1String("--read-floor")))
        return readOnce(args[2], args[1] == QLatin1String("--read-floor"));

    int runs = 5, pupils = 600, records = 2000, machines = 40;
    QString dir;
    for (int i = 1; i < args.size(); ++i) {
        const auto value = [&]() {
            if (i + 1 >= args.size())
                fail(QStringLiteral("missing value after ") + args[i]);
            return args[++i];
        };
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, value().toInt());
        else if (args[i] == QLatin1String("--pupils"))
            pupils = std::max(1, value().toInt());
        else if (args[i] == QLatin1String("--records"))
            records = std::max(1, value().toInt());
        else if (args[i] == QLatin1String("--files"))
            machines = std::max(1, value().toInt());
        else if (args[i] == QLatin1String("--keep"))
            dir = value();
        else
            fail(QStringLiteral("usage: numsys-bench-journal [--runs N] [--pupils P] [--records R] [--files F] [--keep DIR]"));
    }

    QTemporaryDir temporary;
    QString folder = dir;
    if (folder.isEmpty()) {
        if (!temporary.isValid())
            fail(QStringLiteral("no folder to write the logs in"));
        folder = temporary.path();
    }
    // The sizes and the record's form the kept folder was written with.
    const QByteArray stamp = QStringLiteral("%1 pupils, %2 records, %3 files, %4 kinds\n")
                                 .arg(pupils).arg(records).arg(machines).arg(practice::taskKinds().size())
                                 .toUtf8();
    const QString stampPath = QDir(folder).filePath(QStringLiteral("written-for.txt"));
    QFile stampFile(stampPath);
    const bool kept = !dir.isEmpty() && stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp;
    stampFile.close();
    QElapsedTimer clock;
    clock.start();
    if (!kept) {
        if (!dir.isEmpty()) {
            QDir(folder).removeRecursively();
            if (!QDir().mkpath(folder))
                fail(QStringLiteral("cannot create ") + folder);
        }
        generate(folder, machines, pupils, records);
        if (!dir.isEmpty() && (!stampFile.open(QIODevice::WriteOnly) || stampFile.write(stamp) != stamp.size()))
            fail(QStringLiteral("cannot write ") + stampPath);
    }
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.csv")}, QDir::Files))
        bytes += file.size();
    const qint64 expected = qint64(pupils) * records;
    std::printf("the journal of %d pupils x %d records in %d log files: %lld records, %.1f MiB on disk "
                "(%s)\n",
                pupils, records, machines, expected, double(bytes) / 1048576.0,
                kept ? "written by an earlier run"
                     : qPrintable(QStringLiteral("written by the results log in %1 s")
                                      .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1)));

    readInChild(folder, false); // warm: the page cache holds the files for both alike
    std::vector<double> ms, hwm, growth, floorMs, floorHwm, floorGrowth;
    qint64 rows = 0;
    for (int i = 0; i < runs; ++i) {
        for (int part = 0; part < 2; ++part) {
            const bool floor = (part == 0) == (i % 2 == 1);
            const Reading reading = readInChild(folder, floor);
            if (!floor && reading.records != expected)
                fail(QStringLiteral("readLogFolder() read %1 of %2 records").arg(reading.records).arg(expected));
            if (floor && reading.records != expected)
                fail(QStringLiteral("the files hold %1 lines of records, not %2").arg(reading.records).arg(expected));
            if (!floor)
                rows = reading.rows;
            (floor ? floorMs : ms).push_back(reading.ms);
            (floor ? floorHwm : hwm).push_back(reading.hwmMiB);
            (floor ? floorGrowth : growth).push_back(reading.growthMiB);
        }
    }
    if (rows != qint64(pupils) * std::min<qint64>(practice::taskKinds().size(), records))
        fail(QStringLiteral("summarize() gave %1 rows of pupil and kind").arg(rows));
    std::printf("readLogFolder() + summarize(), each in a fresh process, medians of %d runs:\n", runs);
    std::printf("  ours  %8.0f ms  VmHWM %7.1f MiB (+%.1f MiB while reading)  %lld rows of pupil and kind\n",
                median(ms), median(hwm), median(growth), rows);
    std::printf("  floor %8.0f ms  VmHWM %7.1f MiB (+%.1f MiB while reading)  the files read whole as text\n",
                median(floorMs), median(floorHwm), median(floorGrowth));
    std::printf("ratio journal reading to reading the files as text %.2f\n", median(ms) / median(floorMs));
    std::printf("ratio journal memory growth to reading the files as text %.2f (%.1f bytes per record)\n",
                median(growth) / median(floorGrowth), median(growth) * 1048576.0 / double(expected));
    return 0;
}
