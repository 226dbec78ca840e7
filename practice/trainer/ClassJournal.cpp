#include "practice/trainer/ClassJournal.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

namespace practice {

bool JournalFilter::accepts(const LogRecord &record) const
{
    const QDate day = record.time.date();
    if (from.isValid() && day < from)
        return false;
    if (to.isValid() && day > to)
        return false;
    return pupilClass.isEmpty() || pupilKey(record.pupilClass) == pupilKey(pupilClass);
}

bool JournalFilter::accepts(const TaskTry &task, const QString &classKey) const
{
    if (from.isValid() || to.isValid()) {
        const QDate day = task.first.time.date();
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            return false;
    }
    return classKey.isEmpty() || pupilKey(task.first.pupilClass) == classKey;
}

namespace {

// One task: the same pupil, kind, level, series, place and work.
struct TaskId
{
    QString pupil;
    QString kind;
    QString level;
    quint64 seed;
    int number;
    QString work;
    bool operator==(const TaskId &other) const
    {
        return seed == other.seed && number == other.number && pupil == other.pupil && kind == other.kind
            && level == other.level && work == other.work;
    }
};

size_t qHash(const TaskId &id, size_t seed = 0)
{
    return qHashMulti(seed, id.pupil, id.kind, id.level, id.seed, id.number, id.work);
}

} // namespace

QList<TaskTry> groupTasks(const QList<LogRecord> &records, const JournalFilter &filter)
{
    // Attempts in the order they were made, whatever file they came from:
    // indices are sorted, so that a million records are not moved about.
    std::vector<qint64> times(size_t(records.size()));
    std::vector<qsizetype> order;
    order.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        times[size_t(i)] = records[i].time.toMSecsSinceEpoch();
        if (filter.accepts(records[i]))
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&times](qsizetype a, qsizetype b) { return times[size_t(a)] < times[size_t(b)]; });
    // A class writes its names the same way record after record: each is folded once.
    QHash<QString, QString> keys;
    QList<TaskTry> tasks;
    QHash<TaskId, qsizetype> byTask;
    for (const qsizetype i : order) {
        const LogRecord &record = records[i];
        auto key = keys.constFind(record.pupil);
        if (key == keys.constEnd())
            key = keys.insert(record.pupil, pupilKey(record.pupil));
        qsizetype index = -1;
        if (record.number > 0) {
            const TaskId id{*key, record.kind, record.level, record.seed, record.number, record.work};
            const auto found = byTask.constFind(id);
            if (found != byTask.constEnd()) {
                index = *found;
            } else {
                index = tasks.size();
                byTask.insert(id, index);
            }
        }
        if (index < 0 || index == tasks.size()) {
            index = tasks.size();
            tasks.append(TaskTry{record, *key, 0, 0, false, {}, {}});
        }
        TaskTry &task = tasks[index];
        ++task.attempts;
        task.seconds += record.seconds;
        task.hint = task.hint || record.hint;
        task.lastGiven = record.given;
        task.lastMistake = record.mistake;
    }
    return tasks;
}

ClassTable classTable(const QList<LogRecord> &records, const JournalFilter &filter)
{
    return classTable(groupTasks(records, filter), JournalFilter{});
}

ClassTable classTable(const QList<TaskTry> &tasks, const JournalFilter &filter)
{
    const QString classKey = pupilKey(filter.pupilClass);
    ClassTable table;
    QHash<QString, int> pupilIndex;
    QHash<QPair<QString, QString>, int> columnIndex;
    for (const TaskTry &task : tasks) {
        if (!filter.accepts(task, classKey))
            continue;
        auto row = pupilIndex.constFind(task.key);
        if (row == pupilIndex.constEnd()) {
            row = pupilIndex.insert(task.key, int(table.pupils.size()));
            table.pupils.append({task.key, task.first.pupil.simplified(), task.first.pupilClass.simplified(), {}});
        } else if (table.pupils[*row].pupilClass.isEmpty() && !task.first.pupilClass.isEmpty()) {
            table.pupils[*row].pupilClass = task.first.pupilClass.simplified();
        }
        const QPair<QString, QString> kindLevel{task.first.kind, task.first.level};
        auto column = columnIndex.constFind(kindLevel);
        if (column == columnIndex.constEnd()) {
            column = columnIndex.insert(kindLevel, int(table.columns.size()));
            table.columns.append({task.first.kind, task.first.level, {}});
        }
        addToCell(table.cells[{*row, *column}], task.first.right, task.seconds, task.attempts);
    }
    return sortedClassTable(table);
}

