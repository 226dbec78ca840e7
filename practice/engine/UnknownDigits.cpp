// Sums of operands with an unknown digit x (and y): the divisibility task,
// the equation across bases and the task on pairs of digits.

#include "practice/engine/UnknownDigits.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"
#include "practice/engine/UnknownOperands.h"

#include <QJsonArray>

namespace practice::detail {

namespace {

// Rows of a table of pairs shown; the claims keep every pair.
constexpr int kMaxShownRows = 100;

// A number with the minus sign "−" of print.
QString signed_(const mpz_class &value)
{
    return value < 0 ? QStringLiteral("−") + decimal(abs(value)) : decimal(value);
}

QString numberList(const QList<long> &values)
{
    QStringList parts;
    for (long v : values)
        parts << QString::number(v);
    return parts.join(QStringLiteral(", "));
}

// The remainders of a and the coefficients modulo d, which decide divisibility.
Linear reduceStep(Solution &solution, const Linear &total, const mpz_class &divisor, bool twoLetters)
{
    const Linear reduced{remainderOf(total.a, divisor), remainderOf(total.bx, divisor), remainderOf(total.by, divisor)};
    Step &reduce = addStep(solution, QStringLiteral("reduce"),
                           QStringLiteral("Делимость на %1 зависит только от остатков: заменим числа их остатками "
                                          "от деления на %1")
                               .arg(decimal(divisor)));
    auto line = [&](const mpz_class &value, const mpz_class &rest) {
        const mpz_class q = (value - rest) / divisor;
        reduce.formulas << QStringLiteral("%1 = %2·%3 + %4")
                               .arg(signed_(value), decimal(divisor), q < 0 ? u'(' + signed_(q) + u')' : decimal(q),
                                    decimal(rest));
    };
    line(total.a, reduced.a);
    line(total.bx, reduced.bx);
    if (twoLetters)
        line(total.by, reduced.by);
    reduce.formulas << QStringLiteral("Остаток от деления %1 на %2 равен остатку от деления %3 на %2")
                           .arg(linearFormula(total), decimal(divisor), linearFormula(reduced));
    reduce.claims << QStringList{decimal(total.a), decimal(total.bx), decimal(total.by), decimal(divisor),
                                 decimal(reduced.a), decimal(reduced.bx), decimal(reduced.by)};
    return reduced;
}

void answerStep(Solution &solution)
{
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ")).formulas << solution.answer;
}

} // namespace

void rangeStep(Solution &solution, const QList<Operand> &operands, const QString &letters)
{
    Step &range = addStep(solution, QStringLiteral("range"), QStringLiteral("Какие цифры возможны"));
    for (const QString &letter : letters.split(QStringLiteral(", "))) {
        const QList<long> digits = admissibleDigits(operands, letter[0]);
        int limit = 0;
        for (const Operand &operand : operands)
            if (operand.record.contains(letter))
                limit = limit == 0 ? operand.base : std::min(limit, operand.base);
        QString why = QStringLiteral("%1 — цифра в системе с основанием %2, поэтому %1 < %2")
                          .arg(letter)
                          .arg(limit);
        if (digits.first() > 0)
            why += QStringLiteral("; %1 стоит первой в записи числа, поэтому %1 ≠ 0").arg(letter);
        range.formulas << why;
        range.claims << QStringList{letter, QString::number(digits.first()), QString::number(digits.last())};
    }
}

Solution solveUnknownDigit(const QStringList &arguments)
{
    requireArguments(arguments, 4, QStringLiteral("unknown-digit ВЫРАЖЕНИЕ ДЕЛИТЕЛЬ min|max"));
    const QList<Operand> operands = parseSum(arguments[1], QStringLiteral("x"), 1);
    const mpz_class divisor = parseDivisor(arguments[2], 2);
    const bool least = parseLeast(arguments[3], 3);
    const QList<long> digits = admissibleDigits(operands, u'x');
    if (digits.isEmpty())
        throw InputError(QStringLiteral("В записи чисел нет неизвестной цифры x"), 1);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("При каком %1 значении x значение выражения %2 кратно %3? Найдите частное.")
                .arg(least ? QStringLiteral("наименьшем") : QStringLiteral("наибольшем"), sumFormula(operands),
                     decimal(divisor)));
    const Linear total = linearSteps(operands, solution,
                                     QStringLiteral("Запишем каждое число в десятичной системе; x — неизвестная цифра"),
                                     QStringLiteral("Значение выражения"));
    rangeStep(solution, operands, QStringLiteral("x"));
    const Linear reduced = reduceStep(solution, total, divisor, false);
    bool oneBase = true;
    for (const Operand &operand : operands)
        oneBase = oneBase && operand.base == operands.first().base;
    if (oneBase && divisor == operands.first().base - 1) {
        // The check a pupil can do by hand: the sum of the digits, signs kept.
        Linear digitSum;
        for (const Operand &operand : operands)
            for (const QChar c : operand.record) {
                if (c == u'x')
                    digitSum.bx += operand.sign;
                else
                    digitSum.a += operand.sign * digitValue(c);
            }
        Step &check = addStep(solution, QStringLiteral("digit-sum"), QStringLiteral("Проверка по сумме цифр"));
        check.formulas << QStringLiteral("%1 ≡ 1 по модулю %2, поэтому число в системе с основанием %1 даёт при "
                                         "делении на %2 тот же остаток, что и сумма его цифр")
                              .arg(operands.first().base)
                              .arg(decimal(divisor))
                       << QStringLiteral("Сумма цифр всех чисел (со знаками чисел): %1; её остаток: %2")
                              .arg(linearFormula(digitSum), linearFormula(reduced));
        check.claims << QStringList{decimal(digitSum.a), decimal(digitSum.bx), decimal(divisor), decimal(reduced.a),
                                    decimal(reduced.bx)};
    }

