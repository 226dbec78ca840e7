#include "practice/trainer/JournalStore.h"

#include "practice/trainer/LogFormat.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <fcntl.h>
#include <numeric>
#include <tuple>
#include <unistd.h>

namespace practice {

namespace {

// The file id of records kept whole.
constexpr quint16 keptFile = 0xFFFF;

} // namespace

struct JournalData::Block
{
    std::vector<LogEntry> entries;
};

// Reads records back from their files, each file opened once.
class JournalData::Reader
{
public:
    explicit Reader(const JournalData &data) : m_data(data) {}
    ~Reader()
    {
        for (const int fd : std::as_const(m_fds))
            if (fd >= 0)
                ::close(fd);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    std::optional<LogRecord> read(const LogEntry &entry)
    {
        auto fd = m_fds.constFind(entry.file);
        if (fd == m_fds.constEnd()) {
            const QString path = QDir(m_data.m_folder).filePath(m_data.m_files.value(entry.file));
            fd = m_fds.insert(entry.file, ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (*fd < 0)
            return std::nullopt;
        m_bytes.resize(qsizetype(entry.length));
        qint64 got = 0;
        while (got < qint64(entry.length)) {
            const ssize_t n = ::pread(*fd, m_bytes.data() + got, size_t(entry.length - got), entry.offset + got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::nullopt;
            got += n;
        }
        std::optional<LogRecord> record;
        CsvSplitter splitter(LogFolderReader::maxRecordBytes);
        splitter.feed(m_bytes.constData(), m_bytes.size(), [&](const QList<QByteArrayView> &fields, bool firstQuoted) {
            record = decodeLogRecord(fields, firstQuoted);
        });
        // A file replaced since it was read holds something else there.
        if (!record || record->time.toMSecsSinceEpoch() != entry.msecs || record->seed != entry.seed
            || record->number != entry.number)
            return std::nullopt;
        return record;
    }

private:
    const JournalData &m_data;
    QHash<quint16, int> m_fds;
    QByteArray m_bytes;
};

LogRecord JournalData::record(const LogEntry &entry, Reader &reader) const
{
    if (entry.file == keptFile)
        return m_kept.at(qsizetype(entry.offset));
    if (std::optional<LogRecord> read = reader.read(entry))
        return *std::move(read);
    // What the journal kept of it, without the texts.
    LogRecord record;
    record.time = QDateTime::fromMSecsSinceEpoch(entry.msecs, Qt::OffsetFromUTC, entry.utcOffset * 60);
    record.pupil = m_strings.at(entry.pupil);
    record.kind = m_strings.at(entry.kind);
    record.level = m_strings.at(entry.level);
    record.seed = entry.seed;
    record.right = entry.right;
    record.seconds = entry.tenths / 10.0;
    record.pupilClass = m_strings.at(entry.pupilClass);
    record.number = entry.number;
    record.attempt = entry.attempt;
    record.hint = entry.hint;
    record.mistake = m_strings.at(entry.mistake);
    record.work = m_strings.at(entry.work);
    return record;
}

qint64 JournalData::classId(const JournalFilter &filter) const
{
    if (filter.pupilClass.isEmpty())
        return -1;
    const auto id = m_ids.constFind(pupilKey(filter.pupilClass));
    return id == m_ids.constEnd() ? -2 : qint64(*id);
}

bool JournalData::accepts(const LogEntry &entry, const JournalFilter &filter, qint64 classId) const
{
    if (filter.from.isValid() && entry.day < filter.from.toJulianDay())
        return false;
    if (filter.to.isValid() && entry.day > filter.to.toJulianDay())
        return false;
    return classId == -1 || m_folded[entry.pupilClass] == classId;
}

bool JournalData::accepts(const JournalTask &task, const JournalFilter &filter, qint64 classId) const
{
    if (filter.from.isValid() && task.day < filter.from.toJulianDay())
        return false;
    if (filter.to.isValid() && task.day > filter.to.toJulianDay())
        return false;
    return classId == -1 || task.pupilClass == classId;
}

ClassTable JournalData::classTable(const JournalFilter &filter) const
{
    // Counted in two passes over the tasks, looked up by the strings' ids:
    // rows and columns first, then the cells, in one array when it is small.
    const qint64 classId = this->classId(filter);
    ClassTable table;
    std::vector<int> pupilRow(size_t(m_strings.size()), -1);
    std::vector<int> kindFirst(size_t(m_strings.size()), -1); // a kind's first column
    std::vector<int> nextOfKind;                             // the kind's next column (level), -1 at the end
    std::vector<quint32> columnLevel;
    const auto column = [&](const JournalTask &task) {
        int at = kindFirst[task.kind];
        int previous = -1;
        for (; at >= 0; previous = at, at = nextOfKind[size_t(at)])
            if (columnLevel[size_t(at)] == task.level)
                return at;
        at = int(table.columns.size());
        table.columns.append({m_strings[task.kind], m_strings[task.level], {}});
        columnLevel.push_back(task.level);
        nextOfKind.push_back(-1);
        (previous < 0 ? kindFirst[task.kind] : nextOfKind[size_t(previous)]) = at;
        return at;
    };
    for (const JournalTask &task : m_tasks) {
        if (!accepts(task, filter, classId))
            continue;
        int &row = pupilRow[task.pupil];
        const LogEntry *first = nullptr;
        if (row < 0) {
            first = m_entries[task.first];
            row = int(table.pupils.size());
            table.pupils.append({m_strings[task.pupil], m_strings[first->pupil].simplified(),
                                 m_strings[first->pupilClass].simplified(), {}});
        } else if (task.pupilClass != 0 && table.pupils[row].pupilClass.isEmpty()) {
            first = m_entries[task.first];
            table.pupils[row].pupilClass = m_strings[first->pupilClass].simplified();
        }
        column(task);
    }
    const size_t columns = size_t(table.columns.size());
    const bool dense = size_t(table.pupils.size()) * columns <= (size_t(1) << 20);
    std::vector<JournalCell> array(dense ? size_t(table.pupils.size()) * columns : 0);
    QHash<quint64, JournalCell> sparse;
    for (const JournalTask &task : m_tasks) {
        if (!accepts(task, filter, classId))
            continue;
        const int row = pupilRow[task.pupil], at = column(task);
        JournalCell &cell = dense ? array[size_t(row) * columns + size_t(at)] : sparse[quint64(row) << 32 | quint32(at)];
        addToCell(cell, task.right, task.tenths / 10.0, int(task.attempts));
    }
    if (dense) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i].tried > 0)
                table.cells.insert({int(i / columns), int(i % columns)}, array[i]);
    } else {
        for (auto it = sparse.cbegin(); it != sparse.cend(); ++it)
            table.cells.insert({int(it.key() >> 32), int(it.key() & 0xFFFFFFFF)}, it.value());
    }
    return sortedClassTable(table);
}

QList<ProgressPoint> JournalData::progress(const JournalFilter &filter, const QString &pupil, const QString &kind,
                                           bool byWeek) const
{
    const qint64 classId = this->classId(filter);
    const auto pupilId = m_ids.constFind(pupil);
    const auto kindId = m_ids.constFind(kind);
    if ((!pupil.isEmpty() && pupilId == m_ids.constEnd()) || (!kind.isEmpty() && kindId == m_ids.constEnd()))
        return {};
    // Days counted in an array from the first day on.
    qint32 firstDay = std::numeric_limits<qint32>::max(), lastDay = std::numeric_limits<qint32>::min();
    for (const JournalTask &task : m_tasks) {
        firstDay = std::min(firstDay, task.day);
        lastDay = std::max(lastDay, task.day);
    }
    if (m_tasks.empty())
        return {};
    std::vector<ProgressPoint> days(size_t(qint64(lastDay) - firstDay + 1));
    for (const JournalTask &task : m_tasks) {
        if ((!pupil.isEmpty() && task.pupil != *pupilId) || (!kind.isEmpty() && task.kind != *kindId)
            || !accepts(task, filter, classId))
            continue;
        ProgressPoint &point = days[size_t(task.day - firstDay)];
        ++point.tried;
        if (task.right)
            ++point.right;
    }
    QMap<qint32, ProgressPoint> points;
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i].tried == 0)
            continue;
        qint32 day = firstDay + qint32(i);
        if (byWeek)
            day -= qint32(QDate::fromJulianDay(day).dayOfWeek()) - 1;
        ProgressPoint &point = points[day];
        point.day = QDate::fromJulianDay(day);
        point.tried += days[i].tried;
        point.right += days[i].right;
    }
    return points.values();
}

