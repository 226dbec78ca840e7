#include "practice/teacher/JournalExport.h"

#include "practice/engine/InputError.h"
#include "practice/trainer/Task.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>

namespace practice {

namespace {

QString columnTitle(const ClassTable::Column &column)
{
    return QStringLiteral("%1 (%2)").arg(kindTitle(column.kind), levelTitle(column.level));
}

int percent(const JournalCell &cell)
{
    return cell.tried > 0 ? int(std::lround(100.0 * cell.right / cell.tried)) : 0;
}

int minutes(double seconds)
{
    return int(std::lround(seconds / 60.0));
}

const QStringList RecordHeader = {
    QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Класс"), QStringLiteral("Ученик"),
    QStringLiteral("Вид задания"), QStringLiteral("Уровень"), QStringLiteral("Серия"), QStringLiteral("Номер"),
    QStringLiteral("Задание"), QStringLiteral("Ответ ученика"), QStringLiteral("Верно"),
    QStringLiteral("Попытка"), QStringLiteral("Подсказка"), QStringLiteral("Ошибка"), QStringLiteral("Секунды"),
};

QStringList recordRow(const LogRecord &r)
{
    return {r.time.date().toString(Qt::ISODate), r.time.time().toString(QStringLiteral("HH:mm:ss")),
            r.pupilClass, r.pupil, kindTitle(r.kind), levelTitle(r.level), QString::number(r.seed),
            r.number > 0 ? QString::number(r.number) : QString(), r.task, r.given,
            r.right ? QStringLiteral("да") : QStringLiteral("нет"), QString::number(r.attempt),
            r.hint ? QStringLiteral("да") : QString(), r.mistake, QString::number(std::lround(r.seconds))};
}

QList<LogRecord> chosenRecords(const QList<LogRecord> &records, const JournalFilter &filter)
{
    QList<LogRecord> chosen;
    for (const LogRecord &r : records)
        if (filter.accepts(r))
            chosen << r;
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const LogRecord &a, const LogRecord &b) { return a.time < b.time; });
    return chosen;
}

QByteArray csvCell(const QString &text)
{
    QString value = text;
    if (looksLikeFormula(value))
        value.prepend(QLatin1Char('\''));
    QByteArray bytes = value.toUtf8();
    if (bytes.contains(';') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        bytes.replace('"', "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

const QByteArray ByteOrderMark = "\xEF\xBB\xBF";

void appendRow(QByteArray &out, const QStringList &row)
{
    for (int i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += ';';
        out += csvCell(row[i]);
    }
    out += "\r\n";
}

QByteArray csv(const QList<QStringList> &rows)
{
    QByteArray out = ByteOrderMark;
    for (const QStringList &row : rows)
        appendRow(out, row);
    return out;
}

// The class table as rows of text: header, one row per pupil, the totals.
QList<QStringList> classRows(const ClassTable &table)
{
    QStringList header{QStringLiteral("Класс"), QStringLiteral("Ученик")};
    for (const ClassTable::Column &column : table.columns)
        header << columnTitle(column) + QStringLiteral(", % верно") << QStringLiteral("заданий");
    header << QStringLiteral("Всего, % верно") << QStringLiteral("заданий") << QStringLiteral("Время, мин");
    QList<QStringList> rows{header};
    for (int p = 0; p < table.pupils.size(); ++p) {
        const ClassTable::Pupil &pupil = table.pupils[p];
        QStringList row{pupil.pupilClass, pupil.name};
        for (int c = 0; c < table.columns.size(); ++c) {
            const JournalCell cell = table.cell(p, c);
            row << (cell.tried ? QString::number(percent(cell)) : QString())
                << (cell.tried ? QString::number(cell.tried) : QString());
        }
        row << QString::number(percent(pupil.total)) << QString::number(pupil.total.tried)
            << QString::number(minutes(pupil.total.seconds));
        rows << row;
    }
    QStringList totals{QString(), QStringLiteral("Все ученики")};
    for (const ClassTable::Column &column : table.columns)
        totals << QString::number(percent(column.total)) << QString::number(column.total.tried);
    totals << QString::number(percent(table.total)) << QString::number(table.total.tried)
           << QString::number(minutes(table.total.seconds));
    rows << totals;
    return rows;
}

class Workbook
{
public:
    // Rows go to a scratch file as they are written (constant memory): a
    // school's year of records is not held in memory.
    Workbook(const QString &path, const QString &scratch)
        : m_scratch(QFile::encodeName(scratch))
    {
        m_options.constant_memory = LXW_TRUE;
        m_options.tmpdir = m_scratch.data();
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &m_options);
        if (!m_book)
            throw InputError(QStringLiteral("Не удалось создать файл таблицы"));
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }
    void close()
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw InputError(QStringLiteral("Не удалось записать таблицу: %1").arg(QString::fromUtf8(lxw_strerror(error))));
    }

private:
    QByteArray m_scratch;
    lxw_workbook_options m_options{};
    lxw_workbook *m_book = nullptr;
};

void writeText(lxw_worksheet *sheet, int row, int column, const QString &text, lxw_format *format = nullptr)
{
    // write_string stores text as text, never as a formula, whatever it starts with.
    if (!text.isEmpty())
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

// Red for none right, through yellow, to green for all right.
lxw_color_t shareColour(int percentRight)
{
    const double t = percentRight / 100.0;
    const int red = t < 0.5 ? 0xF8 : int(0xF8 - (t - 0.5) * 2 * (0xF8 - 0x63));
    const int green = t < 0.5 ? int(0x69 + t * 2 * (0xE0 - 0x69)) : int(0xE0 - (t - 0.5) * 2 * (0xE0 - 0xBE));
    const int blue = t < 0.5 ? int(0x6B + t * 2 * (0x83 - 0x6B)) : int(0x83 - (t - 0.5) * 2 * (0x83 - 0x7B));
    return lxw_color_t((red << 16) | (green << 8) | blue);
}

} // namespace

bool looksLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=': case u'+': case u'-': case u'@': case u'\t': case u'\r': case u'\n':
        return true;
    default:
        return false;
    }
}

