#pragma once

#include "practice/trainer/ClassJournal.h"
#include "practice/trainer/LogReader.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace practice {

// One record as the journal keeps it at a school's scale: names, kinds and
// classes as ids of strings kept once, the time as numbers, and the task's
// text and the answer left in the file, read back from its place when a
// card or an export needs them.
struct LogEntry
{
    qint64 msecs = 0;     // since the epoch
    quint64 seed = 0;
    qint64 offset = 0;    // where the record starts in its file; a kept record's index
    quint32 length = 0;
    qint32 day = 0;       // the date in the record's own offset, as a Julian day
    quint32 pupil = 0, kind = 0, level = 0, pupilClass = 0, mistake = 0, work = 0;
    qint32 number = 0;
    quint32 tenths = 0;   // seconds × 10
    qint16 utcOffset = 0; // minutes
    quint16 attempt = 1;
    quint16 file = 0;
    bool right = false;
    bool hint = false;
};

// One task counted by its first attempt, as groupTasks() counts it, with
// what the class table and the progress look at copied from that attempt.
struct JournalTask
{
    quint32 first = 0;      // entry of the first attempt
    quint32 last = 0;       // entry of the last
    quint32 pupil = 0;      // id of the folded name
    quint32 pupilClass = 0; // id of the folded class
    quint32 kind = 0, level = 0;
    qint32 day = 0;
    quint32 tenths = 0;     // all attempts together
    quint16 attempts = 0;   // at most 65,535 counted
    bool right = false;
    bool hint = false;
};

// The records and tasks of one reading, never changed once made: the window
// queries one while the next reading builds another, sharing the entries.
class JournalData
{
public:
    ClassTable classTable(const JournalFilter &filter) const;
    QList<ProgressPoint> progress(const JournalFilter &filter, const QString &pupil, const QString &kind,
                                  bool byWeek) const;
    // A pupil's tasks in time order with their texts read back from the files.
    QList<TaskTry> pupilTasks(const JournalFilter &filter, const QString &pupil) const;
    // Every record the filter accepts in time order, texts read back.
    void forEachRecord(const JournalFilter &filter, const std::function<void(const LogRecord &)> &visit) const;
    // The classes as written, by their folded spelling.
    QMap<QString, QString> classes() const;
    qsizetype recordCount() const { return qsizetype(m_entries.size()); }
    qsizetype taskCount() const { return qsizetype(m_tasks.size()); }

private:
    friend class JournalStore;
    struct Block;
    class Reader;

    // The folded id a filter's class stands for: -1 for all, -2 for none.
    qint64 classId(const JournalFilter &filter) const;
    bool accepts(const LogEntry &entry, const JournalFilter &filter, qint64 classId) const;
    bool accepts(const JournalTask &task, const JournalFilter &filter, qint64 classId) const;
    // The record itself, from its file or as kept; the entry's own fields when the file changed.
    LogRecord record(const LogEntry &entry, Reader &reader) const;

    std::vector<std::shared_ptr<const Block>> m_blocks;
    std::vector<const LogEntry *> m_entries; // in the blocks, file by file
    std::vector<quint32> m_order;            // entries by time
    std::vector<JournalTask> m_tasks;        // by the time of their first attempt
    QStringList m_strings;
    QHash<QString, quint32> m_ids;
    std::vector<qint32> m_folded;            // a pupil's or class's id → its folded name's id; -1 unknown
    QString m_folder;
    QStringList m_files;
    QList<LogRecord> m_kept;                 // records given whole, not from a file
};

// Gathers the records of a log folder as entries, file by file, so that a
// file read again (replaced or shrunk) is taken out and counted anew, and
// hands out the data of each reading.
class JournalStore
{
public:
    explicit JournalStore(const QString &folder = {});

    void add(const QString &file, const LogRecord &record, const LogPlace &place);
    // A record not from a file, kept whole.
    void add(const LogRecord &record);
    // Takes out what earlier readings gave of a file (replaced, shrunk or
    // gone); what this reading gave of it stays.
    void forget(const QString &file);
    // The records so far, grouped into tasks.
    std::shared_ptr<const JournalData> data();

private:
    LogEntry entry(const LogRecord &record);
    quint32 intern(const QString &text);
    quint32 fold(quint32 id);

    QString m_folder;
    QHash<QString, quint16> m_fileIds;
    QStringList m_files;
    QHash<quint16, std::vector<std::shared_ptr<const JournalData::Block>>> m_done; // by file
    QHash<quint16, std::shared_ptr<JournalData::Block>> m_open;                     // still being added to
    QStringList m_strings;
    QHash<QString, quint32> m_ids;
    std::vector<qint32> m_folded;
    QList<LogRecord> m_kept;
};

// The records of a folder read at once into a store.
std::shared_ptr<const JournalData> readJournal(const QString &folder, QList<LogFileNote> *skipped = nullptr);

} // namespace practice