QList<TaskTry> JournalData::pupilTasks(const JournalFilter &filter, const QString &pupil) const
{
    const auto pupilId = m_ids.constFind(pupil);
    if (pupilId == m_ids.constEnd())
        return {};
    const qint64 classId = this->classId(filter);
    Reader reader(*this);
    QList<TaskTry> chosen;
    for (const JournalTask &task : m_tasks) {
        if (task.pupil != *pupilId || !accepts(task, filter, classId))
            continue;
        TaskTry tried{record(*m_entries[task.first], reader), pupil, int(task.attempts), task.tenths / 10.0, task.hint, {}, {}};
        const LogEntry &last = *m_entries[task.last];
        tried.lastGiven = task.last == task.first ? tried.first.given : record(last, reader).given;
        tried.lastMistake = m_strings[last.mistake];
        chosen << tried;
    }
    return chosen;
}

void JournalData::forEachRecord(const JournalFilter &filter, const std::function<void(const LogRecord &)> &visit) const
{
    const qint64 classId = this->classId(filter);
    Reader reader(*this);
    for (const quint32 index : m_order) {
        const LogEntry &entry = *m_entries[index];
        if (accepts(entry, filter, classId))
            visit(record(entry, reader));
    }
}

QMap<QString, QString> JournalData::classes() const
{
    std::vector<bool> seen(size_t(m_strings.size()), false);
    QMap<QString, QString> byKey;
    for (const LogEntry *entry : m_entries) {
        if (seen[entry->pupilClass])
            continue;
        seen[entry->pupilClass] = true;
        const QString &spelling = m_strings[entry->pupilClass];
        const QString &key = m_strings[m_folded[entry->pupilClass]];
        if (!key.trimmed().isEmpty() && !byKey.contains(key))
            byKey.insert(key, spelling.simplified());
    }
    return byKey;
}

