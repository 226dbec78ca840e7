#include "practice/trainer/LogFormat.h"

#include <QStringList>

#include <cstring>

namespace practice {

namespace {

constexpr int OlderFields = 9;
constexpr int LaterFields = 15;

bool startsFormula(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    switch (bytes[0]) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': case '\'':
        return true;
    default:
        return bytes.startsWith("\xE2\x88\x92"); // U+2212, the minus sign
    }
}

// Values lose any carriage return, so that CR LF only ever ends a record: a
// record torn by a stopped writer then stays within its own line.
QByteArray csvField(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    if (startsFormula(bytes))
        bytes.prepend('\'');
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

int digits(const char *p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// The form the log writes, "2026-12-23T10:00:01.000+03:00", without Qt's
// general parser, which costs more than all the rest of a record.
QDateTime quickTime(QByteArrayView text)
{
    const char *p = text.data();
    const qsizetype n = text.size();
    if (n < 19 || p[4] != '-' || p[7] != '-' || p[10] != 'T' || p[13] != ':' || p[16] != ':')
        return {};
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    int ms = 0;
    qsizetype at = 19;
    if (at < n && p[at] == '.') {
        if (n < at + 4 || (ms = digits(p + at + 1, 3)) < 0)
            return {};
        at += 4;
    }
    const QTime time(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2), ms);
    if (!date.isValid() || !time.isValid())
        return {};
    if (at == n)
        return QDateTime(date, time);
    if (at + 1 == n && p[at] == 'Z')
        return QDateTime(date, time, Qt::UTC);
    if (at + 6 != n || (p[at] != '+' && p[at] != '-') || p[at + 3] != ':')
        return {};
    const int hours = digits(p + at + 1, 2), minutes = digits(p + at + 4, 2);
    if (hours < 0 || minutes < 0 || hours > 14 || minutes > 59)
        return {};
    const int offset = (p[at] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QString text(QByteArrayView field, bool escaped)
{
    if (escaped && field.startsWith('\''))
        field = field.sliced(1);
    return QString::fromUtf8(field);
}

} // namespace

QByteArray logHeader()
{
    return "time,pupil,kind,level,seed,task,answer,right,seconds,class,number,attempt,hint,mistake,work\r\n";
}

QByteArray encodeLogRecord(const LogRecord &r)
{
    // Local time with its offset from UTC, so that machines in other zones still agree.
    const QDateTime time = r.time.toOffsetFromUtc(r.time.offsetFromUtc());
    const QStringList fields{time.toString(Qt::ISODateWithMs), r.pupil, r.kind, r.level,
                             QString::number(r.seed), r.task, r.given,
                             r.right ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(r.seconds, 'f', 1), r.pupilClass, QString::number(r.number),
                             QString::number(r.attempt), r.hint ? QStringLiteral("1") : QStringLiteral("0"),
                             r.mistake, r.work};
    QByteArray line;
    for (const QString &field : fields) {
        if (!line.isEmpty())
            line += ',';
        line += csvField(field);
    }
    return line + "\r\n";
}

std::optional<LogRecord> decodeLogRecord(const QList<QByteArrayView> &fields, bool firstQuoted)
{
    if (fields.size() < OlderFields || fields[0] == "time")
        return std::nullopt;
    // The log's own writer gives every field: fewer is a record cut off
    // between two fields, or between the quotes of a doubled one.
    if (firstQuoted && fields.size() < LaterFields)
        return std::nullopt;
    // Only the later form escapes; an older record reads exactly as written.
    const bool escaped = firstQuoted || fields.size() > OlderFields;
    auto field = [&](int i) {
        QByteArrayView f = fields[i];
        return escaped && f.startsWith('\'') ? f.sliced(1) : f;
    };
    auto flag = [&](int i, bool *value) {
        const QByteArrayView f = field(i);
        *value = f == "1";
        return f == "1" || f == "0";
    };
    LogRecord r;
    r.time = quickTime(field(0));
    if (!r.time.isValid())
        r.time = QDateTime::fromString(QString::fromLatin1(field(0)), Qt::ISODateWithMs);
    bool seedOk = false, secondsOk = false;
    r.seed = field(4).toULongLong(&seedOk);
    r.seconds = field(8).toDouble(&secondsOk);
    if (!r.time.isValid() || !seedOk || !secondsOk || !flag(7, &r.right))
        return std::nullopt;
    r.pupil = text(fields[1], escaped);
    r.kind = text(fields[2], escaped);
    r.level = text(fields[3], escaped);
    r.task = text(fields[5], escaped);
    r.given = text(fields[6], escaped);
    if (fields.size() > 9)
        r.pupilClass = text(fields[9], escaped);
    bool ok = true;
    if (fields.size() > 10 && !field(10).isEmpty())
        r.number = field(10).toInt(&ok);
    if (ok && fields.size() > 11 && !field(11).isEmpty())
        r.attempt = field(11).toInt(&ok);
    if (ok && fields.size() > 12 && !field(12).isEmpty())
        ok = flag(12, &r.hint);
    if (!ok || r.number < 0 || r.attempt < 1)
        return std::nullopt;
    if (fields.size() > 13)
        r.mistake = text(fields[13], escaped);
    if (fields.size() > 14)
        r.work = text(fields[14], escaped);
    return r;
}

CsvSplitter::CsvSplitter(qsizetype maxRecordBytes) : m_max(maxRecordBytes) {}

void CsvSplitter::add(const char *data, qsizetype size)
{
    m_fieldEmpty = false;
    if (m_tooLong)
        return;
    if (m_record.size() + size > m_max) {
        m_tooLong = true;
        m_record.clear();
        return;
    }
    m_record.append(data, size);
}

void CsvSplitter::endField()
{
    m_ends << m_record.size();
    m_fieldEmpty = true;
}

void CsvSplitter::endRecord(const Sink &sink, qint64 end)
{
    endField();
    if (m_tooLong) {
        ++m_dropped;
    } else if (m_ends.size() > 1 || m_ends[0] > 0) { // a blank line is no record
        m_views.clear();
        qsizetype start = 0;
        for (const qsizetype stop : std::as_const(m_ends)) {
            m_views << QByteArrayView(m_record.constData() + start, stop - start);
            start = stop;
        }
        m_end = end;
        sink(m_views, m_firstQuoted);
    }
    reset(end);
}

void CsvSplitter::reset(qint64 end)
{
    m_record.clear();
    m_ends.clear();
    m_quoted = m_afterQuote = m_carriage = m_tooLong = false;
    m_fieldEmpty = true;
    m_firstQuoted = false;
    m_carriages = 0;
    m_consumed = end;
}

void CsvSplitter::feed(const char *data, qsizetype size, const Sink &sink)
{
    qsizetype i = 0;
    while (i < size) {
        const qint64 here = m_position + i;
        if (m_quoted) {
            if (m_carriage) {
                m_carriage = false;
                if (data[i] == '\n') {
                    // CR LF inside quotes: the record was cut off by its writer.
                    ++m_dropped;
                    reset(here + 1);
                    ++i;
                    continue;
                }
                add("\r", 1);
            }
            // The run up to the next quote or CR is plain field text.
            qsizetype j = i;
            while (j < size && data[j] != '"' && data[j] != '\r')
                ++j;
            add(data + i, j - i);
            if (j == size) {
                i = j;
                break;
            }
            if (data[j] == '"') {
                m_quoted = false;
                m_afterQuote = true;
            } else {
                m_carriage = true;
            }
            i = j + 1;
            continue;
        }
        const char c = data[i];
        if (m_afterQuote) {
            m_afterQuote = false;
            if (c == '"') {
                add("\"", 1);
                m_quoted = true;
                ++i;
                continue;
            }
        }
        if (c == '\r') {
            ++m_carriages;
            ++i;
            continue;
        }
        if (c == '\n') {
            m_carriages = 0;
            endRecord(sink, here + 1);
            ++i;
            continue;
        }
        for (; m_carriages > 0; --m_carriages)
            add("\r", 1);
        if (c == ',') {
            endField();
            ++i;
        } else if (c == '"' && m_fieldEmpty) {
            m_firstQuoted = m_firstQuoted || m_ends.isEmpty();
            m_quoted = true;
            m_fieldEmpty = false;
            ++i;
        } else {
            qsizetype j = i + 1;
            while (j < size && data[j] != ',' && data[j] != '\r' && data[j] != '\n' && data[j] != '"')
                ++j;
            add(data + i, j - i);
            i = j;
        }
    }
    m_position += size;
}

} // namespace practice
