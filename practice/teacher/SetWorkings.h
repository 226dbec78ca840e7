#pragma once

#include "practice/teacher/VariantSet.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace practice {

// A task's working as HTML, or why the solver gave none.
struct Working
{
    QString html;
    QString error; // set when the solver refused the task
    bool failed = false;
};

Working renderWorking(const Task &task);

// Every task's working in a set, rendered once for the key and the Moodle
// feedback alike: solved and rendered in the thread pool from the start,
// each waited for only when it is asked for. The set must outlive it.
class SetWorkings
{
public:
    SetWorkings() = default; // none kept: each is rendered when asked for
    explicit SetWorkings(const VariantSet &set);
    ~SetWorkings();
    SetWorkings(const SetWorkings &) = delete;
    SetWorkings &operator=(const SetWorkings &) = delete;

    // Task `index` (from 0) of variant `variant` (from 0).
    Working at(const VariantSet &set, int variant, int index) const;

private:
    QFuture<Working> m_workings;
    QList<qsizetype> m_starts; // each variant's first working
    bool m_kept = false;
};

} // namespace practice
