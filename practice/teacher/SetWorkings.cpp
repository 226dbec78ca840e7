#include "practice/teacher/SetWorkings.h"

#include "practice/engine/InputError.h"
#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"

#include <QtConcurrent/QtConcurrentMap>

#include <exception>

namespace practice {

Working renderWorking(const Task &task)
{
    Working working;
    if (task.solve.isEmpty())
        return working;
    try {
        working.html = renderHtml(solve(task.solve));
    } catch (const InputError &error) {
        working = {{}, error.message(), true};
    } catch (const std::exception &error) {
        working = {{}, QString::fromLocal8Bit(error.what()), true};
    }
    return working;
}

SetWorkings::SetWorkings(const VariantSet &set) : m_kept(true)
{
    QList<const Task *> tasks;
    for (const Variant &variant : set.variants) {
        m_starts.append(tasks.size());
        for (const Task &task : variant.tasks)
            tasks.append(&task);
    }
    m_workings = QtConcurrent::mapped(tasks, [](const Task *task) { return renderWorking(*task); });
}

SetWorkings::~SetWorkings()
{
    // Nothing left running on the set once it is gone.
    m_workings.cancel();
    m_workings.waitForFinished();
}

Working SetWorkings::at(const VariantSet &set, int variant, int index) const
{
    if (m_kept)
        return m_workings.resultAt(int(m_starts.at(variant) + index));
    return renderWorking(set.variants.at(variant).tasks.at(index));
}

} // namespace practice