JournalStore::JournalStore(const QString &folder) : m_folder(folder)
{
    intern(QString()); // id 0: no text
}

quint32 JournalStore::intern(const QString &text)
{
    const auto found = m_ids.constFind(text);
    if (found != m_ids.constEnd())
        return *found;
    const quint32 id = quint32(m_strings.size());
    m_strings << text;
    m_ids.insert(text, id);
    m_folded.push_back(-1);
    return id;
}

quint32 JournalStore::fold(quint32 id)
{
    if (m_folded[id] < 0) {
        const quint32 folded = intern(pupilKey(m_strings[id]));
        m_folded[id] = qint32(folded);
    }
    return quint32(m_folded[id]);
}

LogEntry JournalStore::entry(const LogRecord &record)
{
    LogEntry entry;
    entry.msecs = record.time.toMSecsSinceEpoch();
    entry.day = qint32(record.time.date().toJulianDay());
    entry.utcOffset = qint16(record.time.offsetFromUtc() / 60);
    entry.seed = record.seed;
    entry.pupil = intern(record.pupil);
    entry.kind = intern(record.kind);
    entry.level = intern(record.level);
    entry.pupilClass = intern(record.pupilClass);
    entry.mistake = intern(record.mistake);
    entry.work = intern(record.work);
    fold(entry.pupil);
    fold(entry.pupilClass);
    entry.number = record.number;
    entry.tenths = quint32(std::lround(std::clamp(record.seconds, 0.0, 4.0e8) * 10));
    entry.attempt = quint16(std::clamp(record.attempt, 1, 0xFFFF));
    entry.right = record.right;
    entry.hint = record.hint;
    return entry;
}

void JournalStore::add(const QString &file, const LogRecord &record, const LogPlace &place)
{
    auto id = m_fileIds.constFind(file);
    if (id == m_fileIds.constEnd()) {
        id = m_fileIds.insert(file, quint16(m_files.size()));
        m_files << file;
    }
    std::shared_ptr<JournalData::Block> &block = m_open[*id];
    if (!block)
        block = std::make_shared<JournalData::Block>();
    LogEntry entry = this->entry(record);
    entry.file = *id;
    entry.offset = place.offset;
    entry.length = quint32(place.length);
    block->entries.push_back(entry);
}

void JournalStore::add(const LogRecord &record)
{
    std::shared_ptr<JournalData::Block> &block = m_open[keptFile];
    if (!block)
        block = std::make_shared<JournalData::Block>();
    LogEntry entry = this->entry(record);
    entry.file = keptFile;
    entry.offset = m_kept.size();
    m_kept << record;
    block->entries.push_back(entry);
}

void JournalStore::forget(const QString &file)
{
    const auto id = m_fileIds.constFind(file);
    if (id == m_fileIds.constEnd())
        return;
    m_done.remove(*id);
}