void addToCell(JournalCell &cell, bool right, double seconds, int attempts)
{
    ++cell.tried;
    if (right)
        ++cell.right;
    cell.seconds += seconds;
    cell.attempts += attempts;
}

ClassTable sortedClassTable(const ClassTable &table)
{
    // Pupils by class, then name; kinds by id, then level.
    QList<int> pupilOrder(table.pupils.size()), columnOrder(table.columns.size());
    std::iota(pupilOrder.begin(), pupilOrder.end(), 0);
    std::iota(columnOrder.begin(), columnOrder.end(), 0);
    std::sort(pupilOrder.begin(), pupilOrder.end(), [&](int a, int b) {
        return std::make_tuple(pupilKey(table.pupils[a].pupilClass), table.pupils[a].key)
            < std::make_tuple(pupilKey(table.pupils[b].pupilClass), table.pupils[b].key);
    });
    std::sort(columnOrder.begin(), columnOrder.end(), [&](int a, int b) {
        return std::tie(table.columns[a].kind, table.columns[a].level) < std::tie(table.columns[b].kind, table.columns[b].level);
    });
    QList<int> pupilRank(pupilOrder.size()), columnRank(columnOrder.size());
    for (int i = 0; i < pupilOrder.size(); ++i)
        pupilRank[pupilOrder[i]] = i;
    for (int i = 0; i < columnOrder.size(); ++i)
        columnRank[columnOrder[i]] = i;
    ClassTable sorted;
    for (int i : pupilOrder) {
        sorted.pupils << table.pupils[i];
        sorted.pupils.last().total = {};
    }
    for (int i : columnOrder) {
        sorted.columns << table.columns[i];
        sorted.columns.last().total = {};
    }
    auto add = [](JournalCell &to, const JournalCell &cell) {
        to.tried += cell.tried;
        to.right += cell.right;
        to.seconds += cell.seconds;
        to.attempts += cell.attempts;
    };
    for (auto it = table.cells.cbegin(); it != table.cells.cend(); ++it) {
        const int row = pupilRank[it.key().first], column = columnRank[it.key().second];
        sorted.cells.insert({row, column}, it.value());
        add(sorted.pupils[row].total, it.value());
        add(sorted.columns[column].total, it.value());
        add(sorted.total, it.value());
    }
    return sorted;
}

QList<ProgressPoint> progress(const QList<LogRecord> &records, const JournalFilter &filter,
                              const QString &pupil, const QString &kind, bool byWeek)
{
    return progress(groupTasks(records, filter), JournalFilter{}, pupil, kind, byWeek);
}

QList<ProgressPoint> progress(const QList<TaskTry> &tasks, const JournalFilter &filter,
                              const QString &pupil, const QString &kind, bool byWeek)
{
    const QString classKey = pupilKey(filter.pupilClass);
    QMap<QDate, ProgressPoint> points;
    for (const TaskTry &task : tasks) {
        if ((!pupil.isEmpty() && task.key != pupil) || (!kind.isEmpty() && task.first.kind != kind)
            || !filter.accepts(task, classKey))
            continue;
        QDate day = task.first.time.date();
        if (byWeek)
            day = day.addDays(1 - day.dayOfWeek());
        ProgressPoint &point = points[day];
        point.day = day;
        ++point.tried;
        if (task.first.right)
            ++point.right;
    }
    return points.values();
}

QList<TaskTry> pupilTasks(const QList<LogRecord> &records, const JournalFilter &filter, const QString &pupil)
{
    return pupilTasks(groupTasks(records, filter), JournalFilter{}, pupil);
}

QList<TaskTry> pupilTasks(const QList<TaskTry> &tasks, const JournalFilter &filter, const QString &pupil)
{
    const QString classKey = pupilKey(filter.pupilClass);
    QList<TaskTry> chosen;
    for (const TaskTry &task : tasks)
        if (task.key == pupil && filter.accepts(task, classKey))
            chosen << task;
    return chosen;
}

} // namespace practice
