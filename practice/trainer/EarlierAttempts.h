#pragma once

#include <QHash>
#include <QString>

namespace practice {

// One pupil's series of tasks: the tasks of a kind and level drawn from a seed.
struct Series
{
    QString pupil; // as the pupil wrote it; compared by pupilKey
    QString kind;
    QString level;
    quint64 seed = 0;
};

// The attempts already logged at each task of the series, by task number: the
// highest attempt of any record, so that a series started again goes on
// counting and the journal scores each task once. Reads every log of the
// folder, which may be a slow share: call it off the GUI thread.
QHash<int, int> earlierAttempts(const QString &folder, const Series &series);

} // namespace practice