RecordStream streamOf(const QList<LogRecord> &records, const JournalFilter &filter)
{
    return [chosen = chosenRecords(records, filter)](const std::function<void(const LogRecord &)> &visit) {
        for (const LogRecord &record : chosen)
            visit(record);
    };
}

QByteArray classTableCsv(const QList<LogRecord> &records, const JournalFilter &filter)
{
    return classTableCsv(classTable(records, filter));
}

QByteArray classTableCsv(const ClassTable &table)
{
    return csv(classRows(table));
}

QByteArray recordsCsv(const QList<LogRecord> &records, const JournalFilter &filter)
{
    return recordsCsv(streamOf(records, filter));
}

QByteArray recordsCsv(const RecordStream &records)
{
    QByteArray out;
    writeRecordsCsv(records, [&out](const QByteArray &bytes) { out += bytes; });
    return out;
}

void writeRecordsCsv(const RecordStream &records, const ByteSink &sink)
{
    sink(csv({RecordHeader}));
    QByteArray line;
    records([&](const LogRecord &r) {
        line.clear();
        appendRow(line, recordRow(r));
        sink(line);
    });
}

OutputFile recordsCsvFile(const QString &path, const RecordStream &records)
{
    return {path, {}, [records](const ByteSink &sink) { writeRecordsCsv(records, sink); }};
}

QByteArray journalWorkbook(const QList<LogRecord> &records, const JournalFilter &filter)
{
    return journalWorkbook(classTable(records, filter), streamOf(records, filter));
}

QByteArray journalWorkbook(const ClassTable &table, const RecordStream &records)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw InputError(QStringLiteral("Не удалось создать временную папку для таблицы"));
    const QString path = scratch.filePath(QStringLiteral("journal.xlsx"));
    {
        Workbook book(path, scratch.path());
        lxw_format *bold = workbook_add_format(book.get());
        format_set_bold(bold);
        format_set_text_wrap(bold);
        format_set_align(bold, LXW_ALIGN_VERTICAL_TOP);

        lxw_worksheet *sheet = workbook_add_worksheet(book.get(), "Класс");
        const QList<QStringList> rows = classRows(table);
        for (int c = 0; c < rows[0].size(); ++c)
            writeText(sheet, 0, c, rows[0][c], bold);
        worksheet_set_column(sheet, 0, 0, 8, nullptr);
        worksheet_set_column(sheet, 1, 1, 24, nullptr);
        worksheet_set_column(sheet, 2, lxw_col_t(rows[0].size() - 1), 11, nullptr);
        worksheet_freeze_panes(sheet, 1, 2);
        QHash<int, lxw_format *> shares;
        auto shareFormat = [&](int value) {
            lxw_format *&format = shares[value];
            if (!format) {
                format = workbook_add_format(book.get());
                format_set_bg_color(format, shareColour(value));
            }
            return format;
        };
        for (int r = 1; r < rows.size(); ++r) {
            const QStringList &row = rows[r];
            writeText(sheet, r, 0, row[0]);
            writeText(sheet, r, 1, row[1], r == rows.size() - 1 ? bold : nullptr);
            for (int c = 2; c < row.size(); ++c) {
                if (row[c].isEmpty())
                    continue;
                const int value = row[c].toInt();
                // Every share column (the first of each pair) coloured as in the window.
                const bool share = c < row.size() - 1 && (c - 2) % 2 == 0;
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), value,
                                       share ? shareFormat(value) : nullptr);
            }
        }

        lxw_worksheet *log = workbook_add_worksheet(book.get(), "Записи");
        for (int c = 0; c < RecordHeader.size(); ++c)
            writeText(log, 0, c, RecordHeader[c], bold);
        worksheet_set_column(log, 8, 8, 50, nullptr);
        worksheet_freeze_panes(log, 1, 0);
        int r = 1;
        records([&](const LogRecord &record) {
            const QStringList row = recordRow(record);
            for (int c = 0; c < row.size(); ++c) {
                // Seed, number, attempt and seconds are numbers; the rest text.
                if ((c == 7 || c == 11 || c == 14) && !row[c].isEmpty())
                    worksheet_write_number(log, lxw_row_t(r), lxw_col_t(c), row[c].toDouble(), nullptr);
                else
                    writeText(log, r, c, row[c]);
            }
            ++r;
        });
        book.close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("Не удалось прочитать записанную таблицу"));
    return file.readAll();
}

} // namespace practice
