#include "practice/teacher/VariantSet.h"

#include "practice/engine/InputError.h"
#include "practice/trainer/TaskSeries.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <memory>

namespace practice {

namespace {

QString poolKey(const KindChoice &choice)
{
    return choice.kind + QLatin1Char(':') + choice.level;
}

// The tasks of one kind and level from `from` up to `to`, in the order drawn.
using TaskRange = std::function<QList<Task>(int from, int to)>;

TaskRange rangeOf(const KindChoice &choice, quint64 seed, const TaskGenerator &generator)
{
    if (!generator) {
        // The kind's own series goes on where it stopped rather than drawing again from the first task.
        auto series = std::make_shared<TaskSeries>(choice.kind, choice.level, seed);
        return [series](int from, int to) {
            Q_ASSERT(from == series->taken());
            return series->take(to - from);
        };
    }
    // A generator gives the same first tasks whatever the count.
    return [=](int from, int to) { return generator(choice.kind, choice.level, seed, to).mid(from); };
}

// The different tasks of one kind and level, in the order drawn: `needed`
// of them, or all there are when the generator runs out of new ones. Draws
// more when it repeats itself, within a bound, so that a kind with few
// possible tasks cannot hang the draw.
QList<Task> drawDistinct(const KindChoice &choice, quint64 seed, int needed, const TaskGenerator &generator,
                         QSet<QString> &used)
{
    const int limit = needed * 8 + 64;
    const TaskRange range = rangeOf(choice, seed, generator);
    QList<Task> pool;
    QSet<QString> seen;
    int drawn = 0;
    for (int count = needed; pool.size() < needed; count = std::min(count * 2, limit)) {
        for (const Task &task : range(drawn, count)) {
            if (used.contains(task.text) || seen.contains(task.text))
                continue;
            seen.insert(task.text);
            pool.append(task);
            if (pool.size() == needed)
                break;
        }
        drawn = count;
        if (count == limit)
            break;
    }
    used.unite(seen);
    return pool;
}

} // namespace

QList<Task> distinctTasks(const KindChoice &choice, quint64 seed, int needed, const TaskGenerator &generator)
{
    QSet<QString> used;
    return drawDistinct(choice, seed, needed, generator, used);
}

QList<KindChoice> parseKinds(const QString &text)
{
    const QList<TaskKind> known = taskKinds();
    QList<KindChoice> kinds;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        const int colon = trimmed.indexOf(QLatin1Char(':'));
        const QString id = colon < 0 ? trimmed : trimmed.left(colon).trimmed();
        const QString level = colon < 0 ? QString() : trimmed.mid(colon + 1).trimmed();
        const auto found = std::find_if(known.cbegin(), known.cend(), [&](const TaskKind &k) { return k.id == id; });
        if (found == known.cend()) {
            QStringList ids;
            for (const TaskKind &k : known)
                ids.append(k.id);
            throw InputError(QStringLiteral("Неизвестный вид заданий «%1». Виды: %2.").arg(id, ids.join(QStringLiteral(", "))));
        }
        if (found->levels.isEmpty())
            throw InputError(QStringLiteral("У вида заданий «%1» нет уровней.").arg(id));
        if (!level.isEmpty() && !found->levels.contains(level))
            throw InputError(QStringLiteral("У вида заданий «%1» нет уровня «%2». Уровни: %3.")
                                 .arg(id, level, found->levels.join(QStringLiteral(", "))));
        kinds.append({id, level.isEmpty() ? found->levels.first() : level});
    }
    if (kinds.isEmpty())
        throw InputError(QStringLiteral("Не выбран ни один вид заданий."));
    return kinds;
}

QString kindsText(const QList<KindChoice> &kinds)
{
    QStringList items;
    for (const KindChoice &choice : kinds)
        items.append(poolKey(choice));
    return items.join(QLatin1Char(','));
}

