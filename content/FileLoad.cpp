#include "content/FileLoad.h"

#include "toolkit/Error.h"
#include "toolkit/Memo.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileLoad {

namespace {

QString absolutePath(const QString &name)
{
    QString directory = QDir::currentPath();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory + name;
}

QString systemReason(int errorCode)
{
    QString reason = QString::fromLocal8Bit(std::strerror(errorCode));
    while (!reason.isEmpty() && (reason.back() <= QLatin1Char(' ') || reason.back() == QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Closes the descriptor on every way out.
struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The entry of the working directory whose name equals the given one but for
// letter case; the first in byte order when there are several.
std::string caseInsensitiveMatch(const std::string &name)
{
    DIR *directory = ::opendir(".");
    if (!directory)
        return {};
    std::vector<std::string> matches;
    while (const dirent *entry = ::readdir(directory)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0)
            matches.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    if (matches.empty())
        return {};
    return *std::min_element(matches.begin(), matches.end());
}

int openForReading(const std::string &name)
{
    return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

[[noreturn]] void failOpen(const QString &name, int errorCode)
{
    throw Error(openFailureMessage(name, errorCode));
}

[[noreturn]] void failCapacity()
{
    throw Error(QStringLiteral("Text exceeds memo capacity"));
}

} // namespace

QByteArray normaliseLineBreaks(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    const char *in = bytes.constData();
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i] == '\r' || in[i] == '\n')
            ++breaks;
    }
    QByteArray result;
    result.resize(size + breaks);
    char *out = result.data();
    qsizetype o = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = in[i];
        if (c == '\r') {
            out[o++] = '\r';
            out[o++] = '\n';
            if (i + 1 < size && in[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out[o++] = '\r';
            out[o++] = '\n';
        } else {
            out[o++] = c;
        }
    }
    result.truncate(o);
    return result;
}

QString decodeText(const QByteArray &normalised)
{
    qsizetype end = normalised.indexOf('\0');
    if (end < 0)
        end = normalised.size();
    // After normalisation every CR is the first half of a CR LF.
    QByteArray bytes;
    bytes.reserve(end);
    std::copy_if(normalised.constBegin(), normalised.constBegin() + end, std::back_inserter(bytes),
                 [](char c) { return c != '\r'; });
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        throw Error(QStringLiteral("The Windows-1251 code page is not available"));
    QString text = decoder.decode(bytes);
    return text;
}

QString openFailureMessage(const QString &name, int errorCode)
{
    return QStringLiteral("Cannot open file \"") + absolutePath(name) + QStringLiteral("\". ")
        + systemReason(errorCode);
}

QByteArray readFile(const QString &name)
{
    const std::string localName = QFile::encodeName(name).toStdString();
    FileDescriptor file;
    file.fd = openForReading(localName);
    if (file.fd < 0 && errno == ENOENT) {
        const std::string other = caseInsensitiveMatch(localName);
        if (!other.empty())
            file.fd = openForReading(other);
        else
            errno = ENOENT;
    }
    if (file.fd < 0)
        failOpen(name, errno);

    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        failOpen(name, errno);
    // Only a regular file is a text: a directory, a FIFO or a device would
    // block or never end.
    if (S_ISDIR(status.st_mode))
        failOpen(name, EISDIR);
    if (!S_ISREG(status.st_mode))
        failOpen(name, EINVAL);
    if (status.st_size > Toolkit::Memo::Capacity)
        failCapacity();

    // The size may change while we read; never take more than capacity + 1.
    QByteArray bytes;
    qsizetype length = 0;
    qsizetype chunk = std::max<qsizetype>(qsizetype(status.st_size) + 1, 4096);
    for (;;) {
        if (length > Toolkit::Memo::Capacity)
            failCapacity();
        const qsizetype room = std::min<qsizetype>(chunk, Toolkit::Memo::Capacity + 1 - length);
        bytes.resize(length + room);
        const ssize_t got = ::read(file.fd, bytes.data() + length, size_t(room));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int errorCode = errno;
            throw Error(QStringLiteral("Cannot read file \"") + absolutePath(name)
                        + QStringLiteral("\". ") + systemReason(errorCode));
        }
        if (got == 0)
            break;
        length += got;
        chunk = std::max<qsizetype>(chunk, 65536);
    }
    bytes.truncate(length);
    if (length > Toolkit::Memo::Capacity)
        failCapacity();
    return bytes;
}

QString readText(const QString &name)
{
    return decodeText(normaliseLineBreaks(readFile(name)));
}

void loadFile(Toolkit::Memo *memo, const QString &name)
{
    memo->replaceText(readText(name));
}

} // namespace FileLoad
