#pragma once

#include "practice/trainer/Journal.h"
#include "practice/trainer/ResultsLog.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace practice {

// Which records the journal looks at: a period of days (either end open when
// null) and one class (all when empty; compared as names are).
struct JournalFilter
{
    QDate from;
    QDate to;
    QString pupilClass;
    bool accepts(const LogRecord &record) const;
    // The same for a task, by its first attempt; classKey is pupilKey(pupilClass).
    bool accepts(const struct TaskTry &task, const QString &classKey) const;
};

// One task as the journal counts it: the first attempt decides whether it is
// right; later attempts at the same task («Ещё раз») only add to attempts.
struct TaskTry
{
    LogRecord first;
    QString key; // pupilKey(first.pupil)
    int attempts = 0;
    double seconds = 0; // all attempts together
    bool hint = false;  // a hint was used at some attempt
    QString lastGiven;
    QString lastMistake;
};

struct JournalCell
{
    int tried = 0;
    int right = 0;
    double seconds = 0;
    int attempts = 0;
    double share() const { return tried > 0 ? double(right) / tried : 0.0; }
};

// The class at a glance: pupils down, (kind, level) across.
struct ClassTable
{
    struct Pupil
    {
        QString key;
        QString name;      // as first written
        QString pupilClass;
        JournalCell total;
    };
    struct Column
    {
        QString kind;
        QString level;
        JournalCell total;
    };
    QList<Pupil> pupils;   // by class, then name
    QList<Column> columns; // by kind, then level
    QMap<QPair<int, int>, JournalCell> cells; // (pupil index, column index)
    JournalCell total;
    JournalCell cell(int pupil, int column) const { return cells.value({pupil, column}); }
};

// Records grouped into tasks: a record with the same pupil, kind, level, seed
// and number as an earlier one is a further attempt at it. Records of older
// logs, which have no task number, are each a task of their own.
QList<TaskTry> groupTasks(const QList<LogRecord> &records, const JournalFilter &filter = {});

ClassTable classTable(const QList<LogRecord> &records, const JournalFilter &filter = {});
// The same from tasks grouped once (a school's year is a million records):
// the filter then looks at each task's first attempt.
ClassTable classTable(const QList<TaskTry> &tasks, const JournalFilter &filter);
// Counts one task into a cell.
void addToCell(JournalCell &cell, bool right, double seconds, int attempts);
// A table counted cell by cell in any order: pupils by class and name, kinds
// by id and level, the totals summed from the cells.
ClassTable sortedClassTable(const ClassTable &table);

// The share right per day (or per ISO week, keyed by its Monday) for one
// pupil (key from pupilKey) or, when empty, the whole class; per kind when
// kind is given.
struct ProgressPoint
{
    QDate day;
    int tried = 0;
    int right = 0;
};
QList<ProgressPoint> progress(const QList<LogRecord> &records, const JournalFilter &filter,
                              const QString &pupil, const QString &kind, bool byWeek);
QList<ProgressPoint> progress(const QList<TaskTry> &tasks, const JournalFilter &filter,
                              const QString &pupil, const QString &kind, bool byWeek);

// A pupil's tasks in time order, for the pupil's card.
QList<TaskTry> pupilTasks(const QList<LogRecord> &records, const JournalFilter &filter, const QString &pupil);
QList<TaskTry> pupilTasks(const QList<TaskTry> &tasks, const JournalFilter &filter, const QString &pupil);

} // namespace practice
