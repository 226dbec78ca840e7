#pragma once

#include "practice/trainer/ResultsLog.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>

namespace practice {

// The results log's CSV: RFC 4180 records ended by CR LF, UTF-8, a header
// line first. Columns after `seconds` came later; a record of nine fields is
// of the older form and reads with the defaults of the later ones. The later
// form quotes every field: a record a stopped writer cut off inside a field
// ends inside quotes, one cut between fields lacks some, and either is
// dropped. A spreadsheet may save the file again without the quotes; its
// records then read by their number of fields.
QByteArray logHeader();
// One record with its CR LF. A cell a spreadsheet would take for a formula
// (starting with = + - − @ tab or CR) or one starting with ' gets a leading ':
// the apostrophe shows the cell as text and is taken off again on reading.
QByteArray encodeLogRecord(const LogRecord &record);
// A record from its fields; nothing for the header or a malformed record.
// `firstQuoted` tells the later form (its time field quoted) when a record
// has no more than nine fields.
std::optional<LogRecord> decodeLogRecord(const QList<QByteArrayView> &fields, bool firstQuoted = false);

// Splits a byte stream into CSV records, fed in chunks of any size. A record
// ends at a line feed outside quotes; CR LF inside quotes ends it too, as a
// record a stopped writer left unfinished (values never hold a CR), and it
// is dropped. A record longer than maxRecordBytes is dropped whole.
class CsvSplitter
{
public:
    // The views hold until the sink returns.
    using Sink = std::function<void(const QList<QByteArrayView> &fields, bool firstQuoted)>;

    explicit CsvSplitter(qsizetype maxRecordBytes);

    void feed(const char *data, qsizetype size, const Sink &sink);
    // Bytes consumed by whole records (or dropped ones) so far; whatever
    // follows is a record not yet ended.
    qint64 consumed() const { return m_consumed; }
    qint64 dropped() const { return m_dropped; }
    // Inside the sink: where the record given starts and where it ends
    // (after its line feed), counted from the first byte fed.
    qint64 recordStart() const { return m_consumed; }
    qint64 recordEnd() const { return m_end; }

private:
    void add(const char *data, qsizetype size);
    void endField();
    void endRecord(const Sink &sink, qint64 end);
    void reset(qint64 end);

    qsizetype m_max;
    QByteArray m_record;        // the fields' bytes one after another
    QList<qsizetype> m_ends;    // where each field ends in m_record
    QList<QByteArrayView> m_views;
    bool m_fieldEmpty = true;
    bool m_firstQuoted = false;
    int m_carriages = 0;        // CRs outside quotes not yet known to end a line
    bool m_quoted = false;
    bool m_afterQuote = false;
    bool m_carriage = false;    // a CR inside quotes just seen
    bool m_tooLong = false;
    qint64 m_position = 0;
    qint64 m_consumed = 0;
    qint64 m_dropped = 0;
    qint64 m_end = 0;
};

} // namespace practice
