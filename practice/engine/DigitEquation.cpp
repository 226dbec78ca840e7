// An equality across bases with two unknown digits x and y, such as
// 10xyx₆ = y11x₇: the pair that balances it, and x + y (or x·y, or the value).

#include "practice/engine/UnknownDigits.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"
#include "practice/engine/UnknownOperands.h"

namespace practice::detail {

namespace {

struct EquationQuestion
{
    QString id;   // as --solve equation-xy … QUESTION reads it
    QString task; // what the task asks of the pair
};

const QList<EquationQuestion> &equationQuestions()
{
    static const QList<EquationQuestion> table = {
        {QStringLiteral("sum"), QStringLiteral("Найдите x + y.")},
        {QStringLiteral("product"), QStringLiteral("Найдите x·y.")},
        {QStringLiteral("value"), QStringLiteral("Найдите значение частей равенства.")},
    };
    return table;
}

const EquationQuestion &equationQuestion(const QString &text)
{
    const QString id = text.trimmed().toLower();
    QStringList ids;
    for (const EquationQuestion &question : equationQuestions()) {
        if (question.id == id)
            return question;
        ids << question.id;
    }
    throw InputError(QStringLiteral("Нужно %1, а не «%2»").arg(ids.join(QStringLiteral(", ")), text.left(40)), 2);
}

} // namespace

Solution solveDigitEquation(const QStringList &arguments)
{
    requireArguments(arguments, 3, QStringLiteral("equation-xy \"ЛЕВАЯ = ПРАВАЯ\" sum|product|value"));
    const QStringList sides = arguments[1].split(u'=');
    if (sides.size() != 2)
        throw InputError(QStringLiteral("Нужно одно равенство со знаком «=» между левой и правой частями"), 1);
    const QList<Operand> left = parseSum(sides[0], QStringLiteral("xy"), 1);
    const QList<Operand> right = parseSum(sides[1], QStringLiteral("xy"), 1);
    const EquationQuestion &question = equationQuestion(arguments[2]);
    const QList<long> xs = admissibleDigits(left + right, u'x'), ys = admissibleDigits(left + right, u'y');
    if (xs.isEmpty() || ys.isEmpty())
        throw InputError(QStringLiteral("В записи чисел должны быть обе неизвестные цифры, x и y"), 1);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("При каких цифрах x и y верно равенство %1 = %2? %3")
                .arg(sumFormula(left), sumFormula(right), question.task));
    const Linear l = linearSteps(left, solution, QStringLiteral("Числа левой части в десятичной системе"),
                                 QStringLiteral("Левая часть"));
    const Linear r = linearSteps(right, solution, QStringLiteral("Числа правой части в десятичной системе"),
                                 QStringLiteral("Правая часть"));
    rangeStep(solution, left + right, QStringLiteral("x, y"));

    // All terms to one side: a + bx·x + by·y = 0, then y from each x.
    const Linear d{l.a - r.a, l.bx - r.bx, l.by - r.by};
    Step &moved = addStep(solution, QStringLiteral("difference"), QStringLiteral("Перенесём всё в левую часть"));
    moved.formulas << QStringLiteral("%1 = %2").arg(linearFormula(l), linearFormula(r))
                   << QStringLiteral("%1 = 0").arg(linearFormula(d));
    moved.claims << QStringList{decimal(d.a), decimal(d.bx), decimal(d.by)};

    // y = (−a − bx·x) : by, written with a positive divisor.
    const int flip = d.by < 0 ? -1 : 1;
    const mpz_class slope = flip * d.by;
    const Linear top{-flip * d.a, -flip * d.bx, 0};
    Step &table = addStep(solution, QStringLiteral("solve-y"),
                          d.by != 0 ? QStringLiteral("Для каждого x находим y = (%1) : %2")
                                          .arg(linearFormula(top), decimal(slope))
                                    : QStringLiteral("y в равенство не входит: проверяем каждое x"));
    table.rows << CellRow{cell(QStringLiteral("x")), cell(QStringLiteral("y")), cell(QString())};
    QList<QPair<long, long>> found;
    for (long x : xs) {
        const mpz_class rest = top.a + top.bx * x;
        QList<long> fitting;
        QString shown;
        if (d.by == 0) {
            if (rest == 0)
                fitting = ys;
            shown = rest == 0 ? QStringLiteral("любое") : QStringLiteral("нет");
        } else {
            const bool whole = rest % slope == 0;
            const mpz_class y = rest / slope;
            if (whole && y >= ys.first() && y <= ys.last())
                fitting << y.get_si();
            shown = whole ? (y < 0 ? QStringLiteral("−") + decimal(abs(y)) : decimal(y))
                          : QStringLiteral("%1%2/%3").arg(rest < 0 ? QStringLiteral("−") : QString(), decimal(abs(rest)),
                                                          decimal(slope));
        }
        for (long y : fitting)
            found << qMakePair(x, y);
        table.rows << CellRow{cell(QString::number(x)), cell(shown),
                              cell(fitting.isEmpty() ? QStringLiteral("не цифра") : QStringLiteral("подходит"))};
        table.claims << QStringList{QString::number(x), QString::number(fitting.size())};
    }
    if (found.isEmpty())
        throw InputError(QStringLiteral("Равенство не выполняется ни при каких допустимых цифрах x и y"), 1);
    if (found.size() > 1) {
        QStringList shown;
        for (const auto &[x, y] : found)
            shown << QStringLiteral("(%1, %2)").arg(x).arg(y);
        throw InputError(QStringLiteral("Равенство выполняется при нескольких парах цифр: %1 — ответ не определён")
                             .arg(shown.mid(0, 10).join(QStringLiteral(", "))),
                         1);
    }
    const auto [x, y] = found.first();
    const mpz_class value = valueAt(r, x, y);
    // The records with the digits put in, as a pupil checks them.
    auto filled = [x = x, y = y](QList<Operand> operands) {
        for (Operand &operand : operands)
            operand.record.replace(u'x', digitChar(int(x))).replace(u'y', digitChar(int(y)));
        return sumFormula(operands);
    };
    Step &check = addStep(solution, QStringLiteral("pair"), QStringLiteral("Проверка при x = %1, y = %2").arg(x).arg(y));
    check.formulas << QStringLiteral("%1 = %2").arg(filled(left), decimal(valueAt(l, x, y)))
                   << QStringLiteral("%1 = %2").arg(filled(right), decimal(value));
    check.claims << QStringList{QString::number(x), QString::number(y), decimal(value)};

    if (question.id == u"sum")
        solution.answer = QString::number(x + y);
    else if (question.id == u"product")
        solution.answer = QString::number(x * y);
    else
        solution.answer = decimal(value);
    Step &answer = addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ"));
    if (question.id == u"sum")
        answer.formulas << QStringLiteral("x + y = %1 + %2 = %3").arg(x).arg(y).arg(solution.answer);
    else if (question.id == u"product")
        answer.formulas << QStringLiteral("x·y = %1·%2 = %3").arg(x).arg(y).arg(solution.answer);
    answer.formulas << solution.answer;
    solution.values.insert(QStringLiteral("x"), qint64(x));
    solution.values.insert(QStringLiteral("y"), qint64(y));
    return solution;
}

} // namespace practice::detail