    Step &table = addStep(solution, QStringLiteral("remainder"),
                          QStringLiteral("Остатки от деления на %1 при каждом x").arg(decimal(divisor)));
    table.rows << CellRow{cell(QStringLiteral("x")), cell(linearFormula(reduced)), cell(QStringLiteral("остаток")),
                          cell(QString())};
    QList<long> fitting;
    for (long x : digits) {
        const mpz_class rest = remainderOf(valueAt(reduced, x), divisor);
        const bool fits = rest == 0;
        if (fits)
            fitting << x;
        table.rows << CellRow{cell(QString::number(x)), cell(decimal(valueAt(reduced, x))), cell(decimal(rest)),
                              cell(fits ? QStringLiteral("делится") : QString())};
        table.claims << QStringList{decimal(total.a), decimal(total.bx), QString::number(x), decimal(divisor),
                                    decimal(rest)};
    }
    if (fitting.isEmpty())
        throw InputError(QStringLiteral("Ни при одной допустимой цифре x значение выражения не делится на %1")
                             .arg(decimal(divisor)),
                         2);
    const long x = least ? fitting.first() : fitting.last();
    Step &choice = addStep(solution, QStringLiteral("chosen"), QStringLiteral("Выбираем x"));
    choice.formulas << (fitting.size() == 1
                            ? QStringLiteral("Подходит только x = %1").arg(x)
                            : QStringLiteral("Подходят x = %1; %2 из них x = %3")
                                  .arg(numberList(fitting), least ? QStringLiteral("наименьшее") : QStringLiteral("наибольшее"))
                                  .arg(x));
    choice.claims << QStringList{QString::number(x)};

    const mpz_class value = valueAt(total, x);
    const mpz_class quotient = value / divisor;
    Step &division = addStep(solution, QStringLiteral("quotient"), QStringLiteral("Частное"));
    division.formulas << QStringLiteral("%1 = %2 при x = %3").arg(linearFormula(total), decimal(value)).arg(x)
                      << QStringLiteral("%1 : %2 = %3").arg(decimal(value), decimal(divisor), decimal(quotient));
    division.claims << QStringList{decimal(value), decimal(divisor), decimal(quotient)};
    solution.answer = decimal(quotient);
    solution.values.insert(QStringLiteral("x"), qint64(x));
    answerStep(solution);
    return solution;
}