VariantSet buildVariants(const VariantSettings &settings, const TaskGenerator &generator)
{
    if (settings.variants < 1 || settings.variants > maxVariants)
        throw InputError(QStringLiteral("Число вариантов должно быть от 1 до %1, а не %2.")
                             .arg(maxVariants)
                             .arg(settings.variants));
    if (settings.tasksPerVariant < 1 || settings.tasksPerVariant > maxTasksPerVariant)
        throw InputError(QStringLiteral("Число заданий в варианте должно быть от 1 до %1, а не %2.")
                             .arg(maxTasksPerVariant)
                             .arg(settings.tasksPerVariant));
    if (settings.kinds.isEmpty())
        throw InputError(QStringLiteral("Не выбран ни один вид заданий."));

    // How many tasks each kind and level gives to a variant, in the order
    // the kinds were chosen so that the draw does not depend on hashing.
    QList<KindChoice> pools;
    QHash<QString, int> perVariant;
    for (int slot = 0; slot < settings.tasksPerVariant; ++slot) {
        const KindChoice &choice = settings.kinds.at(slot % settings.kinds.size());
        if (!perVariant.contains(poolKey(choice)))
            pools.append(choice);
        ++perVariant[poolKey(choice)];
    }

    QSet<QString> used;
    QHash<QString, QList<Task>> drawn;
    for (const KindChoice &choice : pools) {
        const int inVariant = perVariant.value(poolKey(choice));
        const QList<Task> pool = drawDistinct(choice, settings.seed, inVariant * settings.variants, generator, used);
        if (pool.size() < inVariant)
            throw InputError(QStringLiteral("Разных заданий вида «%1» (%2) нашлось только %3, а в варианте их %4: "
                                            "уменьшите число заданий или выберите ещё виды.")
                                 .arg(kindTitle(choice.kind), levelTitle(choice.level))
                                 .arg(pool.size())
                                 .arg(inVariant));
        drawn.insert(poolKey(choice), pool);
    }

    // Each task once in the set while there are enough; a kind with fewer
    // comes round again, never twice in one variant. Should a variant come
    // out as one before it, its kinds start one task further on, until every
    // start has been tried.
    VariantSet set;
    set.settings = settings;
    QHash<QString, int> next;
    QSet<QStringList> seenVariants;
    int largestPool = 0;
    for (const QList<Task> &pool : std::as_const(drawn))
        largestPool = std::max(largestPool, int(pool.size()));
    for (int number = 1; number <= settings.variants; ++number) {
        Variant variant;
        QStringList texts;
        for (int shift = 0;; ++shift) {
            if (shift == largestPool)
                throw InputError(QStringLiteral("Вариант %1 совпал бы с одним из прежних: из выбранных видов заданий "
                                                "не выходит %2 разных вариантов. Выберите ещё виды или больше заданий "
                                                "в варианте.")
                                     .arg(number)
                                     .arg(settings.variants));
            QHash<QString, int> cursor = next;
            if (shift > 0)
                for (auto it = cursor.begin(); it != cursor.end(); ++it)
                    it.value() += shift;
            variant = Variant{number, {}};
            texts.clear();
            for (int slot = 0; slot < settings.tasksPerVariant; ++slot) {
                const QString key = poolKey(settings.kinds.at(slot % settings.kinds.size()));
                const QList<Task> &pool = drawn[key];
                variant.tasks.append(pool.at(cursor[key]++ % pool.size()));
                texts.append(variant.tasks.constLast().text);
            }
            texts.sort();
            if (!seenVariants.contains(texts)) {
                next = cursor;
                break;
            }
        }
        seenVariants.insert(texts);
        set.variants.append(variant);
    }
    return set;
}

QJsonObject toJson(const VariantSet &set)
{
    QJsonArray variants;
    for (const Variant &variant : set.variants) {
        QJsonArray tasks;
        for (const Task &task : variant.tasks) {
            QJsonObject object = toJson(task);
            object.insert(QStringLiteral("kind"), task.kind);
            object.insert(QStringLiteral("level"), task.level);
            object.insert(QStringLiteral("text"), task.text);
            object.insert(QStringLiteral("answer"), task.answer);
            tasks.append(object);
        }
        variants.append(QJsonObject{{QStringLiteral("number"), variant.number}, {QStringLiteral("tasks"), tasks}});
    }
    // The seed as text: JSON numbers lose digits beyond 2^53.
    return QJsonObject{{QStringLiteral("seed"), QString::number(set.settings.seed)},
                       {QStringLiteral("kinds"), kindsText(set.settings.kinds)},
                       {QStringLiteral("tasksPerVariant"), set.settings.tasksPerVariant},
                       {QStringLiteral("variants"), variants}};
}

} // namespace practice
