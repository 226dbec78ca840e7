#pragma once

#include "practice/teacher/OutputFiles.h"
#include "practice/trainer/ClassJournal.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace practice {

// The journal for a teacher's spreadsheet: the class table (share right and
// tasks per pupil and kind, with totals and time spent) and every record.
// Text never reads as a formula: the workbook stores every text as text,
// and a CSV cell that a spreadsheet would take for one is written with a
// leading apostrophe.
QByteArray journalWorkbook(const QList<LogRecord> &records, const JournalFilter &filter = {}); // XLSX
// CSV for Excel and LibreOffice: UTF-8 with a byte-order mark, ";" between cells.
QByteArray classTableCsv(const QList<LogRecord> &records, const JournalFilter &filter = {});
QByteArray recordsCsv(const QList<LogRecord> &records, const JournalFilter &filter = {});

// The same from a table counted beforehand and records given one by one in
// time order, so that a school's year need not be held whole.
using RecordStream = std::function<void(const std::function<void(const LogRecord &)> &visit)>;
QByteArray journalWorkbook(const ClassTable &table, const RecordStream &records);
QByteArray classTableCsv(const ClassTable &table);
QByteArray recordsCsv(const RecordStream &records);
// The records' CSV handed to `sink` a record at a time, as writeOutputFiles
// takes it, so that the export holds no more than the journal does.
void writeRecordsCsv(const RecordStream &records, const ByteSink &sink);
OutputFile recordsCsvFile(const QString &path, const RecordStream &records);

// A text that a spreadsheet would run (= + - @, a tab or a line break first).
bool looksLikeFormula(const QString &text);

} // namespace practice