Solution solveEquation(const QStringList &arguments)
{
    requireArguments(arguments, 3, QStringLiteral("equation \"ЛЕВАЯ = ПРАВАЯ\" min|max"));
    const QStringList sides = arguments[1].split(u'=');
    if (sides.size() != 2)
        throw InputError(QStringLiteral("Нужно одно равенство со знаком «=» между левой и правой частями"), 1);
    const QList<Operand> left = parseSum(sides[0], QStringLiteral("x"), 1);
    const QList<Operand> right = parseSum(sides[1], QStringLiteral("x"), 1);
    const bool least = parseLeast(arguments[2], 2);
    const QList<long> digits = admissibleDigits(left + right, u'x');
    if (digits.isEmpty())
        throw InputError(QStringLiteral("В записи чисел нет неизвестной цифры x"), 1);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("При каком %1 значении x верно равенство %2 = %3? Найдите значение его частей.")
                .arg(least ? QStringLiteral("наименьшем") : QStringLiteral("наибольшем"), sumFormula(left),
                     sumFormula(right)));
    const Linear l = linearSteps(left, solution, QStringLiteral("Числа левой части в десятичной системе"),
                                 QStringLiteral("Левая часть"));
    const Linear r = linearSteps(right, solution, QStringLiteral("Числа правой части в десятичной системе"),
                                 QStringLiteral("Правая часть"));
    rangeStep(solution, left + right, QStringLiteral("x"));

    Step &balance = addStep(solution, QStringLiteral("balance"), QStringLiteral("Решаем равенство"));
    balance.formulas << QStringLiteral("%1 = %2").arg(linearFormula(l), linearFormula(r));
    mpz_class slope = l.bx - r.bx, rest = r.a - l.a;
    if (slope < 0) {
        slope = -slope;
        rest = -rest;
    }
    long x = -1;
    if (slope == 0) {
        if (rest != 0)
            throw InputError(QStringLiteral("Равенство не выполняется ни при каком x: части отличаются на %1")
                                 .arg(decimal(abs(rest))),
                             1);
        x = least ? digits.first() : digits.last();
        balance.formulas << QStringLiteral("Части равны при любом x; %1 допустимое x = %2")
                                .arg(least ? QStringLiteral("наименьшее") : QStringLiteral("наибольшее"))
                                .arg(x);
    } else {
        balance.formulas << QStringLiteral("%1·x = %2").arg(decimal(slope), signed_(rest));
        if (rest % slope != 0)
            throw InputError(QStringLiteral("Равенство не выполняется ни при какой цифре x: x = %1/%2 — не целое")
                                 .arg(signed_(rest), decimal(slope)),
                             1);
        const mpz_class root = rest / slope;
        balance.formulas << QStringLiteral("x = %1 : %2 = %3").arg(signed_(rest), decimal(slope), signed_(root));
        if (root < digits.first() || root > digits.last())
            throw InputError(QStringLiteral("Равенство выполняется при x = %1, но это не цифра, допустимая в записи "
                                            "чисел (нужно от %2 до %3)")
                                 .arg(decimal(root))
                                 .arg(digits.first())
                                 .arg(digits.last()),
                             1);
        x = root.get_si();
        balance.notes << QStringLiteral("Корень один, поэтому он и наименьший, и наибольший");
    }
    balance.claims << QStringList{decimal(l.a), decimal(l.bx), decimal(r.a), decimal(r.bx), QString::number(x)};

    const mpz_class value = valueAt(r, x);
    Step &side = addStep(solution, QStringLiteral("value"), QStringLiteral("Значение частей равенства при x = %1").arg(x));
    side.formulas << QStringLiteral("%1 + %2·%3 = %4").arg(signed_(l.a), signed_(l.bx)).arg(x).arg(decimal(valueAt(l, x)))
                  << QStringLiteral("%1 + %2·%3 = %4").arg(signed_(r.a), signed_(r.bx)).arg(x).arg(decimal(value));
    side.claims << QStringList{decimal(r.a), decimal(r.bx), QString::number(x), decimal(value)};
    solution.answer = decimal(value);
    solution.values.insert(QStringLiteral("x"), qint64(x));
    answerStep(solution);
    return solution;
}