std::shared_ptr<const JournalData> JournalStore::data()
{
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        it.value()->entries.shrink_to_fit();
        m_done[it.key()].push_back(std::move(it.value()));
    }
    m_open.clear();

    auto data = std::make_shared<JournalData>();
    data->m_folder = m_folder;
    data->m_files = m_files;
    data->m_strings = m_strings;
    data->m_ids = m_ids;
    data->m_folded = m_folded;
    data->m_kept = m_kept;
    // Files by name, each one's readings in turn, so that records of the same moment keep one order.
    QList<quint16> files = m_done.keys();
    std::sort(files.begin(), files.end(), [this](quint16 a, quint16 b) {
        return std::make_pair(a != keptFile, m_files.value(a)) < std::make_pair(b != keptFile, m_files.value(b));
    });
    for (const quint16 file : std::as_const(files))
        for (const auto &block : m_done[file])
            data->m_blocks.push_back(block);
    // Every array made at its size: doubling a million tasks would hold two copies at once.
    std::vector<const LogEntry *> &entries = data->m_entries;
    size_t total = 0;
    for (const auto &block : data->m_blocks)
        total += block->entries.size();
    entries.reserve(total);
    for (const auto &block : data->m_blocks)
        for (const LogEntry &entry : block->entries)
            entries.push_back(&entry);
    const quint32 n = quint32(entries.size());

    // Attempts in the order they were made, whatever file they came from;
    // sorted by times side by side, not through the entries.
    std::vector<quint32> &order = data->m_order;
    {
        std::vector<qint64> times(n);
        for (quint32 i = 0; i < n; ++i)
            times[i] = entries[i]->msecs;
        order.resize(n);
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&times](quint32 a, quint32 b) {
            return times[a] != times[b] ? times[a] < times[b] : a < b;
        });
    }

    // Attempts at one task (pupil, kind, level, series, place, work) side by
    // side: sorted by a hash of the task, the task itself deciding only
    // between equal hashes. A record without its place in a series is a
    // task of its own.
    const auto id = [&](quint32 i) {
        const LogEntry &e = *entries[i];
        return std::make_tuple(m_folded[e.pupil], e.kind, e.level, e.seed, e.number, e.work);
    };
    struct Attempt
    {
        quint32 hash;
        quint32 index;
    };
    std::vector<Attempt> attempts;
    attempts.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        const LogEntry &e = *entries[i];
        if (e.number > 0)
            attempts.push_back({quint32(qHashMulti(0, m_folded[e.pupil], e.kind, e.level, e.seed, e.number, e.work)), i});
    }
    std::sort(attempts.begin(), attempts.end(), [&](const Attempt &a, const Attempt &b) {
        return a.hash != b.hash ? a.hash < b.hash : id(a.index) < id(b.index);
    });
    // Each entry's task, counted from 0; then the tasks numbered by their first attempt's time.
    constexpr quint32 none = std::numeric_limits<quint32>::max();
    std::vector<quint32> group(n, none);
    quint32 groups = 0;
    for (size_t k = 0; k < attempts.size(); ++k) {
        if (k > 0 && (attempts[k].hash != attempts[k - 1].hash || id(attempts[k].index) != id(attempts[k - 1].index)))
            ++groups;
        group[attempts[k].index] = groups;
    }
    if (!attempts.empty())
        ++groups;
    attempts = {};
    for (quint32 i = 0; i < n; ++i)
        if (group[i] == none)
            group[i] = groups++;
    std::vector<quint32> taskOf(groups, none);
    std::vector<JournalTask> &tasks = data->m_tasks;
    tasks.reserve(groups);
    for (const quint32 i : order) {
        const LogEntry &e = *entries[i];
        quint32 &at = taskOf[group[i]];
        if (at == none) {
            at = quint32(tasks.size());
            JournalTask task;
            task.first = i;
            task.pupil = quint32(m_folded[e.pupil]);
            task.pupilClass = quint32(m_folded[e.pupilClass]);
            task.kind = e.kind;
            task.level = e.level;
            task.day = e.day;
            task.right = e.right;
            tasks.push_back(task);
        }
        JournalTask &task = tasks[at];
        task.last = i;
        if (task.attempts < std::numeric_limits<decltype(task.attempts)>::max())
            ++task.attempts;
        task.tenths += e.tenths;
        task.hint = task.hint || e.hint;
    }
    return data;
}

std::shared_ptr<const JournalData> readJournal(const QString &folder, QList<LogFileNote> *skipped)
{
    JournalStore store(folder);
    LogFolderReader reader(folder);
    const LogFolderRead read = reader.read(
        [&](const QString &file, const LogRecord &record, const LogPlace &place) { store.add(file, record, place); });
    if (skipped)
        *skipped = read.skipped;
    return store.data();
}

} // namespace practice
