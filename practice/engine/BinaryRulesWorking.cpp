// The working of the ЕГЭ task 5: a table N → record → change → R, the row
// chosen picked out, and why no other N can do.

#include "practice/engine/BinaryRules.h"
#include "practice/engine/BinaryRulesRange.h"
#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"

#include <algorithm>

namespace practice::detail {

namespace {

const QString kForm = QStringLiteral("ege5 ПРАВИЛО ВОПРОС X (список: ege5 list)");
constexpr qint64 kWindow = 10;    // rows of the table around the chosen one
constexpr qint64 kWholeTable = 40; // a search this short is shown whole

QString n(qint64 value) { return QString::number(value); }

struct Extreme
{
    qint64 value = 0;
    qint64 at = 0;
};

Extreme extreme(const ege5::Rule &rule, qint64 from, qint64 to, bool largest)
{
    Extreme e{rule.apply(from).value, from};
    for (qint64 k = from + 1; k <= to; ++k) {
        const qint64 value = rule.apply(k).value;
        if (largest ? value > e.value : value < e.value)
            e = {value, k};
    }
    return e;
}

qint64 parseThreshold(const QString &text, const QString &question)
{
    bool ok = false;
    const qint64 x = text.trimmed().toLongLong(&ok);
    const qint64 least = ege5::boundsN(question) ? 1 : 2;
    const qint64 most = ege5::boundsN(question) ? 1000 : ege5::kMaxThreshold;
    if (!ok || x < least || x > most)
        throw InputError(QStringLiteral("Число X должно быть целым от %1 до %2, а не «%3»")
                             .arg(least)
                             .arg(most)
                             .arg(text.trimmed().left(40)),
                         3);
    return x;
}

} // namespace

Solution solveEge5(const QStringList &arguments)
{
    requireArguments(arguments, 4, kForm);
    const ege5::Rule *rule = ege5::findRule(arguments[1].trimmed());
    if (!rule) {
        QStringList ids;
        for (const ege5::Rule &r : ege5::rules())
            ids << r.id;
        throw InputError(QStringLiteral("Неизвестное правило «%1»: ожидается одно из: %2")
                             .arg(arguments[1].trimmed().left(40), ids.join(QStringLiteral(", "))),
                         1);
    }
    const QString question = arguments[2].trimmed();
    if (!ege5::findQuestion(question)) {
        QStringList ids;
        for (const ege5::Question &q : ege5::questions())
            ids << q.id;
        throw InputError(QStringLiteral("Неизвестный вопрос «%1»: ожидается один из: %2")
                             .arg(question.left(40), ids.join(QStringLiteral(", "))),
                         2);
    }
    if (ege5::findQuestion(question)->range)
        return solveEge5Range(*rule, arguments[3]);
    const qint64 x = parseThreshold(arguments[3], question);
    const std::optional<qint64> found = ege5::answer(*rule, question, x);
    if (!found)
        throw InputError(QStringLiteral("Ни одно N не подходит: у вопроса нет ответа при X = %1").arg(x), 3);
    const qint64 result = *found;
    const bool asksN = question.contains(u"-n-") && !ege5::boundsN(question);

    // The N whose row is chosen, and the range of N the search had to look at.
    qint64 chosen = result;
    if (!asksN)
        for (qint64 k = rule->minN;; ++k)
            if (rule->apply(k).value == result) {
                chosen = k;
                break;
            }
    const int divisor = ege5::findQuestion(question)->divisor;
    qint64 from = divisor > 0 ? std::max(rule->minN, x + 1) : rule->minN, to = chosen;
    if (question == u"min-r-gt")
        to = result - 1;
    else if (question == u"max-r-n")
        to = x;
    else if (question == u"max-r-le" || question == u"max-n-lt" || question == u"max-n-le")
        to = x - 1;

    Solution solution;
    Step &task = addStep(solution, QStringLiteral("task"),
                         QStringLiteral("Правило: %1. Вопрос: %2, X = %3")
                             .arg(rule->title, ege5::findQuestion(question)->title)
                             .arg(x));
    task.notes = rule->text.split(u'\n');

    Step &why = addStep(solution, QStringLiteral("note"), QStringLiteral("Какие N перебирать"));
    if (divisor == 0)
        why.formulas.append(QStringLiteral("Правило дописывает к записи N цифры (а заменённые старшие цифры "
                                           "снова начинаются с 1), поэтому запись R длиннее записи N и R > N."));
    if (question == u"min-r-gt")
        why.formulas.append(QStringLiteral("Значит, результат меньше R = %1 могут дать только N < %1.").arg(result));
    else if (question == u"max-r-le")
        why.formulas.append(QStringLiteral("Значит, R ≤ %1 дают только N < %1: перебираем N от %2 до %3.")
                                .arg(x)
                                .arg(rule->minN)
                                .arg(x - 1));
    else if (question == u"max-n-lt" || question == u"max-n-le")
        why.formulas.append(QStringLiteral("Значит, при N ≥ %1 результат R > N ≥ %1: перебираем N от %2 до %3.")
                                .arg(x)
                                .arg(rule->minN)
                                .arg(x - 1));
    else if (question == u"max-r-n")
        why.formulas.append(QStringLiteral("По условию N ≤ %1: перебираем все N от %2 до %1.").arg(x).arg(rule->minN));
    else
        why.formulas.append(QStringLiteral("Перебираем N по возрастанию, начиная с %1, до первого подходящего.")
                                .arg(from));

    Step &table = addStep(solution, QStringLiteral("rule"),
                          QStringLiteral("Работа алгоритма: N → %1 запись → что дописано → R")
                              .arg(rule->base == 2 ? QStringLiteral("двоичная") : QStringLiteral("троичная")));
    table.rows.append({cell(QStringLiteral("N")), cell(QStringLiteral("запись N")),
                       cell(QStringLiteral("изменение")), cell(QStringLiteral("запись R")), cell(QStringLiteral("R"))});
    for (Cell &c : table.rows.first())
        c.underline = true;
    qint64 first = std::max(from, chosen - kWindow), last = std::min(to, chosen + kWindow / 2);
    if (to - from < kWholeTable)
        first = from, last = to;
    if (asksN && !question.startsWith(u"max-n"))
        last = chosen;
    if (first > from)
        table.rows.append({cell(QStringLiteral("…")), cell(QStringLiteral("…")), cell(QStringLiteral("…")),
                           cell(QStringLiteral("…")), cell(QStringLiteral("…"))});
    for (qint64 k = first; k <= last; ++k) {
        const ege5::Trace t = rule->apply(k);
        CellRow row{cell(n(k)), cell(t.record), cell(t.change), cell(t.result), cell(n(t.value))};
        if (k == chosen)
            for (Cell &c : row)
                c.highlight = true;
        table.rows.append(row);
        table.claims.append({rule->id, n(k), n(t.value)});
    }
    if (last < to)
        table.rows.append({cell(QStringLiteral("…")), cell(QStringLiteral("…")), cell(QStringLiteral("…")),
                           cell(QStringLiteral("…")), cell(QStringLiteral("…"))});

    Step &reason = addStep(solution, QStringLiteral("search"), QStringLiteral("Почему подходит именно эта строка"));
    reason.claims.append({rule->id, question, n(x), n(from), n(to), n(result)});
    const QString gtOrGe = question == u"min-n-ge" ? QStringLiteral("меньше") : QStringLiteral("не больше");
    if ((question == u"min-n-gt" || question == u"min-n-ge") && chosen > from) {
        const Extreme e = extreme(*rule, from, chosen - 1, true);
        reason.claims.append({rule->id, n(from), n(chosen - 1), QStringLiteral("max"), n(e.value), n(e.at)});
        reason.formulas.append(QStringLiteral("При всех N от %1 до %2 результат %3 %4: наибольший из них R = %5 при N = %6.")
                                   .arg(from)
                                   .arg(chosen - 1)
                                   .arg(gtOrGe)
                                   .arg(x)
                                   .arg(e.value)
                                   .arg(e.at));
    } else if (question.startsWith(u"max-n") && chosen < to) {
        const Extreme e = extreme(*rule, chosen + 1, to, false);
        reason.claims.append({rule->id, n(chosen + 1), n(to), QStringLiteral("min"), n(e.value), n(e.at)});
        reason.formulas.append(QStringLiteral("При всех N от %1 до %2 результат %3 %4: наименьший из них R = %5 при N = %6.")
                                   .arg(chosen + 1)
                                   .arg(to)
                                   .arg(question == u"max-n-lt" ? QStringLiteral("не меньше") : QStringLiteral("больше"))
                                   .arg(x)
                                   .arg(e.value)
                                   .arg(e.at));
    } else if (divisor > 0 && chosen > from) {
        reason.formulas.append(QStringLiteral("Ни одно N от %1 до %2 не даёт R, кратное %3.").arg(from).arg(chosen - 1).arg(divisor));
    } else if (question == u"min-r-gt") {
        reason.formulas.append(QStringLiteral("Среди N от %1 до %2 нет результата между %3 и %4.")
                                   .arg(from)
                                   .arg(to)
                                   .arg(x)
                                   .arg(result));
    } else if (question == u"max-r-le") {
        reason.formulas.append(QStringLiteral("Среди N от %1 до %2 нет результата больше %3 и не больше %4.")
                                   .arg(from)
                                   .arg(to)
                                   .arg(result)
                                   .arg(x));
    } else if (question == u"max-r-n") {
        reason.formulas.append(QStringLiteral("Наибольший результат среди всех N от %1 до %2: R = %3 при N = %4.")
                                   .arg(from)
                                   .arg(to)
                                   .arg(result)
                                   .arg(chosen));
    } else {
        reason.formulas.append(QStringLiteral("N = %1 — наименьшее допустимое N.").arg(from));
    }
    const ege5::Trace t = rule->apply(chosen);
    reason.formulas.append(QStringLiteral("N = %1 = %2 → %3 = %4")
                               .arg(chosen)
                               .arg(inBase(t.record, rule->base), inBase(t.result, rule->base))
                               .arg(t.value));

    solution.answer = n(result);
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ"))
        .formulas.append((asksN ? QStringLiteral("N = ") : QStringLiteral("R = ")) + solution.answer);
    return solution;
}

QString ege5Listing()
{
    QString text = QStringLiteral("Правила (ПРАВИЛО):\n");
    for (const ege5::Rule &rule : ege5::rules())
        text += QStringLiteral("  %1 — %2%3\n")
                    .arg(rule.id, rule.title,
                         rule.minN > 1 ? QStringLiteral(" (N ≥ %1)").arg(rule.minN) : QString());
    text += QStringLiteral("Вопросы (ВОПРОС):\n");
    for (const ege5::Question &question : ege5::questions())
        text += QStringLiteral("  %1 — %2\n").arg(question.id, question.title);
    return text;
}

} // namespace practice::detail