namespace {

// The questions asked of the pairs found: one row each.
struct PairQuestion
{
    QString id;   // as --solve digit-pairs … QUESTION reads it
    QString task; // what the task asks, after the condition on the pairs
};

const QList<PairQuestion> &pairQuestions()
{
    static const QList<PairQuestion> table = {
        {QStringLiteral("product"), QStringLiteral("произведение всех найденных x и y")},
        {QStringLiteral("sum"), QStringLiteral("сумма всех найденных x и y")},
        {QStringLiteral("max-diff"), QStringLiteral("для пары с наибольшей разностью x − y — частное от деления "
                                                    "значения выражения на %1")},
        {QStringLiteral("min-y"), QStringLiteral("для пары с наименьшим y — частное от деления значения выражения "
                                                 "на %1")},
        {QStringLiteral("min-x-all-y"), QStringLiteral("наименьшее x, при котором пара подходит при любом "
                                                       "допустимом y")},
    };
    return table;
}

const PairQuestion &pairQuestion(const QString &text, int argument)
{
    const QString id = text.trimmed().toLower();
    QStringList ids;
    for (const PairQuestion &question : pairQuestions()) {
        if (question.id == id)
            return question;
        ids << question.id;
    }
    throw InputError(QStringLiteral("Нужно %1, а не «%2»").arg(ids.join(QStringLiteral(", ")), text.left(40)), argument);
}

// The single pair a question picks; several pairs tied leave the question without an answer.
QPair<long, long> pickPair(const QList<QPair<long, long>> &found, const PairQuestion &question, Solution &solution)
{
    const bool byDiff = question.id == u"max-diff";
    auto key = [&](const QPair<long, long> &p) { return byDiff ? p.first - p.second : -p.second; };
    long best = key(found.first());
    for (const auto &p : found)
        best = std::max(best, key(p));
    QList<QPair<long, long>> tied;
    QStringList shown;
    for (const auto &p : found)
        if (key(p) == best) {
            tied << p;
            shown << QStringLiteral("(%1, %2)").arg(p.first).arg(p.second);
        }
    if (tied.size() > 1)
        throw InputError(QStringLiteral("%1 у нескольких пар: %2 — задача не определяет, какую взять")
                             .arg(byDiff ? QStringLiteral("Наибольшая разность x − y = %1").arg(best)
                                         : QStringLiteral("Наименьшее y = %1").arg(-best),
                                  shown.join(QStringLiteral(", "))),
                         3);
    Step &pick = addStep(solution, QStringLiteral("pick"),
                         byDiff ? QStringLiteral("Пара с наибольшей разностью x − y")
                                : QStringLiteral("Пара с наименьшим y"));
    QStringList measures;
    for (const auto &[x, y] : found)
        measures << (byDiff ? QStringLiteral("%1 − %2 = %3").arg(x).arg(y).arg(x - y)
                            : QStringLiteral("(%1, %2)").arg(x).arg(y));
    if (measures.size() <= kMaxShownRows)
        pick.formulas << measures.join(QStringLiteral("; "));
    pick.formulas << QStringLiteral("Выбираем x = %1, y = %2").arg(tied.first().first).arg(tied.first().second);
    pick.claims << QStringList{question.id, QString::number(tied.first().first), QString::number(tied.first().second)};
    return tied.first();
}

} // namespace

