// All bases in which a number's record ends in given digits (and, when asked,
// has a given number of digits): N − r = b·k, so b divides N − r and b > r.
// The older tasks also ask for the least or the greatest of those bases.

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"
#include "practice/engine/PowerRecord.h"
#include "practice/engine/UnknownOperands.h"

#include <algorithm>

namespace practice::detail {

namespace {

constexpr long long kMaxNumber = 1000000000000LL;

QList<long long> divisorsOf(long long n)
{
    QList<long long> low, high;
    for (long long d = 1; d * d <= n; ++d) {
        if (n % d != 0)
            continue;
        low << d;
        if (d != n / d)
            high.prepend(n / d);
    }
    return low + high;
}

// Digits of n in base b, most significant first.
QList<int> digitsOf(long long n, long long b)
{
    QList<int> digits;
    do {
        digits.prepend(int(n % b));
        n /= b;
    } while (n > 0);
    return digits;
}

QString record(long long n, long long b)
{
    QString digits;
    do {
        const int d = int(n % b);
        digits.prepend(b <= 36 || d < 10 ? QString(digitChar(d)) : QStringLiteral("[%1]").arg(d));
        n /= b;
    } while (n > 0);
    return digits;
}

QString joined(const QList<long long> &values)
{
    QStringList parts;
    for (const long long v : values)
        parts << QString::number(v);
    return parts.join(QStringLiteral(", "));
}

} // namespace

Solution solveBases(const QStringList &arguments)
{
    const QString form = QStringLiteral("bases ЧИСЛО ОКОНЧАНИЕ [ЧИСЛО_ЦИФР] [min|max]");
    if (arguments.size() < 3)
        requireArguments(arguments, 3, form);
    if (arguments.size() > 5)
        requireArguments(arguments, 5, form);
    // The last argument may ask for one base: the least (min) or the greatest (max).
    int asked = 0; // 0: all of them, 1: the least, −1: the greatest
    qsizetype count = arguments.size();
    const QString lastWord = arguments.last().trimmed().toLower();
    if (count >= 4 && (lastWord == u"min" || lastWord == u"max")) {
        asked = parseLeast(arguments.last(), int(count - 1)) ? 1 : -1;
        --count;
    } else if (count == 5) {
        parseLeast(arguments[4], 4);
    }
    bool ok = false;
    const long long n = arguments[1].trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > kMaxNumber)
        throw InputError(QStringLiteral("Нужно натуральное десятичное число не больше 10¹², а не «%1»")
                             .arg(arguments[1].trimmed().left(40)),
                         1);
    const QString ending = arguments[2].trimmed().toUpper();
    QList<int> endDigits;
    for (const QChar c : ending) {
        const int d = digitValue(c);
        if (d < 0)
            throw InputError(QStringLiteral("Окончание записи — цифры 0–9 и A–Z, а не «%1»").arg(ending.left(40)), 2);
        endDigits << d;
    }
    if (endDigits.isEmpty() || endDigits.size() > 3)
        throw InputError(QStringLiteral("Окончание — от одной до трёх цифр"), 2);
    int length = 0;
    if (count == 4) {
        length = arguments[3].trimmed().toInt(&ok);
        if (!ok || length < 1 || length > 40)
            throw InputError(QStringLiteral("Число цифр записи — от 1 до 40, а не «%1»").arg(arguments[3].trimmed().left(40)), 3);
        if (length < endDigits.size())
            throw InputError(QStringLiteral("Запись из %1 цифр не может оканчиваться на %2 цифры").arg(length).arg(endDigits.size()), 3);
    }
    const int last = endDigits.last();
    const int maxDigit = *std::max_element(endDigits.begin(), endDigits.end());
    const long long rest = n - last;
    if (rest < 0)
        throw InputError(QStringLiteral("Число %1 меньше последней цифры %2: такой записи нет ни в одной системе")
                             .arg(n)
                             .arg(digitChar(last)),
                         2);
    if (rest == 0)
        throw InputError(QStringLiteral("Число %1 само однозначно во всех системах с основанием больше %1: таких "
                                        "оснований бесконечно много")
                             .arg(n),
                         2);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("%1 запись числа %2 %3оканчивается на %4?")
                .arg(asked > 0 ? QStringLiteral("В системе счисления с каким наименьшим основанием")
                     : asked < 0 ? QStringLiteral("В системе счисления с каким наибольшим основанием")
                                 : QStringLiteral("В каких системах счисления"))
                .arg(n)
                .arg(length > 0 ? QStringLiteral("состоит из %1 и ")
                                        .arg(counted(length, QStringLiteral("цифры"), QStringLiteral("цифр"), QStringLiteral("цифр"))) : QString())
                .arg(ending));
    Step &equation = addStep(solution, QStringLiteral("formula"), QStringLiteral("Последняя цифра — остаток от деления на основание"));
    equation.formulas << QStringLiteral("%1 = b·k + %2, значит %1 − %2 = %3 = b·k").arg(n).arg(last).arg(rest);
    equation.notes << QStringLiteral("Основание b — делитель числа %1, и b > %2, так как в записи есть цифра %3")
                          .arg(rest)
                          .arg(maxDigit)
                          .arg(digitChar(maxDigit));
    const QList<long long> divisors = divisorsOf(rest);
    Step &divisorStep = addStep(solution, QStringLiteral("divisors"), QStringLiteral("Делители числа %1").arg(rest));
    constexpr int kShownDivisors = 60;
    divisorStep.formulas << (divisors.size() <= kShownDivisors ? joined(divisors)
                                                                : joined(divisors.mid(0, kShownDivisors)) + QStringLiteral(", …"));
    QList<long long> candidates;
    for (const long long d : divisors)
        if (d > maxDigit && d >= 2)
            candidates << d;
    divisorStep.notes << QStringLiteral("Больше %1: %2").arg(maxDigit).arg(candidates.isEmpty() ? QStringLiteral("нет") : joined(candidates));
    for (const long long d : divisors)
        divisorStep.claims.append({QString::number(rest), QString::number(d)});

    // The other digits of the ending and the length, checked base by base.
    QList<long long> bases;
    const bool checks = endDigits.size() > 1 || length > 0;
    Step &check = addStep(solution, QStringLiteral("check"), QStringLiteral("Проверка"));
    for (const long long b : candidates) {
        const QString written = record(n, b);
        const QList<int> digits = digitsOf(n, b);
        bool fits = digits.size() >= endDigits.size();
        for (qsizetype i = 0; fits && i < endDigits.size(); ++i)
            fits = digits[digits.size() - endDigits.size() + i] == endDigits[i];
        if (length > 0)
            fits = fits && digits.size() == length;
        if (fits)
            bases << b;
        if (checks) {
            QString why;
            if (length > 0 && digits.size() != length)
                why = QStringLiteral(" — %1, не подходит")
                          .arg(counted(long(digits.size()), QStringLiteral("цифра"), QStringLiteral("цифры"), QStringLiteral("цифр")));
            else if (!fits)
                why = QStringLiteral(" — оканчивается не на %1").arg(ending);
            else
                why = QStringLiteral(" — подходит");
            check.formulas << QStringLiteral("%1 = %2_{%3}%4").arg(n).arg(written).arg(b).arg(why);
        }
        check.claims.append({QString::number(n), QString::number(b), fits ? QStringLiteral("1") : QStringLiteral("0")});
    }
    if (!checks)
        check.notes << QStringLiteral("Каждое такое b подходит: остаток от деления %1 на b равен %2").arg(n).arg(last);
    if (length > 0)
        check.notes << QStringLiteral("Запись из %1 цифр: b^{%2} ≤ %3 < b^{%1}").arg(length).arg(length - 1).arg(n);
    QStringList answer;
    for (const long long b : bases)
        answer << QString::number(b);
    if (asked != 0 && !bases.isEmpty()) {
        const long long chosen = asked > 0 ? bases.first() : bases.last();
        Step &pick = addStep(solution, QStringLiteral("chosen"),
                             asked > 0 ? QStringLiteral("Наименьшее из подходящих оснований")
                                       : QStringLiteral("Наибольшее из подходящих оснований"));
        pick.formulas << QStringLiteral("Подходят: %1; %2 — %3")
                             .arg(joined(bases), asked > 0 ? QStringLiteral("наименьшее") : QStringLiteral("наибольшее"))
                             .arg(chosen);
        pick.claims.append({asked > 0 ? QStringLiteral("min") : QStringLiteral("max"), QString::number(chosen)});
        answer = QStringList{QString::number(chosen)};
    }
    solution.answer = answer.isEmpty() ? QStringLiteral("нет") : answer.join(u',');
    // The answer box says it; no formula repeats it above.
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ"));
    return solution;
}

} // namespace practice::detail
