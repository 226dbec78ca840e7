#pragma once

#include "practice/trainer/ResultsLog.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace practice {

// A file of the log folder left out, wholly or in part, and why (in Russian).
struct LogFileNote
{
    QString name;
    QString reason;
};

// Where a record lies in its file: read back from there when its text is needed.
struct LogPlace
{
    qint64 offset = 0;
    qint64 length = 0;
};

struct LogFolderRead
{
    QStringList files;          // the log files read, by name
    QList<LogFileNote> skipped; // not read, or with records left out
    QStringList reset;          // files whose records given before no longer count: replaced, shrunk or gone
    qint64 records = 0;         // records given in this pass
    bool stopped = false;       // the pass was stopped before its end
};

// Reads the log files of a folder as a stream, record by record, in bounded
// memory; a second read() gives only what was added since the first.
// Only regular *.csv files are read: links, devices and FIFOs are left out,
// and so are files beyond maxFileBytes and records beyond maxRecordBytes.
class LogFolderReader
{
public:
    static constexpr qint64 maxFileBytes = qint64(1) << 30;
    static constexpr qsizetype maxRecordBytes = qsizetype(1) << 20;

    using Sink = std::function<void(const QString &file, const LogRecord &record, const LogPlace &place)>;

    explicit LogFolderReader(const QString &folder);
    QString folder() const { return m_folder; }

    // Safe to call from a worker thread; `stop` may be set from another.
    // With threads > 1 that many files are read side by side: the sink is
    // then called from those threads, but by one at a time, and the records
    // of each file come in their order.
    LogFolderRead read(const Sink &sink, const std::atomic<bool> *stop = nullptr, int threads = 1);

    struct FileState
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 offset = 0; // where the first record not yet read starts
        qint64 size = 0;
        qint64 left = 0;   // records left out so far
        bool header = false;
    };

private:
    struct FilePass;
    using Batch = std::vector<std::pair<LogRecord, LogPlace>>;
    using BatchSink = std::function<void(const QString &file, Batch &batch)>;
    static void readFile(const QString &path, FilePass &pass, const BatchSink &deliver,
                         const std::atomic<bool> *stop);

    QString m_folder;
    QHash<QString, FileState> m_files;
};

} // namespace practice
