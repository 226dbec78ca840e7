// Times a teacher's set of variants as the real program makes it, from
// outside: wall time, CPU time (all threads, user and system) and peak
// resident memory (the kernel's ru_maxrss of the finished process) of
//
//   PROGRAM --variants N --tasks-per-variant 6 --pdf --key [--with-working] --moodle --gift
//
// for each N given (30, 100, 500 unless told), with the working and without
// (the key a table of answers), every kind of taskKinds() at its first
// level, one seed. The floor is the same set written as JSON only: the tasks
// drawn and nothing laid out. Runs alternate between the sizes, the two
// keys and the floor; each figure is a median.
//
//   numsys-bench-variants [--runs N] PROGRAM [COUNT...]

#include "practice/trainer/Task.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kGoalSeconds = 3;
constexpr double kGoalMiB = 150;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "numsys-bench-variants: %s\n", message.c_str());
    std::exit(1);
}

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Sample
{
    double ms = 0;
    double cpuMs = 0;
    double mib = 0;
};

Sample run(const QStringList &command, const QString &log)
{
    std::vector<std::string> words;
    for (const QString &word : command)
        words.push_back(word.toStdString());
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        if (!freopen(log.toLocal8Bit().constData(), "a", stdout) || !freopen(log.toLocal8Bit().constData(), "a", stderr))
            _exit(126);
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        fail(std::string("wait4: ") + std::strerror(errno));
    Sample sample;
    sample.ms = nowMs() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(command.join(QLatin1Char(' ')).toStdString() + " failed (see " + log.toStdString() + ")");
    sample.mib = double(usage.ru_maxrss) / 1024.0; // kB on Linux
    const auto msOf = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    sample.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 5;
    QString program;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (program.isEmpty())
            program = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        else if (std::atoi(argv[i]) > 0)
            counts.push_back(std::atoi(argv[i]));
        else
            fail("usage: numsys-bench-variants [--runs N] PROGRAM [COUNT...]");
    }
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        fail("usage: numsys-bench-variants [--runs N] PROGRAM [COUNT...]");
    if (counts.empty())
        counts = {30, 100, 500};

    QStringList kinds;
    for (const practice::TaskKind &kind : practice::taskKinds())
        kinds << kind.id + QLatin1Char(':') + kind.levels.value(0);
    QTemporaryDir work;
    if (!work.isValid())
        fail("no temporary folder");
    const QDir out(work.path());
    const QString log = out.filePath(QStringLiteral("programs.log"));
    enum Output { Json, Answers, Working };
    const auto command = [&](int count, Output output) {
        QStringList words = {program,
                             QStringLiteral("--variants"),
                             QString::number(count),
                             QStringLiteral("--seed"),
                             QStringLiteral("20260101"),
                             QStringLiteral("--kinds"),
                             kinds.join(QLatin1Char(',')),
                             QStringLiteral("--tasks-per-variant"),
                             QStringLiteral("6")};
        if (output == Json) {
            words << QStringLiteral("--json") << out.filePath(QStringLiteral("variants.json"));
            return words;
        }
        words << QStringLiteral("--pdf") << out.filePath(QStringLiteral("variants.pdf")) << QStringLiteral("--key")
              << out.filePath(QStringLiteral("key.pdf")) << QStringLiteral("--moodle")
              << out.filePath(QStringLiteral("bank.xml")) << QStringLiteral("--gift")
              << out.filePath(QStringLiteral("bank.gift"));
        if (output == Working)
            words << QStringLiteral("--with-working");
        return words;
    };

    struct Row
    {
        int count;
        std::vector<double> ms[3], cpuMs[3], mib[3]; // by Output
    };
    std::vector<Row> rows;
    for (int count : counts)
        rows.push_back({count, {}, {}, {}});
    // One warm run of each fills the page and font caches for all alike.
    for (Row &row : rows)
        for (const Output output : {Json, Answers, Working})
            run(command(row.count, output), log);
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < rows.size(); ++k) {
            Row &row = rows[(size_t(i) + k) % rows.size()];
            // Each of the three first, second and last in turn.
            for (int part = 0; part < 3; ++part) {
                const Output output = Output((part + i) % 3);
                const Sample sample = run(command(row.count, output), log);
                row.ms[output].push_back(sample.ms);
                row.cpuMs[output].push_back(sample.cpuMs);
                row.mib[output].push_back(sample.mib);
            }
        }
    }

    std::printf("--variants N --tasks-per-variant 6 --pdf --key [--with-working] --moodle --gift, "
                "%d kinds, medians of %d runs:\n",
                int(kinds.size()), runs);
    std::printf("  %9s %12s %10s %10s %10s %10s %10s %8s %8s %8s %8s\n", "variants", "key", "wall", "CPU", "peak RSS",
                "JSON wall", "JSON RSS", "/JSON", "/3 s", "RSS/JSON", "/150 MB");
    for (const Output output : {Answers, Working})
        for (const Row &row : rows) {
            const double ms = median(row.ms[output]), mib = median(row.mib[output]);
            const double floorMs = median(row.ms[Json]), floorMib = median(row.mib[Json]);
            std::printf("  %9d %12s %7.0f ms %7.0f ms %6.1f MiB %7.0f ms %6.1f MiB %8.2f %8.2f %8.2f %8.2f\n",
                        row.count, output == Working ? "with working" : "answers", ms, median(row.cpuMs[output]), mib, floorMs, floorMib, ms / floorMs,
                        ms / (kGoalSeconds * 1000), mib / floorMib, mib * 1.048576 / kGoalMiB);
        }
    // Growth per variant between neighbouring sizes: equal steps mean a straight line.
    for (size_t k = 1; k < rows.size(); ++k) {
        const Row &from = rows[k - 1], &to = rows[k];
        const double per = double(to.count - from.count);
        std::printf("  growth from %d to %d variants with the working: %.1f ms and %.2f MiB per variant\n", from.count,
                    to.count, (median(to.ms[Working]) - median(from.ms[Working])) / per,
                    (median(to.mib[Working]) - median(from.mib[Working])) / per);
    }
    const Row &largest = *std::max_element(rows.begin(), rows.end(),
                                           [](const Row &a, const Row &b) { return a.count < b.count; });
    std::printf("ratio variants %d with the working to the goal of 3 s %.2f\n", largest.count,
                median(largest.ms[Working]) / (kGoalSeconds * 1000));
    std::printf("ratio variants %d with the working, peak memory to the goal of 150 MB %.2f\n", largest.count,
                median(largest.mib[Working]) * 1.048576 / kGoalMiB);
    return 0;
}
