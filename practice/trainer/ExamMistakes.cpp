// Mistakes of the ОГЭ 10, ЕГЭ 14 and ЕГЭ 5 tasks.
#include "practice/trainer/MistakeFinders.h"
#include "practice/trainer/Numbers.h"
#include "practice/engine/BinaryRules.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Solver.h"
#include "practice/trainer/Generators.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace practice::mistakes {

// --- ОГЭ 10 --------------------------------------------------------------------

namespace {

QString decimalMisreading(const Written &w)
{
    if (w.base == 10)
        return {};
    for (QChar c : w.digits)
        if (!c.isDigit())
            return {};
    return w.digits;
}

QString misreadDetail(const Written &w)
{
    return QStringLiteral("Число %1 с основанием %2 прочитано как десятичное %1, без перевода.").arg(w.digits).arg(w.base);
}

} // namespace

namespace {

// The ОГЭ sum's signed terms, read from its solver arguments: "101_2 + 17_8 - A1_16".
struct SignedTerm
{
    int sign;
    Written written;
};

QList<SignedTerm> sumTerms(const QString &expression)
{
    static const QRegularExpression term(QStringLiteral("([+\\-−]?)\\s*([0-9A-Za-z]+)(?:_(\\d+))?"));
    QList<SignedTerm> terms;
    for (auto it = term.globalMatch(expression); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int base = m.captured(3).isEmpty() ? 10 : m.captured(3).toInt();
        terms << SignedTerm{m.captured(1) == QLatin1String("-") || m.captured(1) == QStringLiteral("−") ? -1 : 1,
                            Written{m.captured(2), base}};
    }
    return terms;
}

Guesses termOfSumAsDecimal(const Task &task)
{
    const QList<SignedTerm> terms = sumTerms(task.solve.value(1));
    QList<mpz_class> values;
    mpz_class sum;
    for (const SignedTerm &t : terms) {
        const auto v = recordValue(t.written.digits.toUpper(), t.written.base);
        if (!v)
            return {};
        values << v->get_num();
        sum += t.sign * values.last();
    }
    if (terms.size() < 2 || integerRecord(sum, 10) != task.answer)
        return {};
    Guesses guesses;
    for (int i = 0; i < terms.size(); ++i) {
        const QString misread = decimalMisreading(terms[i].written);
        if (!misread.isEmpty())
            guesses << MistakeGuess{integerRecord(sum - terms[i].sign * (values[i] - mpz_class(misread.toStdString())), 10),
                                    misreadDetail(terms[i].written)};
    }
    return guesses;
}

} // namespace

Guesses termAsDecimal(const Task &task)
{
    if (task.solve.value(0) == QLatin1String("oge-sum"))
        return termOfSumAsDecimal(task);
    const QList<Written> numbers = writtenNumbers(task.text);
    if (numbers.size() < 2)
        return {};
    QList<mpz_class> values;
    for (const Written &w : numbers) {
        const auto v = recordValue(w.digits.toUpper(), w.base);
        if (!v)
            return {};
        values << v->get_num();
    }
    Guesses guesses;
    const bool compare = task.text.contains(QStringLiteral("максимальное"))
        || task.text.contains(QStringLiteral("минимальное"));
    if (!compare) {
        mpz_class sum;
        for (const mpz_class &v : values)
            sum += v;
        if (integerRecord(sum, 10) != task.answer)
            return {};
        for (int i = 0; i < numbers.size(); ++i) {
            const QString misread = decimalMisreading(numbers[i]);
            if (!misread.isEmpty())
                guesses << MistakeGuess{integerRecord(sum - values[i] + mpz_class(misread.toStdString()), 10),
                                        misreadDetail(numbers[i])};
        }
        return guesses;
    }
    const bool greatest = task.text.contains(QStringLiteral("максимальное"));
    for (int i = 0; i < numbers.size(); ++i) {
        const QString misread = decimalMisreading(numbers[i]);
        if (misread.isEmpty())
            continue;
        QList<mpz_class> seen = values;
        seen[i] = mpz_class(misread.toStdString());
        const mpz_class chosen = greatest ? *std::max_element(seen.begin(), seen.end())
                                          : *std::min_element(seen.begin(), seen.end());
        guesses << MistakeGuess{integerRecord(chosen, 10), misreadDetail(numbers[i])};
    }
    return guesses;
}

Guesses otherExtreme(const Task &task)
{
    const QList<Written> numbers = writtenNumbers(task.text);
    const bool greatest = task.text.contains(QStringLiteral("максимальное"));
    if (numbers.size() < 2 || (!greatest && !task.text.contains(QStringLiteral("минимальное"))))
        return {};
    QList<mpz_class> values;
    for (const Written &w : numbers) {
        const auto v = recordValue(w.digits.toUpper(), w.base);
        if (!v)
            return {};
        values << v->get_num();
    }
    const mpz_class other = greatest ? *std::min_element(values.begin(), values.end())
                                     : *std::max_element(values.begin(), values.end());
    return {{integerRecord(other, 10),
             greatest ? QStringLiteral("Найдено минимальное число, а нужно максимальное.")
                      : QStringLiteral("Найдено максимальное число, а нужно минимальное.")}};
}

// --- ЕГЭ 14 --------------------------------------------------------------------------

Guesses countOffByOne(const Task &task)
{
    bool ok = false;
    const long count = task.answer.toLong(&ok);
    // A small count is read off the record; one off there is no telling mistake.
    if (!ok || count < 10)
        return {};
    return {{num(count + 1), {}, QStringLiteral("digits")}, {num(count - 1), {}, QStringLiteral("digits")}};
}

