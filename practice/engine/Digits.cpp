// How many digits (or how many of one digit) the base-q record of an
// integer expression holds: the exam task on powers.

#include "practice/engine/Exercises.h"
#include "practice/engine/Expression.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"

namespace practice::detail {

namespace {

constexpr int kShownDigits = 200;
constexpr int kShownEnds = 40;

QString shortened(const QString &digits)
{
    if (digits.size() <= kShownDigits)
        return digits;
    return digits.left(kShownEnds) + QStringLiteral("…") + digits.right(kShownEnds);
}

// "раз" after a count, as Russian says it: 1 раз, 2 раза, 5 раз, 12 раз.
QString times(qsizetype count)
{
    const qsizetype lastTwo = count % 100, last = count % 10;
    const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
    return QStringLiteral("%1 %2").arg(count).arg(few ? QStringLiteral("раза") : QStringLiteral("раз"));
}

// The record as runs of one digit, which is how the exam's powers show up:
// 2^4026 + 2^2012 − 2^4 is 1, then 0 2014 times, 1 2008 times, 0 4 times.
QString runs(const QString &record)
{
    constexpr int kMaxRuns = 24;
    QStringList parts;
    for (qsizetype i = 0; i < record.size();) {
        qsizetype j = i;
        while (j < record.size() && record[j] == record[i])
            ++j;
        if (parts.size() == kMaxRuns)
            return QString();
        parts.append(QStringLiteral("%1 — %2").arg(record[i]).arg(times(j - i)));
        i = j;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

Solution solveDigits(const QStringList &arguments)
{
    if (arguments.size() < 3)
        requireArguments(arguments, 3, QStringLiteral("digits ВЫРАЖЕНИЕ ОСНОВАНИЕ [ЦИФРА]"));
    if (arguments.size() > 4)
        requireArguments(arguments, 4, QStringLiteral("digits ВЫРАЖЕНИЕ ОСНОВАНИЕ [ЦИФРА]"));
    const int base = parseBase(arguments[2], 2);
    int digit = -1;
    if (arguments.size() == 4) {
        const QString text = arguments[3].trimmed();
        if (text.isEmpty())
            throw InputError(QStringLiteral("Пустое поле: введите цифру, которую считать"), 3);
        const int value = text.size() == 1 ? digitValue(text[0]) : -1;
        if (value < 0)
            throw InputError(QStringLiteral("Нужна одна цифра, а не «%1»").arg(text.left(40)), 3);
        if (value >= base)
            throw InputError(QStringLiteral("Цифра %1 не существует в системе с основанием %2")
                                 .arg(digitChar(value))
                                 .arg(base),
                             3);
        digit = value;
    }
    const QString expression = arguments[1].trimmed();
    const mpz_class value = evaluateExpression(expression, 1, kMaxExpressionBits);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            digit < 0 ? QStringLiteral("Сколько цифр в записи числа %1 в системе счисления с основанием %2?")
                            .arg(expression)
                            .arg(base)
                      : QStringLiteral("Сколько цифр %1 в записи числа %2 в системе счисления с основанием %3?")
                            .arg(digitChar(digit))
                            .arg(expression)
                            .arg(base));
    const bool negative = value < 0;
    const mpz_class magnitude = negative ? mpz_class(-value) : value;
    Step &valueStep = addStep(solution, QStringLiteral("formula"), QStringLiteral("Значение выражения"));
    const QString decimalText = decimal(value);
    valueStep.formulas.append(decimalText.size() <= kShownDigits
                                  ? QStringLiteral("%1 = %2").arg(expression, decimalText)
                                  : QStringLiteral("%1 = %2 (%3 десятичных цифр)")
                                        .arg(expression, shortened(decimalText))
                                        .arg(decimalText.size() - (negative ? 1 : 0)));
    if (negative)
        valueStep.notes.append(QStringLiteral("Значение отрицательное: считаем цифры его модуля"));

    const QString record = QString::fromStdString(magnitude.get_str(base)).toUpper();
    Step &recordStep = addStep(solution, QStringLiteral("formula"),
                               QStringLiteral("Запись в системе с основанием %1").arg(base));
    recordStep.formulas.append(inBase(shortened(record), base));
    const QString grouped = runs(record);
    if (!grouped.isEmpty() && record.size() > 12)
        recordStep.notes.append(QStringLiteral("Цифры подряд, слева направо: ") + grouped);
    Step &count = addStep(solution, QStringLiteral("digits"), QStringLiteral("Считаем цифры"));
    qsizetype counted = record.size();
    if (digit >= 0)
        counted = record.count(digitChar(digit));
    count.formulas.append(digit < 0 ? QStringLiteral("Всего цифр в записи: %1").arg(counted)
                                    : QStringLiteral("Всего цифр в записи: %1, из них цифр %2: %3")
                                          .arg(record.size())
                                          .arg(digitChar(digit))
                                          .arg(counted));
    count.claims.append({QString::number(base), QString::number(record.size()), QString::number(digit),
                         QString::number(counted)});
    solution.answer = QString::number(counted);
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ")).formulas.append(solution.answer);
    return solution;
}

} // namespace practice::detail
