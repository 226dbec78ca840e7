#pragma once

#include "practice/trainer/Generators.h"
#include "practice/trainer/Task.h"

#include <QSet>

namespace practice {

// The kind's generator, its kind and level checked; throws InputError.
Generator taskGenerator(const QString &kind, const QString &level);

// How many different tasks a kind makes at a level, where a long series can
// give them all; 0 where there are too many to use up.
int differentTasks(const QString &kind, const QString &level);

// The tasks of one kind and level drawn from a seed, one after another:
// take(a) then take(b) gives what generateTasks gives for a + b. Each task
// is the first of its stream's draws that the series has not given yet, up
// to a bound, else its stream's first draw; the streams are independent, so
// the draws are made in parallel, in batches checked against the tasks
// given before the batch and settled in order: the result is that of
// drawing one task at a time. Once a series has given every one of a kind's
// different tasks, every draw repeats one, so each further task is its
// first draw, taken at once rather than after the whole bound.
class TaskSeries
{
public:
    TaskSeries(const QString &kind, const QString &level, quint64 seed);

    QList<Task> take(int count);
    int taken() const { return m_taken; }

    // Fresh draws before a task repeats one already given.
    static constexpr int freshDraws = 1000;

private:
    QString m_kind, m_level;
    quint64 m_seed;
    Generator m_draw;
    int m_taken = 0;
    QSet<QString> m_given;
    int m_different = 0;
    bool m_usedUp = false; // the last batch gave nothing new
    bool m_quick = true; // every batch so far drawn within the calling thread's time

    bool allGiven() const { return m_different > 0 && m_given.size() >= m_different; }
};

} // namespace practice
