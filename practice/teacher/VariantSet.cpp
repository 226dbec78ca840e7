#include "practice/teacher/VariantSet.h"

#include "practice/engine/InputError.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace practice {

namespace {

QString poolKey(const KindChoice &choice)
{
    return choice.kind + QLatin1Char(':') + choice.level;
}

// The different tasks of one kind and level, in the order drawn, at least
// `needed` of them. Draws more when the generator repeats itself, within a
// bound, so that a kind with few possible tasks ends in a message, not a hang.
QList<Task> distinctTasks(const KindChoice &choice, quint64 seed, int needed, const TaskGenerator &generator,
                          QSet<QString> &used)
{
    const int limit = needed * 8 + 64;
    for (int count = needed;; count = std::min(count * 2, limit)) {
        QList<Task> pool;
        QSet<QString> seen;
        for (const Task &task : generator(choice.kind, choice.level, seed, count)) {
            if (used.contains(task.text) || seen.contains(task.text))
                continue;
            seen.insert(task.text);
            pool.append(task);
            if (pool.size() == needed)
                break;
        }
        if (pool.size() == needed) {
            used.unite(seen);
            return pool;
        }
        if (count == limit)
            throw InputError(QStringLiteral("Разных заданий вида «%1» (%2) нашлось только %3, а нужно %4: "
                                            "уменьшите число вариантов или выберите ещё виды.")
                                 .arg(kindTitle(choice.kind), levelTitle(choice.level))
                                 .arg(pool.size())
                                 .arg(needed));
    }
}

} // namespace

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

QString kindTitle(const QString &kind)
{
    for (const TaskKind &k : taskKinds())
        if (k.id == kind)
            return k.title;
    return kind;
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

    // How many tasks each kind and level gives to the whole set, in the order
    // the kinds were chosen so that the draw does not depend on hashing.
    QList<KindChoice> pools;
    QHash<QString, int> needed;
    for (int slot = 0; slot < settings.tasksPerVariant; ++slot) {
        const KindChoice &choice = settings.kinds.at(slot % settings.kinds.size());
        if (!needed.contains(poolKey(choice)))
            pools.append(choice);
        needed[poolKey(choice)] += settings.variants;
    }

    QSet<QString> used;
    QHash<QString, QList<Task>> drawn;
    for (const KindChoice &choice : pools)
        drawn.insert(poolKey(choice), distinctTasks(choice, settings.seed, needed.value(poolKey(choice)), generator, used));

    VariantSet set;
    set.settings = settings;
    QHash<QString, int> next;
    for (int number = 1; number <= settings.variants; ++number) {
        Variant variant;
        variant.number = number;
        for (int slot = 0; slot < settings.tasksPerVariant; ++slot) {
            const QString key = poolKey(settings.kinds.at(slot % settings.kinds.size()));
            variant.tasks.append(drawn.value(key).at(next[key]++));
        }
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
