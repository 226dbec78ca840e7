// The results log: one CSV file per machine, so that a classroom can share a
// network folder without two machines ever writing the same file. Each record
// goes out in one write() on a descriptor opened with O_APPEND, under flock,
// then fsync: an interrupted writer leaves at most its own line unfinished.
#include "practice/trainer/ResultsLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace practice {

namespace {

const QByteArray Header = "time,pupil,kind,level,seed,task,answer,right,seconds\r\n";

// Values lose any carriage return, so that CR LF only ever ends a record: a
// record torn by a stopped writer then stays within its own line.
QByteArray csvField(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n')) {
        bytes.replace('"', "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray csvLine(const LogRecord &r)
{
    // Local time with its offset from UTC, so that machines in other zones still agree.
    const QDateTime time = r.time.toOffsetFromUtc(r.time.offsetFromUtc());
    const QStringList fields{time.toString(Qt::ISODateWithMs), r.pupil, r.kind, r.level,
                             QString::number(r.seed), r.task, r.given,
                             r.right ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(r.seconds, 'f', 1)};
    QByteArray line;
    for (const QString &field : fields) {
        if (!line.isEmpty())
            line += ',';
        line += csvField(field);
    }
    return line + "\r\n";
}

// One RFC 4180 record; nothing when its quotes do not close.
std::optional<QStringList> csvRecord(const QByteArray &line)
{
    QStringList fields;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields << QString::fromUtf8(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    fields << QString::fromUtf8(field);
    return fields;
}

// Every whole record; whatever follows the last CR LF is a record a writer
// did not finish, and is left out.
QList<QStringList> csvRecords(const QByteArray &data)
{
    QList<QStringList> records;
    QList<QByteArray> lines = data.split('\r');
    lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.startsWith('\n'))
            line.remove(0, 1);
        if (const std::optional<QStringList> fields = csvRecord(line))
            records << *fields;
    }
    return records;
}

QString hostFileName()
{
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    if (host.isEmpty() || host.startsWith(QLatin1Char('.')))
        host.prepend(QStringLiteral("host"));
    return host + QStringLiteral(".csv");
}

QString systemError(const QString &what, int error)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

ResultsLog::ResultsLog(const QString &folder) : m_folder(folder) {}

QString ResultsLog::filePath() const
{
    return QDir(m_folder).filePath(hostFileName());
}

QString ResultsLog::errorString() const
{
    return m_error;
}

bool ResultsLog::append(const LogRecord &record)
{
    m_error.clear();
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("Не удалось создать папку журнала %1").arg(m_folder);
        return false;
    }
    const QByteArray path = QFile::encodeName(filePath());
    const int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_error = systemError(QStringLiteral("Не удалось открыть журнал %1").arg(filePath()), errno);
        return false;
    }
    // Network file systems may not lock; the file is this machine's own then anyway.
    const bool locked = ::flock(fd, LOCK_EX) == 0;
    struct stat info {};
    QByteArray bytes = csvLine(record);
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && info.st_size == 0) {
        bytes.prepend(Header);
    } else if (ok) {
        // A line left unfinished by a stopped writer stays a line of its own.
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
            bytes.prepend("\r\n");
    }
    int error = ok ? 0 : errno;
    if (ok) {
        const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
        if (written != bytes.size()) {
            error = written < 0 ? errno : ENOSPC;
            // A part of a record would glue onto the next one: take it back.
            if (written > 0 && ::ftruncate(fd, info.st_size) != 0)
                error = errno;
            ok = false;
        } else if (::fsync(fd) != 0) {
            error = errno;
            ok = false;
        }
    }
    if (locked)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    if (!ok)
        m_error = systemError(QStringLiteral("Не удалось записать результат в журнал %1").arg(filePath()), error);
    return ok;
}

QString defaultLogFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QList<LogRecord> readLogFolder(const QString &folder)
{
    QList<LogRecord> records;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QStringList &fields : csvRecords(file.readAll())) {
            if (fields.size() != 9 || fields[0] == QLatin1String("time"))
                continue;
            LogRecord r;
            r.time = QDateTime::fromString(fields[0], Qt::ISODateWithMs);
            bool seedOk = false, secondsOk = false;
            r.pupil = fields[1];
            r.kind = fields[2];
            r.level = fields[3];
            r.seed = fields[4].toULongLong(&seedOk);
            r.task = fields[5];
            r.given = fields[6];
            r.right = fields[7] == QLatin1String("1");
            r.seconds = fields[8].toDouble(&secondsOk);
            if (!r.time.isValid() || !seedOk || !secondsOk
                || (fields[7] != QLatin1String("0") && fields[7] != QLatin1String("1")))
                continue;
            records << r;
        }
    }
    return records;
}

} // namespace practice
