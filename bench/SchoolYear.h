// A school's year of results logs for the journal's benchmarks: every
// pupil's answers spread over the machines of the school, one record per
// answer, as the trainer writes them.
#pragma once

#include "practice/trainer/ResultsLog.h"
#include "practice/trainer/Task.h"

#include <QDate>
#include <QRandomGenerator>

namespace bench {

// Record r of a pupil; `random` is the machine's own.
inline practice::LogRecord schoolRecord(int pupil, int r, QRandomGenerator &random,
                                        const QList<practice::TaskKind> &kinds)
{
    const QDateTime yearStart(QDate(2025, 9, 1), QTime(8, 30), Qt::OffsetFromUTC, 3 * 3600);
    const practice::TaskKind &kind = kinds[(pupil * 7 + r) % kinds.size()];
    practice::LogRecord record;
    record.time = yearStart.addSecs(qint64(r) * 4000 + pupil * 13);
    record.pupil = QStringLiteral("Ученик %1, %2 класс").arg(pupil + 1).arg(7 + pupil % 5);
    record.kind = kind.id;
    record.level = kind.levels.value(r % kind.levels.size());
    record.seed = random.generate64();
    record.task = QStringLiteral("Переведите число %1 из десятичной системы счисления в двоичную.")
                      .arg(random.bounded(100000));
    record.given = QString::number(random.bounded(1000000), 2);
    record.right = random.bounded(3) != 0;
    record.seconds = double(random.bounded(3000)) / 10.0;
    record.pupilClass = QStringLiteral("%1Б").arg(7 + pupil % 5);
    record.number = r % 20 + 1;
    return record;
}

// Whether record r of a pupil is written on this machine.
inline bool onMachine(int pupil, int r, int machine, int machines)
{
    return (pupil + r) % machines == machine;
}

} // namespace bench
