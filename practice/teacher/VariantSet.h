#pragma once

#include "practice/trainer/Task.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace practice {

// One kind of task at one level, as chosen for the variants.
struct KindChoice
{
    QString kind;
    QString level;
};

struct VariantSettings
{
    QList<KindChoice> kinds; // task i of a variant is of kinds[i % kinds.size()]
    int variants = 30;
    int tasksPerVariant = 6;
    quint64 seed = 0;
    bool withWorking = false; // the key shows the solver's working too
    QDate date;               // printed in the header; blank line when null
    QString title;            // names the set's Moodle category; the seed and kinds when empty
    bool twoUp = false;       // two variants side by side on a landscape A4 sheet, to cut in half
};

struct Variant
{
    int number = 0; // from 1
    QList<Task> tasks;
};

struct VariantSet
{
    VariantSettings settings;
    QList<Variant> variants;
};

constexpr int maxVariants = 500;
constexpr int maxTasksPerVariant = 30;

// "convert-int:basic,arithmetic" — a kind without a level takes its first
// level. Checked against taskKinds(); throws InputError.
QList<KindChoice> parseKinds(const QString &text);
QString kindsText(const QList<KindChoice> &kinds);

using TaskGenerator = std::function<QList<Task>(const QString &kind, const QString &level, quint64 seed, int count)>;

// Deals the tasks of each kind and level, drawn from the seed, to the
// variants in turn: no task twice in the set while a kind has enough
// different ones, else its tasks come round again but never twice in one
// variant; the variants are pairwise different. The same settings give the
// same set. Throws InputError on bad settings, or when a kind has too few
// different tasks for one variant or for the variants to differ.
// Without a generator the tasks come from each kind's own series (generateTasks).
VariantSet buildVariants(const VariantSettings &settings, const TaskGenerator &generator = {});

// `needed` different tasks of one kind and level drawn from the seed, or as
// many as the generator gives within a bound on the draws.
QList<Task> distinctTasks(const KindChoice &choice, quint64 seed, int needed,
                          const TaskGenerator &generator = {});

QJsonObject toJson(const VariantSet &set);

} // namespace practice