Guesses borrowRun(const Task &task)
{
    if (task.solve.size() != 4 || task.solve[0] != QLatin1String("digits"))
        return {};
    const int base = task.solve[2].toInt(), digit = task.solve[3].toInt();
    bool ok = false;
    const long count = task.answer.toLong(&ok);
    if (!ok || base < 2 || base > 36 || digit != base - 1)
        return {};
    const std::optional<mpz_class> value = digitsExpressionValue(task);
    if (!value)
        return {};
    const QString record = integerRecord(*value, base);
    // The longest run of the top digit is the one a subtraction borrowed through.
    const QChar top = digitChar(digit);
    long run = 0, longest = 0;
    for (QChar c : record) {
        run = c == top ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    if (longest < 3)
        return {};
    return {{num(count - longest + 1),
             QStringLiteral("Цепочка из %1 цифр %2, которая появляется при вычитании с заёмом, посчитана как одна цифра.")
                 .arg(longest).arg(top), QStringLiteral("digits")},
            {num(count - longest),
             QStringLiteral("Не учтена цепочка из %1 цифр %2, которая появляется при вычитании с заёмом.")
                 .arg(longest).arg(top), QStringLiteral("digits")}};
}

namespace {

// The unknown digit task solved by the engine from its own arguments, for
// the least or the greatest x: the x and the quotient.
std::optional<std::pair<QString, QString>> unknownDigitFor(const Task &task, const QString &extreme)
{
    if (task.solve.size() != 4 || task.solve[0] != QLatin1String("unknown-digit"))
        return std::nullopt;
    QStringList arguments = task.solve;
    arguments[3] = extreme;
    try {
        const Solution solution = solve(arguments);
        return std::make_pair(solution.values.value(QStringLiteral("x")).toVariant().toString(), solution.answer);
    } catch (const InputError &) {
        return std::nullopt;
    }
}

} // namespace

Guesses xForQuotient(const Task &task)
{
    const auto asked = task.solve.size() == 4 ? unknownDigitFor(task, task.solve[3]) : std::nullopt;
    if (!asked || asked->first.isEmpty())
        return {};
    return {{asked->first}};
}

Guesses otherX(const Task &task)
{
    if (task.solve.size() != 4)
        return {};
    const bool least = task.solve[3] == QLatin1String("min");
    const auto asked = unknownDigitFor(task, task.solve[3]);
    const auto other = unknownDigitFor(task, least ? QStringLiteral("max") : QStringLiteral("min"));
    if (!asked || !other || asked->first == other->first)
        return {};
    return {{other->second, least ? QStringLiteral("Взято наибольшее x, а нужно наименьшее.")
                                  : QStringLiteral("Взято наименьшее x, а нужно наибольшее.")}};
}

// The other end of the list of bases: the greatest where the least is asked, or back.
Guesses otherBase(const Task &task)
{
    const QString asked = task.solve.value(task.solve.size() - 1);
    if (task.solve.value(0) != QLatin1String("bases") || (asked != QLatin1String("min") && asked != QLatin1String("max")))
        return {};
    QStringList arguments = task.solve;
    arguments.last() = asked == QLatin1String("min") ? QStringLiteral("max") : QStringLiteral("min");
    try {
        const QString other = solve(arguments).answer;
        if (other == task.answer)
            return {};
        return {{other, asked == QLatin1String("min") ? QStringLiteral("Взято наибольшее основание, а нужно наименьшее.")
                                                      : QStringLiteral("Взято наименьшее основание, а нужно наибольшее.")}};
    } catch (const InputError &) {
        return {};
    }
}

// --- ЕГЭ 5 ------------------------------------------------------------------------

Guesses nForR(const Task &task)
{
    if (task.solve.size() != 4 || task.solve[0] != QLatin1String("ege5"))
        return {};
    const ege5::Rule *rule = ege5::findRule(task.solve[1]);
    bool ok = false;
    const qint64 answer = task.answer.toLongLong(&ok);
    if (!rule || !ok || answer < rule->minN || answer > 100000000)
        return {};
    // The question's id says what it asks: "-r-" an R, else an N.
    if (task.solve[2].contains(QLatin1String("-r-"))) {
        // R grows with N, so the N that gives R is at most R.
        for (qint64 n = rule->minN; n <= answer; ++n)
            if (rule->apply(n).value == answer)
                return {{num(n), QStringLiteral("В ответе записано N = %1, а спрашивают R — результат работы алгоритма.").arg(n)}};
        return {};
    }
    const qint64 r = rule->apply(answer).value;
    return {{num(r), QStringLiteral("В ответе записано R = %1, а спрашивают N — число на входе алгоритма.").arg(r)}};
}

// --- lists of bases ------------------------------------------------------------------

namespace {

QSet<qint64> setOf(const QList<qint64> &numbers) { return QSet<qint64>(numbers.begin(), numbers.end()); }

QList<qint64> answerList(const Task &task)
{
    QList<qint64> numbers;
    for (const QString &part : task.answer.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << part.trimmed().toLongLong();
    return numbers;
}

} // namespace

bool basesIncomplete(const Task &task, const QList<qint64> &given)
{
    const QSet<qint64> right = setOf(answerList(task)), seen = setOf(given);
    return !seen.isEmpty() && seen != right && right.contains(seen);
}

bool basesExtra(const Task &task, const QList<qint64> &given)
{
    const QSet<qint64> right = setOf(answerList(task)), seen = setOf(given);
    return seen != right && seen.contains(right);
}


} // namespace practice::mistakes
