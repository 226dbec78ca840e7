#include "practice/engine/BinaryRulesRange.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"

#include <QRegularExpression>

namespace practice::detail {

namespace {

QPair<qint64, qint64> parseRange(const QString &text, qint64 least)
{
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{2009}\\x{202F}]")));
    static const QRegularExpression form(QStringLiteral("^(\\d{1,11})\\.\\.(\\d{1,11})$"));
    const QRegularExpressionMatch m = form.match(compact);
    const qint64 a = m.hasMatch() ? m.captured(1).toLongLong() : 0, b = m.hasMatch() ? m.captured(2).toLongLong() : 0;
    if (!m.hasMatch() || a < least || a > b || b > ege5::kMaxRangeN)
        throw InputError(QStringLiteral("Нужен отрезок A..B целых чисел, %1 ≤ A ≤ B ≤ %2, например "
                                        "234567890..567891234, а не «%3»")
                             .arg(least)
                             .arg(ege5::kMaxRangeN)
                             .arg(text.trimmed().left(40)),
                         3);
    return {a, b};
}

} // namespace

Solution solveEge5Range(const ege5::Rule &rule, const QString &range)
{
    if (!rule.growsByParity)
        throw InputError(QStringLiteral("Вопрос об отрезке N решается без перебора только для правил, где R растёт "
                                        "вместе с N среди чётных и среди нечётных N (even-odd, even-odd-right, "
                                        "even-odd-11), а не для «%1»")
                             .arg(rule.id),
                         1);
    const auto [a, b] = parseRange(range, rule.minN);
    const QString n = QString::number(b);

    Solution solution;
    Step &task = addStep(solution, QStringLiteral("task"),
                         QStringLiteral("Правило: %1. Вопрос: наибольшее R при %2 ≤ N ≤ %3").arg(rule.title).arg(a).arg(b));
    task.notes = rule.text.split(u'\n');

    // The claim that spares the search over N; the tests check it by a search on small ranges.
    Step &why = addStep(solution, QStringLiteral("note"), QStringLiteral("Почему не нужно перебирать все N"));
    why.formulas << QStringLiteral("Чётные N получают одни и те же цифры слева и справа, нечётные — свои; при этом "
                                   "запись большего N не короче записи меньшего и больше её, а дописанные слева "
                                   "цифры начинаются с 1, поэтому среди чётных N большему N соответствует большее "
                                   "R, и так же среди нечётных.")
                 << QStringLiteral("Значит, наибольшее R даёт либо наибольшее чётное, либо наибольшее нечётное N "
                                   "отрезка: достаточно сравнить две строки.");
    why.claims << QStringList{rule.id, QStringLiteral("grows-by-parity")};

    Step &table = addStep(solution, QStringLiteral("rule"), QStringLiteral("Работа алгоритма для двух N"));
    table.rows.append({cell(QStringLiteral("N")), cell(QStringLiteral("запись N")), cell(QStringLiteral("изменение")),
                       cell(QStringLiteral("запись R")), cell(QStringLiteral("R"))});
    for (Cell &c : table.rows.first())
        c.underline = true;
    QList<qint64> candidates{b};
    if (b - 1 >= a)
        candidates.prepend(b - 1);
    qint64 best = -1, chosen = -1;
    for (qint64 k : candidates) {
        const qint64 value = rule.apply(k).value;
        if (value > best)
            best = value, chosen = k;
    }
    for (qint64 k : candidates) {
        const ege5::Trace t = rule.apply(k);
        CellRow row{cell(QString::number(k)), cell(t.record), cell(t.change), cell(t.result), cell(QString::number(t.value))};
        if (k == chosen)
            for (Cell &c : row)
                c.highlight = true;
        table.rows.append(row);
        table.claims.append({rule.id, QString::number(k), QString::number(t.value)});
    }

    Step &reason = addStep(solution, QStringLiteral("range"), QStringLiteral("Сравниваем"));
    if (candidates.size() == 2) {
        const qint64 other = candidates.first() == chosen ? candidates.last() : candidates.first();
        reason.formulas << QStringLiteral("%1 > %2: наибольшее R даёт N = %3 (%4)")
                               .arg(best)
                               .arg(rule.apply(other).value)
                               .arg(chosen)
                               .arg(chosen % 2 == 0 ? QStringLiteral("чётное") : QStringLiteral("нечётное"));
    } else {
        reason.formulas << QStringLiteral("В отрезке одно N = %1").arg(chosen);
    }
    const ege5::Trace t = rule.apply(chosen);
    reason.formulas << QStringLiteral("N = %1 = %2 → %3 = %4")
                           .arg(chosen)
                           .arg(inBase(t.record, rule.base), inBase(t.result, rule.base))
                           .arg(t.value);
    reason.claims << QStringList{rule.id, QString::number(a), n, QString::number(chosen), QString::number(best)};

    solution.answer = QString::number(best);
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ")).formulas << QStringLiteral("R = ") + solution.answer;
    return solution;
}

} // namespace practice::detail
