// The page «Журнал» on a folder of logs, offscreen: the time from its first
// showing to its figures, the longest the window's thread went without
// handling an event meanwhile, and the peak memory (VmHWM); then a pupil's
// card opened and «Обновить» after one more answer.
//
//   numsys-bench-journalpage FOLDER [--pupils P] [--records R] [--files F]
//
// A FOLDER without log files is first filled with a school's year (600
// pupils × 2,000 records in 40 files by default, as the trainer writes
// them, without its syncing to disk), then the bench starts afresh, so that
// the writing is not in its memory.
#include "ProcessStatus.h"
#include "SchoolYear.h"

#include "practice/trainer/LogFormat.h"
#include "practice/window/JournalPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "numsys-bench-journalpage: %s\n", qPrintable(message));
    std::exit(1);
}

QString machineFile(const QString &folder, int machine)
{
    return QDir(folder).filePath(QStringLiteral("class-pc-%1.csv").arg(machine + 1, 2, 10, QLatin1Char('0')));
}

void generate(const QString &folder, int pupils, int records, int machines)
{
    const QList<practice::TaskKind> kinds = practice::taskKinds();
    for (int machine = 0; machine < machines; ++machine) {
        QRandomGenerator random(quint32(machine + 1));
        QByteArray bytes = practice::logHeader();
        for (int pupil = 0; pupil < pupils; ++pupil)
            for (int r = 0; r < records; ++r)
                if (bench::onMachine(pupil, r, machine, machines))
                    bytes += practice::encodeLogRecord(bench::schoolRecord(pupil, r, random, kinds));
        QFile file(machineFile(folder, machine));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            fail(QStringLiteral("cannot write ") + file.fileName());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int pupils = 600, records = 2000, machines = 40;
    QString folder;
    for (int i = 1; i < args.size(); ++i) {
        const auto value = [&] {
            if (i + 1 >= args.size())
                fail(QStringLiteral("missing value after ") + args[i]);
            return std::max(1, args[++i].toInt());
        };
        if (args[i] == QLatin1String("--pupils"))
            pupils = value();
        else if (args[i] == QLatin1String("--records"))
            records = value();
        else if (args[i] == QLatin1String("--files"))
            machines = value();
        else if (folder.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
            folder = args[i];
        else
            fail(QStringLiteral("usage: numsys-bench-journalpage FOLDER [--pupils P] [--records R] [--files F]"));
    }
    if (folder.isEmpty())
        fail(QStringLiteral("usage: numsys-bench-journalpage FOLDER [--pupils P] [--records R] [--files F]"));
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create ") + folder);
    if (QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty()) {
        QElapsedTimer writing;
        writing.start();
        generate(folder, pupils, records, machines);
        std::printf("wrote %d pupils x %d records in %d files in %.1f s\n", pupils, records, machines,
                    writing.elapsed() / 1000.0);
        ::execv("/proc/self/exe", argv);
        fail(QStringLiteral("cannot start afresh"));
    }
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.csv")}, QDir::Files))
        bytes += file.size();
    std::printf("folder: %.0f MB of logs\n", bytes / 1e6);

    QElapsedTimer built;
    built.start();
    practice::JournalPage page(folder);
    page.resize(960, 720);
    const qint64 construct = built.elapsed();

    // A tick every 5 ms: the widest gap between ticks is the longest the window stood still.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = qMax(longest, sinceTick.restart()); });
    QElapsedTimer shown;
    int readings = 0;
    qint64 grown = 0;
    const auto measured = [&] {
        const qint64 ms = shown.elapsed();
        // The figures are put in the window's thread: that counts as standing still too.
        longest = qMax(longest, sinceTick.elapsed());
        if (++readings == 1) {
            const int rows = page.findChild<QTableView *>(QStringLiteral("journalTable"))->model()->rowCount();
            std::printf("page built in %lld ms; shown to its %d rows in %lld ms; the window's thread stood still "
                        "at most %lld ms meanwhile; peak memory (VmHWM) %.0f MiB\n",
                        construct, rows, ms, longest, statusKb("VmHWM:") / 1024.0);
            // A pupil's card: every task read back from the files, made in a worker thread.
            auto *pupil = page.findChild<QComboBox *>(QStringLiteral("journalCardPupilCombo"));
            pupil->setCurrentIndex(pupil->count() > 1 ? 1 : 0);
            longest = 0;
            sinceTick.restart();
            shown.restart();
            page.findChild<QTabWidget *>(QStringLiteral("journalTabs"))->setCurrentIndex(2);
            return;
        }
        if (readings == 2) {
            // One more answer, then «Обновить».
            practice::LogRecord record;
            record.time = QDateTime::currentDateTime();
            record.pupil = QStringLiteral("Новый ученик");
            record.kind = practice::taskKinds().first().id;
            record.level = practice::taskKinds().first().levels.first();
            record.task = QStringLiteral("Ещё одно задание");
            record.given = QStringLiteral("1");
            record.number = 1;
            QFile file(machineFile(folder, 0));
            grown = file.size();
            if (!file.open(QIODevice::Append) || file.write(practice::encodeLogRecord(record)) <= 0)
                fail(QStringLiteral("cannot append to ") + file.fileName());
            file.close();
            longest = 0;
            sinceTick.restart();
            shown.restart();
            page.refresh();
            return;
        }
        std::printf("«Обновить» after one more answer: shown in %lld ms, the window's thread stood still at most "
                    "%lld ms; peak memory (VmHWM) %.0f MiB\n",
                    ms, longest, statusKb("VmHWM:") / 1024.0);
        // The folder as it was, for the next run.
        QFile::resize(machineFile(folder, 0), grown);
        application.quit();
    };
    QObject::connect(&page, &practice::JournalPage::readingFinished, measured);
    QObject::connect(&page, &practice::JournalPage::cardShown, [&] {
        const int tasks = page.findChild<QTableView *>(QStringLiteral("journalCardTable"))->model()->rowCount();
        longest = qMax(longest, sinceTick.elapsed());
        std::printf("a pupil's card of %d tasks shown in %lld ms, the window's thread stood still at most %lld ms; "
                    "peak memory (VmHWM) %.0f MiB\n",
                    tasks, shown.elapsed(), longest, statusKb("VmHWM:") / 1024.0);
        page.findChild<QTabWidget *>(QStringLiteral("journalTabs"))->setCurrentIndex(0);
        measured();
    });
    tick.start(5);
    sinceTick.start();
    shown.start();
    page.show();
    return application.exec();
}
