#include "practice/engine/Solver.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/UnknownDigits.h"

#include <QJsonArray>

namespace practice {

namespace detail {

Step &addStep(Solution &solution, const QString &kind, const QString &caption)
{
    solution.steps.append(Step{kind, caption, {}, {}, {}, {}});
    return solution.steps.last();
}

void requireArguments(const QStringList &arguments, int count, const QString &form)
{
    if (arguments.size() < count)
        throw InputError(QStringLiteral("Не хватает данных: нужно %1").arg(form), int(arguments.size()));
    if (arguments.size() > count)
        throw InputError(QStringLiteral("Лишние данные «%1»: нужно %2").arg(arguments[count].left(40), form),
                         count);
}

Cell cell(const QString &text, const QString &mark, bool underline)
{
    return Cell{text, mark, underline};
}

void tooLong(int argument, qsizetype digits, int limit)
{
    throw InputError(QStringLiteral("Число слишком длинное, чтобы показать решение: в нём %1 цифр, а решение "
                                    "выписывается для чисел не длиннее %2 цифр")
                         .arg(digits)
                         .arg(limit),
                     argument);
}

void tooManyCells(qsizetype cells, int argument)
{
    throw InputError(QStringLiteral("Решение слишком большое: в нём было бы %1 клеток, а показываются решения "
                                    "до %2 клеток — возьмите числа покороче")
                         .arg(cells)
                         .arg(kMaxWorkingCells),
                     argument);
}

} // namespace detail

namespace {

// One row per exercise: the name after --solve and the solver it goes to.
struct Exercise
{
    const char16_t *name;
    Solution (*solve)(const QStringList &arguments);
};

const Exercise Exercises[] = {
    {u"convert", detail::solveConvert},
    {u"add", detail::solveColumn},
    {u"sub", detail::solveColumn},
    {u"mul", detail::solveColumn},
    {u"div", detail::solveColumn},
    {u"code", detail::solveCode},
    {u"digits", detail::solveDigits},
    {u"digits-x", detail::solveDigitsParameter},
    {u"bases", detail::solveBases},
    {u"unknown-digit", detail::solveUnknownDigit},
    {u"equation", detail::solveEquation},
    {u"equation-xy", detail::solveDigitEquation},
    {u"digit-pairs", detail::solveDigitPairs},
    {u"unknown-base", detail::solveUnknownBase},
    {u"oge-sum", detail::solveOgeSum},
    {u"oge-compare", detail::solveOgeCompare},
    {u"ones", detail::solveOnes},
    {u"ege5", detail::solveEge5},
};

QString exerciseNames()
{
    QStringList names;
    for (const Exercise &exercise : Exercises)
        names << QString::fromUtf16(exercise.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

qsizetype workingCells(const Solution &solution)
{
    const auto lines = [](const QStringList &texts) {
        qsizetype size = 0;
        for (const QString &text : texts)
            size += 1 + text.size() / 20;
        return size;
    };
    qsizetype size = 0;
    for (const Step &step : solution.steps) {
        size += lines({step.caption}) + lines(step.formulas) + lines(step.notes);
        for (const CellRow &row : step.rows)
            size += row.size();
    }
    return size;
}

Solution solve(const QStringList &arguments)
{
    const QString kind = arguments.value(0).trimmed();
    for (const Exercise &exercise : Exercises)
        if (kind == QStringView(exercise.name)) {
            Solution solution = exercise.solve(arguments);
            // Each exercise refuses a large working before building it; this
            // holds the line for any that misjudges its size.
            const qsizetype cells = workingCells(solution);
            if (cells > kMaxWorkingCells)
                detail::tooManyCells(cells, -1);
            return solution;
        }
    if (kind.isEmpty())
        throw InputError(QStringLiteral("Не указано задание: %1").arg(exerciseNames()), 0);
    throw InputError(QStringLiteral("Неизвестное задание «%1»: ожидается одно из: %2")
                         .arg(kind.left(40), exerciseNames()),
                     0);
}

QJsonObject toJson(const Solution &solution)
{
    QJsonArray steps;
    for (const Step &step : solution.steps) {
        QJsonArray rows;
        for (const CellRow &row : step.rows) {
            QJsonArray cells;
            for (const Cell &c : row) {
                QJsonObject object{{QStringLiteral("text"), c.text}};
                if (!c.mark.isEmpty())
                    object.insert(QStringLiteral("mark"), c.mark);
                if (c.underline)
                    object.insert(QStringLiteral("underline"), true);
                if (c.highlight)
                    object.insert(QStringLiteral("highlight"), true);
                if (c.corner)
                    object.insert(QStringLiteral("corner"), true);
                cells.append(object);
            }
            rows.append(cells);
        }
        QJsonArray claims;
        for (const QStringList &claim : step.claims)
            claims.append(QJsonArray::fromStringList(claim));
        QJsonObject object{{QStringLiteral("kind"), step.kind}, {QStringLiteral("caption"), step.caption}};
        if (!step.formulas.isEmpty())
            object.insert(QStringLiteral("formulas"), QJsonArray::fromStringList(step.formulas));
        if (!rows.isEmpty())
            object.insert(QStringLiteral("rows"), rows);
        if (!claims.isEmpty())
            object.insert(QStringLiteral("claims"), claims);
        if (!step.notes.isEmpty())
            object.insert(QStringLiteral("notes"), QJsonArray::fromStringList(step.notes));
        steps.append(object);
    }
    QJsonObject object{{QStringLiteral("answer"), solution.answer},
                       {QStringLiteral("exact"), solution.exact},
                       {QStringLiteral("steps"), steps}};
    if (!solution.remainder.isEmpty())
        object.insert(QStringLiteral("remainder"), solution.remainder);
    for (auto it = solution.values.begin(); it != solution.values.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace practice
