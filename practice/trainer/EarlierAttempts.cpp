#include "practice/trainer/EarlierAttempts.h"

#include "practice/trainer/Journal.h"
#include "practice/trainer/ResultsLog.h"

#include <algorithm>

namespace practice {

QHash<int, int> earlierAttempts(const QString &folder, const Series &series)
{
    QHash<int, int> attempts;
    const QString who = pupilKey(series.pupil);
    for (const LogRecord &record : readLogFolder(folder)) {
        // A work of «Контрольная» is a series of its own.
        if (!record.work.isEmpty() || record.number <= 0 || record.seed != series.seed
            || record.kind != series.kind || record.level != series.level || pupilKey(record.pupil) != who)
            continue;
        int &known = attempts[record.number];
        known = std::max(known, record.attempt);
    }
    return attempts;
}

} // namespace practice
