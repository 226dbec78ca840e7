#include "practice/trainer/LogReader.h"

#include "practice/trainer/FileErrors.h"
#include "practice/trainer/LogFormat.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace practice {

namespace {

constexpr qsizetype chunkBytes = 1 << 20;
// Records handed to the sink at a time, so that readers side by side seldom wait for it.
constexpr size_t batchRecords = 4096;

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool isHeader(const QList<QByteArrayView> &fields)
{
    return fields.size() >= 2 && fields[0] == "time" && fields[1] == "pupil";
}

} // namespace

LogFolderReader::LogFolderReader(const QString &folder) : m_folder(folder) {}

// What one file gave in a pass.
struct LogFolderReader::FilePass
{
    QString name;
    bool known = false;      // read in an earlier pass
    FileState state;
    bool read = false;       // a log read, wholly or in part
    bool reset = false;      // its earlier records no longer count
    QList<LogFileNote> notes;
    qint64 records = 0;
    bool stopped = false;
};

void LogFolderReader::readFile(const QString &path, FilePass &pass, const BatchSink &deliver,
                               const std::atomic<bool> *stop)
{
    const QString &name = pass.name;
    auto skip = [&](const QString &reason) {
        pass.notes << LogFileNote{name, reason};
        pass.reset = pass.known;
    };
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0)
        return skip(fileErrorText(errno));
    if (S_ISLNK(info.st_mode))
        return skip(QStringLiteral("символическая ссылка, а не файл"));
    if (S_ISDIR(info.st_mode))
        return skip(QStringLiteral("папка, а не файл"));
    // No symlink is followed and a FIFO does not block the open.
    const Descriptor fd(::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return skip(fileErrorText(errno));
    if (::fstat(fd.get(), &info) != 0)
        return skip(fileErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return skip(QStringLiteral("не обычный файл (устройство, канал или сокет)"));
    if (info.st_size > maxFileBytes)
        return skip(QStringLiteral("файл больше %1 МиБ").arg(maxFileBytes >> 20));

    FileState state;
    if (pass.known) {
        if (pass.state.device == quint64(info.st_dev) && pass.state.inode == quint64(info.st_ino)
            && pass.state.size <= info.st_size)
            state = pass.state;
        else
            pass.reset = true;
    }
    state.device = info.st_dev;
    state.inode = info.st_ino;
    const qint64 end = info.st_size;
    qint64 at = state.offset;
    if (at == 0) {
        // A spreadsheet may save the file with a byte-order mark.
        char bom[3];
        if (::pread(fd.get(), bom, 3, 0) == 3 && QByteArrayView(bom, 3) == "\xEF\xBB\xBF")
            at = 3;
    }
    const qint64 start = at;

    CsvSplitter splitter(maxRecordBytes);
    bool notLog = false;
    qint64 bad = 0;
    int readError = 0;
    Batch batch;
    const auto onRecord = [&](const QList<QByteArrayView> &fields, bool firstQuoted) {
        if (notLog)
            return;
        if (!state.header) {
            // A log starts with its header; anything else is some other CSV.
            if (!isHeader(fields))
                notLog = true;
            state.header = true;
            return;
        }
        if (isHeader(fields))
            return;
        if (std::optional<LogRecord> record = decodeLogRecord(fields, firstQuoted)) {
            batch.emplace_back(std::move(*record), LogPlace{start + splitter.recordStart(),
                                                            splitter.recordEnd() - splitter.recordStart()});
            if (batch.size() >= batchRecords) {
                deliver(name, batch);
                batch.clear();
            }
        } else {
            ++bad;
        }
    };
    QByteArray buffer(chunkBytes, Qt::Uninitialized);
    while (at < end && !notLog) {
        if (stop && stop->load()) {
            pass.stopped = true;
            break;
        }
        const ssize_t got = ::pread(fd.get(), buffer.data(), size_t(qMin<qint64>(chunkBytes, end - at)), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            readError = got < 0 ? errno : 0;
            break;
        }
        splitter.feed(buffer.constData(), got, onRecord);
        at += got;
    }
    if (notLog) {
        // Whatever it gave before it showed itself for what it is was not a record.
        return skip(QStringLiteral("не журнал: первая строка — не заголовок журнала"));
    }
    if (!batch.empty())
        deliver(name, batch);
    pass.read = true;
    state.offset = start + splitter.consumed();
    state.size = qMax(state.offset, at);
    state.left += bad + splitter.dropped();
    pass.state = state;
    if (readError)
        pass.notes << LogFileNote{name, QStringLiteral("прочитан не до конца: %1").arg(fileErrorText(readError))};
    else if (state.left > 0)
        pass.notes << LogFileNote{name, QStringLiteral("пропущено повреждённых или слишком длинных записей: %1")
                                            .arg(state.left)};
}

LogFolderRead LogFolderReader::read(const Sink &sink, const std::atomic<bool> *stop, int threads)
{
    LogFolderRead result;
    const QDir dir(m_folder);
    // System lists broken links, devices and FIFOs as well, so that they can be named.
    const QStringList names = dir.entryList({QStringLiteral("*.csv")},
                                            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name);
    const QSet<QString> present(names.cbegin(), names.cend());
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (!present.contains(it.key())) {
            result.reset << it.key();
            it = m_files.erase(it);
        } else {
            ++it;
        }
    }

    std::vector<FilePass> passes(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        FilePass &pass = passes[size_t(i)];
        pass.name = names[i];
        const auto known = m_files.constFind(names[i]);
        pass.known = known != m_files.cend();
        if (pass.known)
            pass.state = *known;
    }

    // Files are read side by side; the sink takes one batch at a time.
    std::mutex sinkLock;
    const BatchSink deliver = [&](const QString &name, Batch &batch) {
        const std::lock_guard<std::mutex> hold(sinkLock);
        for (const auto &[record, place] : batch)
            sink(name, record, place);
        result.records += qint64(batch.size());
    };
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < passes.size(); i = next++) {
            if (stop && stop->load()) {
                passes[i].stopped = true;
                continue;
            }
            readFile(dir.filePath(passes[i].name), passes[i], deliver, stop);
        }
    };
    const int helpers = int(qMin<qsizetype>(qMax(threads, 1), names.size())) - 1;
    std::vector<std::thread> workers;
    for (int i = 0; i < helpers; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();

    for (const FilePass &pass : passes) {
        result.stopped = result.stopped || pass.stopped;
        if (pass.reset)
            result.reset << pass.name;
        result.skipped << pass.notes;
        if (pass.read) {
            result.files << pass.name;
            m_files.insert(pass.name, pass.state);
        } else if (!pass.stopped) {
            m_files.remove(pass.name);
        }
    }
    return result;
}

QList<LogRecord> readLogFolder(const QString &folder, QList<LogFileNote> *skipped)
{
    QList<LogRecord> records;
    LogFolderReader reader(folder);
    const LogFolderRead read = reader.read([&](const QString &, const LogRecord &r, const LogPlace &) { records << r; });
    if (skipped)
        *skipped = read.skipped;
    return records;
}

} // namespace practice
