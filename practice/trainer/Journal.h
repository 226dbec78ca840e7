#pragma once

#include "practice/trainer/ResultsLog.h"

namespace practice {

// Tasks tried and answered right, per pupil and kind.
struct JournalRow
{
    QString pupil;
    QString kind;
    int tried = 0;
    int right = 0;
};

QList<JournalRow> summarize(const QList<LogRecord> &records);

} // namespace practice
