#include "practice/teacher/OutputFiles.h"

#include "practice/engine/InputError.h"
#include "practice/trainer/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace practice {

namespace {

struct Pending
{
    QString shown;       // the name as given
    QByteArray target;   // the file written, links resolved
    QByteArray folder;
    QByteArray temporary;
    QByteArray backup;   // a second name of the old file while the new ones go in
    bool existed = false;
};

[[noreturn]] void fail(const QString &shown, const QString &why)
{
    throw InputError(QStringLiteral("Не удалось записать «%1»: %2.").arg(shown, why));
}

// The regular file a name stands for, and its identity for finding one file named twice.
QByteArray resolve(Pending &file, QString *identity)
{
    const QFileInfo info(file.shown);
    QString path = info.absoluteFilePath();
    if (info.isSymLink()) {
        path = info.canonicalFilePath();
        if (path.isEmpty())
            fail(file.shown, QStringLiteral("ссылка ведёт к файлу, которого нет"));
    }
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            fail(file.shown, QStringLiteral("это папка"));
        if (!S_ISREG(st.st_mode))
            fail(file.shown, QStringLiteral("это не обычный файл (устройство, канал или сокет)"));
        file.existed = true;
        *identity = QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
        return encoded;
    }
    if (errno != ENOENT)
        fail(file.shown, fileErrorText(errno));
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        fail(file.shown, QStringLiteral("нет папки %1").arg(QDir::toNativeSeparators(folder)));
    path = QDir(canonical).filePath(QFileInfo(path).fileName());
    *identity = path;
    return QFile::encodeName(path);
}

void writeAll(int fd, const QByteArray &bytes, int *error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *error = written < 0 ? errno : ENOSPC;
            return;
        }
        done += written;
    }
}

// Pieces gathered to a block, so that small ones cost few system calls.
class BlockWriter
{
public:
    BlockWriter(int fd, const QString &shown) : m_fd(fd), m_shown(shown) { m_block.reserve(Block); }

    void add(const QByteArray &bytes)
    {
        if (m_block.size() + bytes.size() > Block)
            flush();
        if (bytes.size() >= Block)
            put(bytes);
        else
            m_block += bytes;
    }
    void flush()
    {
        put(m_block);
        m_block.clear();
    }

private:
    static constexpr qsizetype Block = 1 << 16;

    void put(const QByteArray &bytes)
    {
        int error = 0;
        writeAll(m_fd, bytes, &error);
        if (error)
            fail(m_shown, fileErrorText(error));
    }

    int m_fd;
    QString m_shown;
    QByteArray m_block;
};

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

class Transaction
{
public:
    ~Transaction()
    {
        // Unless all went in: the old files renamed over are put back, new ones taken away.
        if (!m_done) {
            for (auto it = m_committed.rbegin(); it != m_committed.rend(); ++it) {
                Pending &file = m_files[*it];
                if (!file.backup.isEmpty() && ::rename(file.backup.constData(), file.target.constData()) == 0)
                    file.backup.clear();
                else if (!file.existed)
                    ::unlink(file.target.constData());
            }
        }
        for (const Pending &file : m_files) {
            if (!file.temporary.isEmpty())
                ::unlink(file.temporary.constData());
            if (!file.backup.isEmpty())
                ::unlink(file.backup.constData());
        }
    }

    std::vector<Pending> m_files;
    std::vector<size_t> m_committed;
    bool m_done = false;
};

QByteArray backupName(const QByteArray &folder, const QByteArray &name)
{
    return folder + "/." + name + ".old-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

void writeOutputFiles(const QList<OutputFile> &files)
{
    Transaction work;
    QStringList identities;
    for (const OutputFile &given : files) {
        Pending file;
        file.shown = given.path;
        if (file.shown.isEmpty())
            throw InputError(QStringLiteral("Не указано имя файла."));
        QString identity;
        file.target = resolve(file, &identity);
        const qsizetype twice = identities.indexOf(identity);
        if (twice >= 0)
            throw InputError(QStringLiteral("Файл «%1» указан дважды (и как «%2»).")
                                 .arg(file.shown, work.m_files[size_t(twice)].shown));
        identities << identity;
        const qsizetype slash = file.target.lastIndexOf('/');
        file.folder = slash > 0 ? file.target.left(slash) : QByteArray("/");
        work.m_files.push_back(file);
    }

    // Every file whole on disk before any is put in place.
    for (size_t i = 0; i < work.m_files.size(); ++i) {
        Pending &file = work.m_files[i];
        const QByteArray name = file.target.mid(file.target.lastIndexOf('/') + 1);
        QByteArray temporary = file.folder + "/." + name + ".XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            fail(file.shown, fileErrorText(errno));
        file.temporary = temporary;
        // The new file keeps the old one's permissions, or takes the usual ones.
        struct stat st {};
        mode_t mode = 0666;
        if (file.existed && ::stat(file.target.constData(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        int error = 0;
        if (::fchmod(fd, mode) != 0)
            error = errno;
        // A full disk may show only at the flush or at the close.
        const OutputFile &given = files[qsizetype(i)];
        if (!error && given.write) {
            try {
                BlockWriter writer(fd, file.shown);
                given.write([&writer](const QByteArray &bytes) { writer.add(bytes); });
                writer.flush();
            } catch (...) {
                ::close(fd);
                throw;
            }
        } else if (!error) {
            writeAll(fd, given.bytes, &error);
        }
        if (!error && ::fsync(fd) != 0)
            error = errno;
        if (::close(fd) != 0 && !error)
            error = errno;
        if (error)
            fail(file.shown, fileErrorText(error));
    }

    for (Pending &file : work.m_files) {
        if (!file.existed)
            continue;
        // A second name keeps the old file while the new ones go in; a file
        // system without hard links goes without.
        const QByteArray name = file.target.mid(file.target.lastIndexOf('/') + 1);
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QByteArray backup = backupName(file.folder, name);
            if (::link(file.target.constData(), backup.constData()) == 0) {
                file.backup = backup;
                break;
            }
            if (errno != EEXIST)
                break;
        }
    }
    for (size_t i = 0; i < work.m_files.size(); ++i) {
        Pending &file = work.m_files[i];
        if (::rename(file.temporary.constData(), file.target.constData()) != 0)
            fail(file.shown, fileErrorText(errno));
        file.temporary.clear();
        work.m_committed.push_back(i);
    }
    for (const Pending &file : work.m_files)
        syncFolder(file.folder);
    work.m_committed.clear();
    work.m_done = true;
}

} // namespace practice
