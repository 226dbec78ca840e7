#include "content/FileLoad.h"

#include "toolkit/Error.h"
#include "toolkit/Memo.h"

#include <QDir>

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

// Windows-1251 from 0x80 to 0xBF; from 0xC0 on the letters А to я follow in order.
// 0x98 is unassigned and kept as U+0098, as Windows and ICU do.
constexpr char16_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

QString absolutePath(const QString &name)
{
    QString directory = QDir::currentPath();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory + name;
}

QString systemReason(int errorCode)
{
    return trimmedReason(QString::fromLocal8Bit(std::strerror(errorCode)));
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

QString trimmedReason(QString reason)
{
    while (!reason.isEmpty() && (reason.back() <= QLatin1Char(' ') || reason.back() == QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

char16_t windows1251(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return UpperHalf[byte - 0x80];
    return char16_t(0x0410 + (byte - 0xC0));
}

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
    // After normalisation every CR is the first half of a CR LF, so the
    // single pass below gives the same text.
    return memoText(normalised);
}

QString memoText(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = in[i];
        if (c == '\0')
            break;
        if (c == '\r') {
            out[o++] = u'\n';
            if (i + 1 < size && in[i + 1] == '\n')
                ++i;
        } else {
            out[o++] = windows1251(c);
        }
    }
    text.truncate(o);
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
    return memoText(readFile(name));
}

void loadFile(Toolkit::Memo *memo, const QString &name)
{
    memo->replaceText(readText(name));
}

} // namespace FileLoad
