#include "practice/trainer/Journal.h"

#include <QMap>
#include <QPair>

namespace practice {

QList<JournalRow> summarize(const QList<LogRecord> &records)
{
    QMap<QPair<QString, QString>, JournalRow> rows;
    for (const LogRecord &record : records) {
        JournalRow &row = rows[{record.pupil, record.kind}];
        row.pupil = record.pupil;
        row.kind = record.kind;
        ++row.tried;
        if (record.right)
            ++row.right;
    }
    return rows.values();
}

} // namespace practice