Solution solveDigitPairs(const QStringList &arguments)
{
    requireArguments(arguments, 4, QStringLiteral("digit-pairs ВЫРАЖЕНИЕ ДЕЛИТЕЛЬ product|sum|max-diff|min-y|min-x-all-y"));
    const QList<Operand> operands = parseSum(arguments[1], QStringLiteral("xy"), 1);
    const mpz_class divisor = parseDivisor(arguments[2], 2);
    const PairQuestion &question = pairQuestion(arguments[3], 3);
    const QList<long> xs = admissibleDigits(operands, u'x'), ys = admissibleDigits(operands, u'y');
    if (xs.isEmpty() || ys.isEmpty())
        throw InputError(QStringLiteral("В записи чисел должны быть обе неизвестные цифры, x и y"), 1);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("Найдите все пары (x, y), при которых значение выражения %1 положительно и кратно %2; "
                           "%3.")
                .arg(sumFormula(operands), decimal(divisor), QString(question.task).replace(QStringLiteral("%1"), decimal(divisor))));
    const Linear total = linearSteps(operands, solution,
                                     QStringLiteral("Запишем каждое число в десятичной системе; x и y — неизвестные цифры"),
                                     QStringLiteral("Значение выражения"));
    rangeStep(solution, operands, QStringLiteral("x, y"));
    const Linear reduced = reduceStep(solution, total, divisor, true);

    Step &pairs = addStep(solution, QStringLiteral("pairs"),
                          QStringLiteral("Перебираем x; для каждого x остаток %1 при делении на %2 равен 0 лишь "
                                         "при некоторых y — выписываем пары, где значение положительно")
                              .arg(linearFormula(reduced), decimal(divisor)));
    pairs.rows << CellRow{cell(QStringLiteral("x")), cell(QStringLiteral("y")), cell(linearFormula(total)),
                          cell(QStringLiteral(": %1").arg(decimal(divisor)))};
    QList<QPair<long, long>> found;
    for (long x : xs)
        for (long y : ys) {
            if (remainderOf(valueAt(reduced, x, y), divisor) != 0)
                continue;
            const mpz_class value = valueAt(total, x, y);
            if (value <= 0)
                continue;
            found << qMakePair(x, y);
            if (pairs.rows.size() <= kMaxShownRows)
                pairs.rows << CellRow{cell(QString::number(x)), cell(QString::number(y)), cell(decimal(value)),
                                      cell(decimal(value / divisor))};
            pairs.claims << QStringList{decimal(total.a), decimal(total.bx), decimal(total.by), QString::number(x),
                                        QString::number(y), decimal(divisor), decimal(value / divisor)};
        }
    if (found.isEmpty())
        throw InputError(QStringLiteral("Ни при одной паре цифр x, y значение выражения не бывает положительным "
                                        "и кратным %1")
                             .arg(decimal(divisor)),
                         2);
    if (found.size() > kMaxShownRows)
        pairs.notes << QStringLiteral("Показаны первые %1 пар из %2").arg(kMaxShownRows).arg(found.size());

    QJsonArray xsFound, ysFound, pairList;
    for (const auto &[x, y] : found) {
        xsFound << qint64(x);
        ysFound << qint64(y);
        pairList << QJsonArray{qint64(x), qint64(y)};
    }
    solution.values.insert(QStringLiteral("x"), xsFound);
    solution.values.insert(QStringLiteral("y"), ysFound);
    solution.values.insert(QStringLiteral("pairs"), pairList);

    if (question.id == u"product" || question.id == u"sum") {
        const bool product = question.id == u"product";
        mpz_class result = product ? 1 : 0;
        QStringList factors;
        for (const auto &[x, y] : found) {
            if (product)
                result *= x * y;
            else
                result += x + y;
            factors << QStringLiteral("%1%2%3").arg(x).arg(product ? QStringLiteral("·") : QStringLiteral(" + ")).arg(y);
        }
        Step &combined = addStep(solution, QStringLiteral("combine"),
                                 product ? QStringLiteral("Произведение всех найденных x и y")
                                         : QStringLiteral("Сумма всех найденных x и y"));
        const QString joined = factors.size() <= kMaxShownRows
                                   ? (product ? QStringLiteral("(%1)").arg(factors.join(QStringLiteral(")·(")))
                                              : factors.join(QStringLiteral(" + ")))
                                   : QStringLiteral("…");
        combined.formulas << QStringLiteral("%1 = %2").arg(joined, decimal(result));
        combined.claims << QStringList{question.id, decimal(result)};
        solution.answer = decimal(result);
    } else if (question.id == u"min-x-all-y") {
        // x fits every y only when each of its rows of the table is there.
        Step &every = addStep(solution, QStringLiteral("every-y"),
                              QStringLiteral("Для каждого x — сколько из %1 допустимых y дают подходящую пару")
                                  .arg(ys.size()));
        long chosen = -1;
        for (long x : xs) {
            qsizetype count = 0;
            for (const auto &p : found)
                count += p.first == x;
            if (count > 0)
                every.formulas << QStringLiteral("x = %1: %2 из %3").arg(x).arg(count).arg(ys.size());
            every.claims << QStringList{QString::number(x), QString::number(count), QString::number(ys.size())};
            if (count == ys.size() && chosen < 0)
                chosen = x;
        }
        if (chosen < 0)
            throw InputError(QStringLiteral("Нет такого x, при котором подходит любое y: ни одна строка таблицы не "
                                            "набирает всех %1 значений y")
                                 .arg(ys.size()),
                             2);
        every.formulas << QStringLiteral("Наименьшее такое x = %1").arg(chosen);
        solution.answer = QString::number(chosen);
    } else {
        const auto [x, y] = pickPair(found, question, solution);
        const mpz_class value = valueAt(total, x, y);
        Step &division = addStep(solution, QStringLiteral("pair-quotient"), QStringLiteral("Частное"));
        division.formulas << QStringLiteral("%1 = %2 при x = %3, y = %4").arg(linearFormula(total), decimal(value)).arg(x).arg(y)
                          << QStringLiteral("%1 : %2 = %3").arg(decimal(value), decimal(divisor), decimal(value / divisor));
        division.claims << QStringList{decimal(value), decimal(divisor), decimal(value / divisor)};
        solution.answer = decimal(value / divisor);
    }
    answerStep(solution);
    return solution;
}

} // namespace practice::detail
