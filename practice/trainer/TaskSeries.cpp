#include "practice/trainer/TaskSeries.h"

#include "practice/engine/InputError.h"

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <vector>

namespace practice {

namespace {

// One task's stream drawn until a draft new to `given`, or the bound.
struct Probe
{
    int number = 0;
    Random random{0};
    int fresh = 0; // draws made
    std::optional<Draft> first, found;
    bool failed = false;
};

void drawUntilNew(Probe &probe, Generator draw, const QString &level, const QSet<QString> &given,
                  int bound = TaskSeries::freshDraws)
{
    while (probe.fresh < bound && !probe.found) {
        std::optional<Draft> draft;
        for (int attempt = 0; attempt < 10000 && !draft; ++attempt)
            draft = draw(probe.random, level);
        if (!draft) {
            probe.failed = true;
            return;
        }
        ++probe.fresh;
        if (!probe.first)
            probe.first = draft;
        if (!given.contains(draft->text))
            probe.found = std::move(draft);
    }
}

// Enough tasks a batch to keep the pool busy, few enough that a collision
// between two tasks of one batch stays rare for a kind with few tasks; once
// a whole batch found nothing new, larger, so that a thread that lags keeps
// the others waiting less often.
constexpr int batchSize = 64, usedUpBatchSize = 512;
constexpr qint64 inCallerNs = 200000;

// Counted from the generators' ranges (and checked against their draws by
// the tests): a kind not here has too many tasks for a series to use up.
struct SmallKind
{
    const char *kind, *level;
    int tasks;
};
constexpr SmallKind smallKinds[] = {
    {"codes", "basic", 127 + 127 + 128}, // −1 … −127 in the direct and inverse codes, −1 … −128 in the complement
    {"oge10-ones", "oge", 991 - 4},      // 33 … 1023 but the powers of two 64, 128, 256, 512
};

} // namespace

int differentTasks(const QString &kind, const QString &level)
{
    for (const SmallKind &small : smallKinds)
        if (kind == QLatin1String(small.kind) && level == QLatin1String(small.level))
            return small.tasks;
    return 0;
}

TaskSeries::TaskSeries(const QString &kind, const QString &level, quint64 seed)
    : m_kind(kind), m_level(level), m_seed(seed), m_draw(taskGenerator(kind, level)),
      m_different(differentTasks(kind, level))
{
}

QList<Task> TaskSeries::take(int count)
{
    if (count < 0)
        throw InputError(QStringLiteral("Число заданий не может быть отрицательным"));
    QList<Task> tasks;
    tasks.reserve(count);
    const int end = m_taken + count;
    while (m_taken < end) {
        std::vector<Probe> probes(size_t(std::min(m_usedUp ? usedUpBatchSize : batchSize, end - m_taken)));
        for (size_t i = 0; i < probes.size(); ++i) {
            probes[i].number = m_taken + int(i) + 1;
            probes[i].random = Random::forTask(m_kind, m_level, m_seed, probes[i].number);
        }
        const QSet<QString> before = m_given;
        // All given: the bound would be spent in vain, so one draw each.
        const int bound = allGiven() ? 1 : freshDraws;
        const auto probe = [&](Probe &p) { drawUntilNew(p, m_draw, m_level, before, bound); };
        // While a series' batches are quick, each is drawn here for up to
        // 0.2 ms, less than starting the pool's threads costs: the trainer's
        // tasks of the quick kinds then start no thread, each of which would
        // keep its stack and heap arena. From the first probe that has to
        // draw on, or once the time is spent, the rest of the batch and every
        // later batch go to the pool. Each probe draws from its own stream,
        // so the tasks are the same either way.
        auto pending = probes.begin();
        if (m_quick) {
            QElapsedTimer here;
            here.start();
            while (pending != probes.end() && here.nsecsElapsed() < inCallerNs) {
                drawUntilNew(*pending, m_draw, m_level, before, 1);
                if (!pending->found && !pending->failed)
                    break;
                ++pending;
            }
            m_quick = pending == probes.end();
        }
        if (probes.end() - pending > 1 && bound > 1)
            QtConcurrent::blockingMap(pending, probes.end(), probe);
        else
            std::for_each(pending, probes.end(), probe);
        m_usedUp = true;
        for (Probe &p : probes) {
            // Drawn against the tasks before the batch; one an earlier task
            // of the batch took is drawn on from where the probe stopped.
            if (p.found && m_given.contains(p.found->text)) {
                p.found.reset();
                if (!allGiven())
                    drawUntilNew(p, m_draw, m_level, m_given);
            }
            if (p.failed)
                throw InputError(QStringLiteral("Не удалось составить задание %1 вида %2").arg(p.number).arg(m_kind));
            if (p.found)
                m_usedUp = false;
            const Draft &chosen = p.found ? *p.found : *p.first;
            m_given.insert(chosen.text);
            tasks << Task{m_kind, m_level, m_seed, p.number, chosen.text, chosen.answer, chosen.solve, chosen.answerBase};
            ++m_taken;
        }
    }
    return tasks;
}

} // namespace practice
