// Generators against an independent reading of each task's text (GMP's own
// conversions, exact rationals, brute force over digits and bases), the
// committed seed table, golden exam answers, marking and the --generate mode.
#include "UnknownDigitsBruteForce.h"
#include "practice/engine/BinaryRules.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Solver.h"
#include "practice/trainer/Random.h"
#include "practice/trainer/Task.h"
#include "GmpTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gmpxx.h>

#include <functional>
#include <random>

using namespace practice;
using namespace practice::testing;

namespace {

const int TasksPerLevel = 1500;

// A record with "," and a period read as an exact rational.
mpq_class rational(const QString &text, int base)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?)([0-9A-Z]+)(?:,([0-9A-Z]*)(?:\\(([0-9A-Z]+)\\))?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        throw std::runtime_error("bad number " + text.toStdString());
    const QString fixed = m.captured(3), period = m.captured(4);
    mpq_class value(integer(m.captured(2), base));
    if (!fixed.isEmpty())
        value += mpq_class(integer(fixed, base), power(base, fixed.size()));
    if (!period.isEmpty())
        value += mpq_class(integer(period, base), (power(base, period.size()) - 1) * power(base, fixed.size()));
    value.canonicalize();
    return m.captured(1).isEmpty() ? value : mpq_class(-value);
}

// The shortest form: no trailing zero, no "(0)" or "(9…)", a period that is
// not a repetition and cannot start one place earlier.
bool isShortest(const QString &text, int base)
{
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return !(text.size() > 1 && text.startsWith(QLatin1Char('0')));
    const int open = text.indexOf(QLatin1Char('('));
    const QString fixed = text.mid(comma + 1, open < 0 ? -1 : open - comma - 1);
    if (open < 0)
        return !fixed.isEmpty() && !fixed.endsWith(QLatin1Char('0'));
    const QString period = text.mid(open + 1, text.size() - open - 2);
    const QChar top = QString::fromStdString(mpz_class(base - 1).get_str(base)).toUpper().at(0);
    if (period == QString(period.size(), QLatin1Char('0')) || period == QString(period.size(), top))
        return false;
    for (int unit = 1; unit < period.size(); ++unit)
        if (period.size() % unit == 0 && period == period.left(unit).repeated(period.size() / unit))
            return false;
    return fixed.isEmpty() || fixed.back() != period.back();
}

// "1101₈" → record and base.
struct Written
{
    QString record;
    int base;
};

QList<Written> writtenNumbers(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("([0-9A-Zx]+)([₀-₉]+)"));
    QList<Written> numbers;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString digits;
        for (QChar c : m.captured(2))
            digits += QChar(u'0' + (c.unicode() - u'₀'));
        numbers << Written{m.captured(1), digits.toInt()};
    }
    return numbers;
}

// A sum of terms c·b^e, b^e and constants, with + and − between them.
mpz_class evaluate(QString expression)
{
    // Superscript exponents as printed: 4²⁰¹³ is 4^2013.
    static const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString plain;
    bool inPower = false;
    for (const QChar c : expression) {
        const qsizetype d = raised.indexOf(c);
        if (d >= 0 && !inPower)
            plain += QLatin1Char('^');
        inPower = d >= 0;
        plain += d >= 0 ? QChar(u'0' + char16_t(d)) : c;
    }
    expression = plain;
    expression.replace(QStringLiteral(" − "), QStringLiteral(" -")).replace(QStringLiteral(" + "), QStringLiteral(" +"));
    expression.replace(QLatin1Char('-'), QStringLiteral(" -")).replace(QLatin1Char('+'), QStringLiteral(" +"));
    mpz_class sum;
    for (QString term : expression.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool minus = term.startsWith(QLatin1Char('-'));
        if (minus || term.startsWith(QLatin1Char('+')))
            term.remove(0, 1);
        mpz_class coefficient = 1;
        const QStringList factors = term.split(QRegularExpression(QStringLiteral("[·*]")));
        if (factors.size() == 2)
            coefficient = integer(factors[0], 10);
        const QStringList parts = factors.last().split(QLatin1Char('^'));
        mpz_class value = integer(parts[0], 10);
        if (parts.size() == 2)
            value = power(int(value.get_si()), parts[1].toInt());
        sum += minus ? mpz_class(-coefficient * value) : mpz_class(coefficient * value);
    }
    return sum;
}

// The digits of a value in a base, lowest first, by repeated division.
QList<int> digitsOf(mpz_class value, int base)
{
    QList<int> digits;
    while (value > 0) {
        digits << int(mpz_fdiv_q_ui(value.get_mpz_t(), value.get_mpz_t(), base));
    }
    return digits;
}

int bitLength(qint64 n) { return 64 - __builtin_clzll(quint64(n)); }

// The ЕГЭ 5 rules by arithmetic on the value, apart from the program's
// digit strings; the rule is recognised by a phrase of its text.
qint64 ruleResult(const QString &rule, qint64 n)
{
    const int length = bitLength(n);
    const int ones = __builtin_popcountll(quint64(n));
    if (rule == QLatin1String("parity"))
        return n * 4 + (ones % 2) * 2; // the second parity bit is always 0
    if (rule == QLatin1String("div3")) {
        if (n % 3 == 0)
            return n * 8 + (n & 7);
        return n % 3 == 1 ? n * 4 + 3 : n * 8 + 6; // 3 = 11₂, 6 = 110₂
    }
    if (rule == QLatin1String("rarer")) {
        qint64 m = n;
        for (int step = 0; step < 3; ++step) {
            const int size = bitLength(m), one = __builtin_popcountll(quint64(m));
            m = m * 2 + (2 * one == size ? (m & 1) : one < size - one ? 1 : 0);
        }
        return m;
    }
    if (rule == QLatin1String("even-odd"))
        return n % 2 == 0 ? (qint64(2) << length) + n : (((qint64(1) << length) + n) << 2) + 1;
    if (rule == QLatin1String("ternary-div3")) {
        if (n % 3 == 0)
            return n * 9 + n % 9;
        return n % 3 == 1 ? n * 9 + 5 : n * 27 + 10; // 5 = 12₃, 10 = 101₃
    }
    if (rule == QLatin1String("ternary-sum")) {
        // The digit sum by repeated division, twice: the second sum is the first doubled.
        qint64 sum = 0;
        for (qint64 m = n; m > 0; m /= 3)
            sum += m % 3;
        const qint64 first = sum % 3, second = (2 * sum) % 3;
        return n * 9 + first * 3 + second;
    }
    if (rule == QLatin1String("ternary-112")) {
        // Digit sum and length by repeated division; 112₃ = 14.
        qint64 sum = 0, power = 1;
        for (qint64 m = n; m > 0; m /= 3)
            sum += m % 3, power *= 3;
        if (sum % 3 == 0)
            return 14 * (power / 9) + n % (power / 9);
        qint64 shift = 1;
        for (qint64 m = sum; m > 0; m /= 3)
            shift *= 3;
        return n * shift + sum;
    }
    if (rule == QLatin1String("even-odd-11"))
        return n % 2 == 0 ? (qint64(3) << length) + n : (((qint64(1) << length) + n) << 2) + 2;
    if (rule == QLatin1String("second-left")) {
        const qint64 digit = (n >> (length - 2)) & 1;
        return (n >> 1) * 4 + digit * 3; // 00₂ or 11₂ in place of the last digit
    }
    if (rule == QLatin1String("even-odd-right"))
        return n * 4 + (n % 2 == 0 ? 1 : 2); // 01₂ or 10₂
    if (rule == QLatin1String("leading")) {
        const qint64 longer = n * 2 + ones % 2;
        const qint64 low = longer & ((qint64(1) << (length - 1)) - 1);
        return ((ones % 2 == 0 ? qint64(2) : qint64(3)) << (length - 1)) + low;
    }
    if (rule == QLatin1String("second")) {
        const qint64 first = n * 2 + ((n >> 1) & 1);
        return first * 2 + ((first >> (length - 1)) & 1);
    }
    // Ternary: 1 on the left and 02 on the right, or 4 = 11₃ / 8 = 22₃ on the right (on the left).
    qint64 power = 1;
    while (power <= n)
        power *= 3;
    if (n % 3 == 0)
        return (power + n) * 9 + 2;
    if (rule == QLatin1String("ternary-left"))
        return (n % 3 == 1 ? 4 : 8) * power + n;
    return n % 3 == 1 ? n * 9 + 4 : n * 9 + 8;
}

QString ruleOf(const QString &text)
{
    const QList<QPair<QString, QString>> markers = {
        {QStringLiteral("остаток от деления суммы на 2"), QStringLiteral("parity")},
        {QStringLiteral("три последние двоичные цифры"), QStringLiteral("div3")},
        {QStringLiteral("встречается реже"), QStringLiteral("rarer")},
        {QStringLiteral("слева дописывается 10;"), QStringLiteral("even-odd")},
        {QStringLiteral("два левых разряда заменяются"), QStringLiteral("leading")},
        {QStringLiteral("справа дописывается 01;"), QStringLiteral("even-odd-right")},
        {QStringLiteral("слева дописывается 11;"), QStringLiteral("even-odd-11")},
        {QStringLiteral("дважды записывается вторая слева"), QStringLiteral("second-left")},
        {QStringLiteral("вторая справа цифра"), QStringLiteral("second")},
        {QStringLiteral("и дописывается слева."), QStringLiteral("ternary-left")},
        {QStringLiteral("две последние троичные цифры"), QStringLiteral("ternary-div3")},
        {QStringLiteral("заменяются на 112"), QStringLiteral("ternary-112")},
        {QStringLiteral("остаток от деления этой суммы на 3"), QStringLiteral("ternary-sum")},
        {QStringLiteral("троичная запись"), QStringLiteral("ternary")},
    };
    for (const auto &[marker, rule] : markers)
        if (text.contains(marker))
            return rule;
    throw std::runtime_error("no rule in " + text.toStdString());
}

// The answer to an ЕГЭ 5 question by brute force over N far beyond any answer.
qint64 bruteForceEge5(const QString &rule, const QString &question, qint64 x, qint64 least, qint64 most)
{
    qint64 best = -1;
    // min-n-K: the least N > X whose R is a multiple of K.
    const qint64 divisor = QRegularExpression(QStringLiteral("^min-n-\\d+$")).match(question).hasMatch() ? question.mid(6).toLongLong() : 0;
    if (divisor > 0)
        least = std::max(least, x + 1);
    for (qint64 n = least; n <= most; ++n) {
        const qint64 r = ruleResult(rule, n);
        if (question == QLatin1String("min-n-gt") ? r > x
            : question == QLatin1String("min-n-ge") ? r >= x
            : divisor > 0 ? r % divisor == 0 : false) {
            return n;
        }
        if (question == QLatin1String("min-r-gt") && r > x && (best < 0 || r < best))
            best = r;
        if (question == QLatin1String("max-r-le") && r <= x && r > best)
            best = r;
        if (question == QLatin1String("max-n-lt") && r < x)
            best = n;
        if (question == QLatin1String("max-n-le") && r <= x)
            best = n;
        if (question == QLatin1String("max-r-n") && r > best)
            best = r;
    }
    return best;
}

QString kindOf(const QString &text, const QString &marker) { return text.contains(marker) ? marker : QString(); }

QRegularExpressionMatch matchOrFail(const QString &pattern, const QString &text)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    if (!m.hasMatch())
        throw std::runtime_error("unexpected text: " + text.toStdString());
    return m;
}

// The ЕГЭ 14 tasks on unknown digits and bases: the line of numbers below
// the first, and the question's words.
QString unknownDigitsAnswer(const QString &kind, const QString &t)
{
    const QString line = t.section(QLatin1Char('\n'), 1, 1);
    const bool least = t.contains(QStringLiteral("наименьшее"));
    auto divisor = [&] { return mpz_class(matchOrFail(QStringLiteral("кратно (\\d+)[. ]"), t).captured(1).toStdString()); };
    if (kind == QLatin1String("ege14-unknown-digit")) {
        // Every x gives a positive value, and some but not every x fits.
        const QList<brute::Number> ns = brute::numbers(line);
        for (long x : brute::digitsFor(ns, u'x'))
            if (brute::sumOf(ns, {{u'x', x}}) <= 0)
                return QStringLiteral("(not positive)");
        int fitting = 0;
        for (long x : brute::digitsFor(ns, u'x'))
            fitting += brute::sumOf(ns, {{u'x', x}}) % divisor() == 0;
        if (fitting == 0 || fitting == brute::digitsFor(ns, u'x').size())
            return QStringLiteral("(degenerate)");
        const auto found = brute::unknownDigit(ns, divisor(), least);
        return record(found->value, 10);
    }
    if (kind == QLatin1String("ege14-equation") && t.contains(QStringLiteral("x и y обозначают"))) {
        // Two digits: the one pair that balances the sides, then x + y or x·y.
        const QStringList sides = line.split(QLatin1Char('='));
        const auto found = brute::balancingPairs(brute::numbers(sides[0]), brute::numbers(sides[1]));
        if (found.size() != 1)
            return QStringLiteral("(not one pair)");
        const auto [x, y] = found.first();
        return QString::number(t.contains(QStringLiteral("произведение x·y")) ? x * y : x + y);
    }
    if (kind == QLatin1String("ege14-equation")) {
        const QStringList sides = line.split(QLatin1Char('='));
        const auto found = brute::equation(brute::numbers(sides[0]), brute::numbers(sides[1]), least);
        return found ? record(found->value, 10) : QStringLiteral("(no x)");
    }
    if (kind == QLatin1String("ege14-digit-pairs")) {
        const QString question = t.contains(QStringLiteral("наибольшей разностью x − y")) ? QStringLiteral("max-diff")
                                 : t.contains(QStringLiteral("наименьшим значением y"))   ? QStringLiteral("min-y")
                                 : t.contains(QStringLiteral("при любом значении y"))     ? QStringLiteral("min-x-all-y")
                                                                                          : QString();
        if (!question.isEmpty()) {
            const QString answer = brute::pairsAnswer(brute::numbers(line), divisor(), question);
            return answer.isEmpty() ? QStringLiteral("(no single answer)") : answer;
        }
        const brute::Pairs found = brute::digitPairs(brute::numbers(line), divisor(), t.contains(QStringLiteral("произведение")));
        return found.pairs.isEmpty() ? QStringLiteral("(no pairs)") : record(found.result, 10);
    }
    if (kind == QLatin1String("ege14-unknown-base")) {
        // The older task asks for the base itself.
        const QString word = t.startsWith(QStringLiteral("Определите основание системы счисления p"))
            ? QStringLiteral("p") : matchOrFail(QStringLiteral("значение числа ([a-z]+)ₚ"), t).captured(1);
        const auto found = brute::unknownBase(line, word, word == u"p" || t.contains(QStringLiteral("наименьшего возможного основания")), 64,
                                              t.contains(QStringLiteral("различные цифры")));
        return found ? record(found->value, 10) : QStringLiteral("(no base)");
    }
    return QStringLiteral("(unknown kind)");
}

// The answer each task's text asks for, worked out afresh from the text.
// The answer to a bases task from the list found: the whole list, or the
// least or greatest base when the text asks for one; two at least to choose from.
QString askedBases(const QString &t, const QStringList &bases)
{
    if (bases.size() < 2)
        return QStringLiteral("(one or none)");
    if (t.contains(QStringLiteral("наименьшее основание")))
        return bases.first();
    if (t.contains(QStringLiteral("наибольшее основание")))
        return bases.last();
    return bases.join(QLatin1Char(','));
}

QString independentAnswer(const Task &task)
{
    const QString &t = task.text;
    if (task.kind.startsWith(QLatin1String("convert"))) {
        const auto m = matchOrFail(QStringLiteral("^Переведите число (\\S+) из системы счисления с основанием (\\d+) "
                                                  "в систему счисления с основанием (\\d+)\\.$"), t);
        const int from = m.captured(2).toInt(), to = m.captured(3).toInt();
        if (from == to)
            return QStringLiteral("(same base)");
        if (task.kind == QLatin1String("convert-int") || !m.captured(1).contains(QLatin1Char(',')))
            return record(integer(m.captured(1), from), to);
        // Exact rationals: the answer must read back as the same value, in its shortest form.
        if (rational(task.answer, to) == rational(m.captured(1), from) && isShortest(task.answer, to))
            return task.answer;
        return QStringLiteral("(value differs)");
    }
    if (task.kind == QLatin1String("arithmetic")) {
        QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Вычислите в системе счисления с основанием (\\d+): "
                                                                      "(\\S+) ([+−·:]) (\\S+)\\.")).match(t);
        int base;
        QString a, b, op;
        if (m.hasMatch()) {
            base = m.captured(1).toInt();
            a = m.captured(2), op = m.captured(3), b = m.captured(4);
        } else {
            m = matchOrFail(QStringLiteral("^Найдите неполное частное от деления (\\S+) на (\\S+) в системе счисления с основанием (\\d+)\\."), t);
            base = m.captured(3).toInt();
            a = m.captured(1), b = m.captured(2), op = QStringLiteral(":");
        }
        const mpz_class x = integer(a, base), y = integer(b, base);
        if (x == y || y <= 1)
            return QStringLiteral("(degenerate)");
        if (op == QLatin1String(":")) {
            if (!t.startsWith(QStringLiteral("Найдите")) && x % y != 0)
                return QStringLiteral("(not exact)");
            return record(x / y, base);
        }
        return record(op == QLatin1String("+") ? mpz_class(x + y) : op == QStringLiteral("−") ? mpz_class(x - y) : mpz_class(x * y), base);
    }
    if (task.kind == QLatin1String("codes")) {
        const auto m = matchOrFail(QStringLiteral("^Запишите (прямой|обратный|дополнительный) код числа (-\\d+) в (\\d+)-разрядной ячейке\\.$"), t);
        const long n = m.captured(2).toLong();
        const int bits = m.captured(3).toInt();
        QString magnitude = QString::number(-n, 2).rightJustified(bits, QLatin1Char('0'));
        if (m.captured(1) == QStringLiteral("прямой")) {
            if (magnitude[0] != QLatin1Char('0'))
                return QStringLiteral("(overflow)");
            magnitude[0] = QLatin1Char('1');
            return magnitude;
        }
        if (m.captured(1) == QStringLiteral("обратный")) {
            for (QChar &c : magnitude)
                c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
            return magnitude[0] == QLatin1Char('1') ? magnitude : QStringLiteral("(overflow)");
        }
        return record(power(2, bits) + n, 2).rightJustified(bits, QLatin1Char('0'));
    }
    if (task.kind == QLatin1String("oge10-compare")) {
        const QList<Written> numbers = writtenNumbers(t);
        QList<mpz_class> values;
        for (const Written &w : numbers)
            values << integer(w.record, w.base);
        if (numbers.size() != 3)
            return QStringLiteral("(degenerate)");
        // Bases 2, 8 and 16, each once: no number is printed as its own answer.
        QList<int> bases{numbers[0].base, numbers[1].base, numbers[2].base};
        std::sort(bases.begin(), bases.end());
        if (bases != QList<int>{2, 8, 16})
            return QStringLiteral("(bases other than 2, 8, 16)");
        std::sort(values.begin(), values.end());
        return record(t.contains(QStringLiteral("максимальное")) ? values.last() : values.first(), 10);
    }
    if (task.kind == QLatin1String("oge10-sum")) {
        // The real tasks' shape: bases 2, 8, 16 in this order, digits 0 and 1 only.
        const auto m = matchOrFail(QStringLiteral("\n([01]+)₂ ([+−]) ([01]+)₈ ([+−]) ([01]+)₁₆\n"), t);
        const mpz_class sum = integer(m.captured(1), 2)
            + (m.captured(2) == QStringLiteral("+") ? 1 : -1) * integer(m.captured(3), 8)
            + (m.captured(4) == QStringLiteral("+") ? 1 : -1) * integer(m.captured(5), 16);
        return record(sum, 10);
    }
    if (task.kind == QLatin1String("ege14-digits")) {
        const auto m = matchOrFail(QStringLiteral("выражения (.+) записали в системе счисления с основанием (\\d+)\\. (.+)$"), t);
        const int base = m.captured(2).toInt();
        const QList<int> digits = digitsOf(evaluate(m.captured(1)), base);
        const QString question = m.captured(3);
        qint64 count;
        if (question.startsWith(QStringLiteral("Сколько цифр содержится")))
            count = digits.size();
        else if (question.contains(QStringLiteral("единиц")))
            count = digits.count(1);
        else if (question.contains(QStringLiteral("значащих нулей")))
            count = digits.count(0);
        else if (question.contains(QStringLiteral("не превышающим 9")))
            count = std::count_if(digits.begin(), digits.end(), [](int d) { return d <= 9; });
        else if (question.contains(QStringLiteral("превышающим 9")))
            count = std::count_if(digits.begin(), digits.end(), [](int d) { return d > 9; });
        else
            count = digits.count(matchOrFail(QStringLiteral("Сколько цифр (?:с числовым значением )?(\\d+) содержится"), question).captured(1).toInt());
        return count > 0 ? QString::number(count) : QStringLiteral("(zero)");
    }
    if (task.kind == QLatin1String("ege14-digits-x")) {
        // Brute force over x: the full record of each value, digit by digit.
        const auto m = matchOrFail(QStringLiteral("выражения (.+) − x, где x — натуральное число, не превышающее (\\d+), "
                                                  "записали в (\\d+)-ричной системе счисления\\. Определите (наибольшее|наименьшее) "
                                                  "значение x, при котором (.+)\\.$"), t);
        const mpz_class value = evaluate(m.captured(1));
        const int limit = m.captured(2).toInt(), base = m.captured(3).toInt();
        const bool least = m.captured(4) == QStringLiteral("наименьшее");
        const QString condition = m.captured(5);
        static const QStringList names{"нулей", "единиц", "двоек", "троек", "четвёрок", "пятёрок", "шестёрок", "семёрок", "восьмёрок", "девяток"};
        const QRegularExpressionMatch exactly = QRegularExpression(QStringLiteral("^в этой записи содержится ровно (\\d+) (нуль|нуля|нулей)$")).match(condition);
        const QRegularExpressionMatch more = QRegularExpression(QStringLiteral("^количество (\\S+) в этой записи больше количества нулей$")).match(condition);
        if (condition == QStringLiteral("количество нулей в этой записи максимально")) {
            qint64 most = -1, found = 0;
            for (int x = 1; x <= limit; ++x) {
                const std::string digits = mpz_class(value - x).get_str(base);
                const qint64 zeros = std::count(digits.begin(), digits.end(), '0');
                if (zeros >= most) {
                    most = zeros;
                    found = x;
                }
            }
            return QString::number(found);
        }
        if (!exactly.hasMatch() && !more.hasMatch())
            return QStringLiteral("(unread condition)");
        const int digit = more.hasMatch() ? int(names.indexOf(more.captured(1))) : 0;
        for (int i = 0; i < limit; ++i) {
            const int x = least ? i + 1 : limit - i;
            // GMP's own conversion; the digits asked are 0–9, so '0' + digit is their character.
            const std::string digits = mpz_class(value - x).get_str(base);
            const auto zeros = std::count(digits.begin(), digits.end(), '0');
            const bool fits = exactly.hasMatch() ? zeros == exactly.captured(1).toInt()
                                                 : std::count(digits.begin(), digits.end(), char('0' + digit)) > zeros;
            if (fits)
                return QString::number(x);
        }
        return QStringLiteral("(none)");
    }
    if (task.kind == QLatin1String("ege14-bases") && t.contains(QStringLiteral("значна"))) {
        // The record's length and last digit, by division, for every base up to the number.
        const auto m = matchOrFail(QStringLiteral("запись числа (\\d+) (двузначна|трёхзначна|четырёхзначна) и оканчивается на (\\d+)\\.$"), t);
        const mpz_class n = integer(m.captured(1), 10);
        const int length = QStringList{"двузначна", "трёхзначна", "четырёхзначна"}.indexOf(m.captured(2)) + 2;
        QStringList bases;
        for (int b = 2; b <= n.get_si() + 1; ++b) {
            const QList<int> digits = digitsOf(n, b);
            if (digits.size() == length && digits[0] == m.captured(3).toInt())
                bases << QString::number(b);
        }
        return askedBases(t, bases);
    }
    if (task.kind.startsWith(QLatin1String("ege14-")) && task.kind != QLatin1String("ege14-digits")
        && task.kind != QLatin1String("ege14-digits-x") && task.kind != QLatin1String("ege14-bases"))
        return unknownDigitsAnswer(task.kind, t);
    if (task.kind == QLatin1String("ege14-bases")) {
        const auto m = matchOrFail(QStringLiteral("запись числа (\\d+) оканчивается на (\\d+)\\.$"), t);
        const mpz_class n = integer(m.captured(1), 10);
        QStringList bases;
        const QString ending = m.captured(2);
        for (int b = 2; b <= n.get_si() + 1; ++b) {
            // The record's last digits, read off by division, against the ending's digits.
            const QList<int> digits = digitsOf(n, b);
            bool ends = digits.size() >= ending.size();
            for (int i = 0; ends && i < ending.size(); ++i)
                ends = digits[i] == ending[ending.size() - 1 - i].digitValue();
            if (ends)
                bases << QString::number(b);
        }
        return askedBases(t, bases);
    }
    if (task.kind == QLatin1String("ege5")) {
        const QString rule = ruleOf(t);
        // The worked examples of the text must be right too.
        static const QRegularExpression example(QStringLiteral("для исходного числа (\\d+) = ([0-9]+)([₂₃]) результатом "
                                                               "является число ([0-9]+)[₂₃] = (\\d+)"));
        auto it = example.globalMatch(t);
        int examples = 0;
        QList<qint64> exampleNs;
        for (; it.hasNext(); ++examples) {
            const auto m = it.next();
            const int base = m.captured(3) == QStringLiteral("₂") ? 2 : 3;
            const qint64 n = m.captured(1).toLongLong(), r = m.captured(5).toLongLong();
            exampleNs << n;
            if (integer(m.captured(2), base) != long(n) || integer(m.captured(4), base) != long(r) || ruleResult(rule, n) != r)
                return QStringLiteral("(wrong example)");
        }
        if (examples != 2 || !t.contains(QStringLiteral("Результат переводится в десятичную систему")))
            return QStringLiteral("(no examples)");
        qint64 least = 1, most = -1;
        if (const auto m = QRegularExpression(QStringLiteral("\\(N ≥ (\\d+)\\)")).match(t); m.hasMatch())
            least = m.captured(1).toLongLong();
        if (const auto m = QRegularExpression(QStringLiteral("\\((?:(\\d+) ≤ )?N ≤ (\\d+)\\)")).match(t); m.hasMatch()) {
            least = m.captured(1).isEmpty() ? 1 : m.captured(1).toLongLong();
            most = m.captured(2).toLongLong();
        }
        // The examples take N the task allows.
        for (const qint64 n : exampleNs)
            if (n < least || (most > 0 && n > most))
                return QStringLiteral("(example outside the bounds)");
        // A range of N up to ten billion: the greatest R of the last thousand N of the range,
        // which holds the greatest even and odd N (rangeOfN checks that these decide on small ranges).
        if (const auto m = QRegularExpression(QStringLiteral("N принадлежит отрезку \\[([\\d\\x{00A0}]+); ([\\d\\x{00A0}]+)\\]\\.")).match(t);
            m.hasMatch()) {
            const qint64 a = QString(m.captured(1)).remove(QChar(0x00A0)).toLongLong();
            const qint64 b = QString(m.captured(2)).remove(QChar(0x00A0)).toLongLong();
            if (a > b || b - a < 1000)
                return QStringLiteral("(range too small)");
            qint64 best = -1;
            for (qint64 n = b - 999; n <= b; ++n)
                best = std::max(best, ruleResult(rule, n));
            return QString::number(best);
        }
        QString question;
        qint64 x = 0;
        const QList<QPair<QString, QString>> forms = {
            {QStringLiteral("минимальное число N, .* число R, большее (\\d+)\\."), QStringLiteral("min-n-gt")},
            {QStringLiteral("минимальное число N, .* число R, не меньшее, чем (\\d+)\\."), QStringLiteral("min-n-ge")},
            {QStringLiteral("наименьшем числе N > (\\d+) .* кратное (\\d+)\\?"), QStringLiteral("min-n-")},
            {QStringLiteral("минимальное число R, большее (\\d+),"), QStringLiteral("min-r-gt")},
            {QStringLiteral("максимальное число R, не превышающее (\\d+),"), QStringLiteral("max-r-le")},
            {QStringLiteral("максимальное число N, .* число R, меньшее (\\d+)\\."), QStringLiteral("max-n-lt")},
            {QStringLiteral("максимальное число N, .* число R, не превышающее (\\d+)\\."), QStringLiteral("max-n-le")},
            {QStringLiteral("максимальное число R(), которое может быть результатом"), QStringLiteral("max-r-n")},
        };
        for (const auto &[pattern, id] : forms)
            if (const auto m = QRegularExpression(pattern).match(t); m.hasMatch() && question.isEmpty())
                question = id + m.captured(2), x = m.captured(1).toLongLong();
        if (question.isEmpty() || (question == QLatin1String("max-r-n")) != (most > 0))
            return QStringLiteral("(unread question)");
        const qint64 answer = bruteForceEge5(rule, question, x, least, most > 0 ? most : 64 * (x + 16) + 1000);
        return answer > 0 ? QString::number(answer) : QStringLiteral("(none)");
    }
    if (task.kind == QLatin1String("oge10-ones")) {
        const auto m = matchOrFail(QStringLiteral("^Переведите число (\\d+) из десятичной системы счисления в двоичную "
                                                  "систему счисления\\. Сколько единиц содержит полученное число\\?"), t);
        const QList<int> bits = digitsOf(integer(m.captured(1), 10), 2);
        return bits.count(1) > 1 ? QString::number(bits.count(1)) : QStringLiteral("(a power of two)");
    }
    return QStringLiteral("(unknown kind)");
}

QStringList levelsOf(const QString &kind)
{
    for (const TaskKind &k : taskKinds())
        if (k.id == kind)
            return k.levels;
    return {};
}

} // namespace

class TrainerTest : public QObject
{
    Q_OBJECT

private slots:
    void generatorIsSplitmix64();
    void kindsAndLevels();
    void generatorsAgreeWithIndependentAnswers_data();
    void generatorsAgreeWithIndependentAnswers();
    void sameSeedSameTasks();
    void streamsAreIndependent();
    void seriesHaveNoRepeats_data();
    void seriesHaveNoRepeats();
    void smallKindRepeatsOnlyWhenUsedUp();
    void goldenOge_data();
    void goldenOge();
    void goldenEge5_data();
    void goldenEge5();
    void rangeOfN_data();
    void rangeOfN();
    void rangeOfNSmallRanges();
    void publishedRuleExamples_data();
    void publishedRuleExamples();
    void workingsClaimWhatTheyShow_data();
    void workingsClaimWhatTheyShow();
    void seedTable();
    void solverGivesTheSameAnswers();
    void goldenExamAnswers();
    void marking_data();
    void marking();
    void acceptedAnswersAreRight();
    void badKindOrLevel();
    void generateCommand();
};

// The published splitmix64 outputs for seed 1234567: the same on every machine.
void TrainerTest::generatorIsSplitmix64()
{
    Random random(1234567);
    const quint64 expected[] = {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
                                4593380528125082431ULL, 16408922859458223821ULL};
    for (quint64 value : expected)
        QCOMPARE(quint64(random.next()), value);

    // Ranges: every value reached, none outside, single values and the extremes.
    QList<int> seen(7);
    for (int i = 0; i < 7000; ++i) {
        const auto v = random.range(-3, 3);
        QVERIFY(v >= -3 && v <= 3);
        ++seen[int(v + 3)];
    }
    for (int count : seen)
        QVERIFY2(count > 800 && count < 1200, qPrintable(QString::number(count)));
    QCOMPARE(random.range(5, 5), 5);
    // The full range draws plain 64-bit values: both signs turn up.
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i)
        (random.range(INT64_MIN, INT64_MAX) < 0 ? negative : positive) = true;
    QVERIFY(negative && positive);
    QVERIFY(random.range(INT64_MAX - 1, INT64_MAX) >= INT64_MAX - 1);
}

void TrainerTest::kindsAndLevels()
{
    const QList<TaskKind> kinds = taskKinds();
    QCOMPARE(kinds.size(), 16);
    QSet<QString> ids;
    for (const TaskKind &kind : kinds) {
        QVERIFY(QRegularExpression(QStringLiteral("^[a-z0-9-]+$")).match(kind.id).hasMatch());
        QVERIFY(!kind.title.isEmpty());
        QVERIFY(!kind.levels.isEmpty());
        for (const QString &level : kind.levels)
            QVERIFY(QStringList({"basic", "advanced", "ege", "oge"}).contains(level));
        ids << kind.id;
        QCOMPARE(kindTitle(kind.id), kind.title);
    }
    QCOMPARE(ids.size(), kinds.size());
    // A kind of an older log, no longer offered, is shown by its id.
    QCOMPARE(kindTitle("retired-kind"), QStringLiteral("retired-kind"));
    QCOMPARE(levelTitle("basic"), QStringLiteral("базовый"));
    QCOMPARE(levelTitle("advanced"), QStringLiteral("повышенный"));
    QCOMPARE(levelTitle("ege"), QStringLiteral("ЕГЭ"));
    QCOMPARE(levelTitle("oge"), QStringLiteral("ОГЭ"));
    // The ОГЭ kinds are of the ОГЭ level alone.
    for (const TaskKind &kind : kinds)
        QCOMPARE(kind.id.startsWith(QLatin1String("oge")), kind.levels == QStringList{"oge"});
}

void TrainerTest::generatorsAgreeWithIndependentAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("level");
    for (const TaskKind &kind : taskKinds())
        for (const QString &level : kind.levels)
            QTest::newRow(qPrintable(kind.id + QLatin1Char('/') + level)) << kind.id << level;
}

void TrainerTest::generatorsAgreeWithIndependentAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QString, level);
    // Thousands of seeds, the first task of each, and then a long run from one seed.
    QList<Task> tasks;
    for (quint64 seed = 0; seed < TasksPerLevel; ++seed)
        tasks << generateTasks(kind, level, seed * 7919 + 1, 1);
    tasks << generateTasks(kind, level, 20261223, TasksPerLevel / 3);
    QSet<QString> texts;
    for (const Task &task : tasks) {
        QCOMPARE(task.kind, kind);
        QCOMPARE(task.level, level);
        QString expected;
        try {
            expected = independentAnswer(task);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        if (expected != task.answer)
            qWarning().noquote() << task.number << task.text;
        QCOMPARE(task.answer, expected);
        QVERIFY(task.answer != QLatin1String("0"));
        // Answers in the form the solver's command line writes them.
        QVERIFY2(QRegularExpression(QStringLiteral("^-?[0-9A-Z]+(,[0-9A-Z]*(\\([0-9A-Z]+\\))?)?$|^\\d+(,\\d+)+$"))
                     .match(task.answer).hasMatch(), qPrintable(task.answer));
        QVERIFY(isRightAnswer(task, task.answer));
        QVERIFY(!isRightAnswer(task, task.answer + (kind == "ege14-bases" ? ",100000" : "1")));
        texts << task.text;
    }
    // Draws vary: even the small ranges of the basic level give hundreds of tasks.
    QVERIFY2(texts.size() >= 300, qPrintable(QString::number(texts.size())));
    // Every ЕГЭ 5 rule and question form is among the tasks recomputed above.
    if (kind == QLatin1String("ege5")) {
        QSet<QString> rules, questions;
        for (const Task &task : tasks)
            rules << ruleOf(task.text), questions << task.solve.value(2);
        for (const ege5::Rule &rule : ege5::rules())
            QVERIFY2(rules.contains(rule.id), qPrintable(rule.id));
        for (const ege5::Question &question : ege5::questions())
            QVERIFY2(questions.contains(question.id), qPrintable(question.id));
    }
}

void TrainerTest::sameSeedSameTasks()
{
    for (const TaskKind &kind : taskKinds()) {
        const QList<Task> ten = generateTasks(kind.id, kind.levels.last(), 77, 10);
        const QList<Task> three = generateTasks(kind.id, kind.levels.last(), 77, 3);
        const QList<Task> other = generateTasks(kind.id, kind.levels.last(), 78, 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(three[i].text, ten[i].text);
            QCOMPARE(three[i].number, i + 1);
        }
        QVERIFY(three[0].text != other[0].text || three[1].text != other[1].text);
    }
}

// No two of 1,000 tasks of one series share any of their first eight draws:
// task n + 1's stream is not task n's moved on by a draw or two.
void TrainerTest::streamsAreIndependent()
{
    for (const auto &[kind, level] : {std::pair{"ege14-bases", "ege"}, std::pair{"convert-fraction", "advanced"}}) {
        QHash<quint64, int> owner;
        for (int number = 1; number <= 1000; ++number) {
            Random random = Random::forTask(kind, level, 2026, number);
            for (int draw = 0; draw < 8; ++draw) {
                const quint64 value = random.next();
                const int other = owner.value(value, number);
                QVERIFY2(other == number, qPrintable(QStringLiteral("tasks %1 and %2").arg(other).arg(number)));
                owner.insert(value, number);
            }
        }
        QCOMPARE(owner.size(), 8000);
    }
    // Nearby seeds, levels and kinds give unrelated streams as well.
    QSet<quint64> firsts;
    for (quint64 seed = 0; seed < 50; ++seed)
        for (const TaskKind &kind : taskKinds())
            for (const QString &level : kind.levels)
                firsts << Random::forTask(kind.id, level, seed, 1).next();
    int streams = 0;
    for (const TaskKind &kind : taskKinds())
        streams += int(kind.levels.size()) * 50;
    QCOMPARE(int(firsts.size()), streams);
}

void TrainerTest::seriesHaveNoRepeats_data()
{
    generatorsAgreeWithIndependentAnswers_data();
}

// A series of 50 holds 50 different tasks, and task n of it is task n of any longer series.
void TrainerTest::seriesHaveNoRepeats()
{
    QFETCH(QString, kind);
    QFETCH(QString, level);
    for (quint64 seed : {quint64(2026), quint64(7), quint64(18446744073709551615ULL)}) {
        const QList<Task> series = generateTasks(kind, level, seed, 50);
        QSet<QString> texts;
        for (const Task &task : series)
            texts << task.text;
        QCOMPARE(int(texts.size()), 50);
        for (int n : {1, 2, 17, 50})
            QCOMPARE(generateTasks(kind, level, seed, n).last().text, series[n - 1].text);
    }
}

// The 8-bit codes have 127 + 127 + 128 tasks: a longer series uses every one
// before it repeats any.
void TrainerTest::smallKindRepeatsOnlyWhenUsedUp()
{
    const QList<Task> series = generateTasks("codes", "basic", 5, 400);
    QSet<QString> texts;
    for (int i = 0; i < 382; ++i)
        texts << series[i].text;
    QCOMPARE(int(texts.size()), 382);
    QVERIFY(texts.contains(series[390].text));
}

void TrainerTest::goldenOge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("solve");
    QTest::addColumn<QString>("answer");
    auto sum = [](const QString &shown) {
        return QStringLiteral("Вычислите значение арифметического выражения:\n%1\n").arg(shown);
    };
    auto compare = [](const QString &which, const QString &shown) {
        return QStringLiteral("Среди трёх чисел найдите %1.\n%2").arg(which, shown);
    };
    auto ones = [](int n) {
        return QStringLiteral("Переведите число %1 из десятичной системы счисления в двоичную систему счисления. "
                              "Сколько единиц содержит полученное число?").arg(n);
    };
    // ОГЭ 2025 demonstration version (open bank D56CE1): 1039.
    QTest::newRow("sum demo 2025") << sum("10111101₂ + 1101₈ + 111₁₆") << QStringList{"oge-sum", "10111101_2 + 1101_8 + 111_16"} << "1039";
    // Open task bank, 2024 (FIPI, task 10): 571.
    QTest::newRow("sum bank 2024 a") << sum("11111011₂ + 1101₈ − 101₁₆") << QStringList{"oge-sum", "11111011_2 + 1101_8 - 101_16"} << "571";
    // Open task bank 0D2F73, 2024: 55 + 577 − 272 = 360.
    QTest::newRow("sum bank 0D2F73") << sum("110111₂ + 1101₈ − 110₁₆") << QStringList{"oge-sum", "110111_2+1101_8−110_16"} << "360";
    // Open task bank DC05DE, 2024: 239 + 576 + 272 = 1087.
    QTest::newRow("sum bank DC05DE") << sum("11101111₂ + 1100₈ + 110₁₆") << QStringList{"oge-sum", "11101111₂ + 1100₈ + 110₁₆"} << "1087";
    // ОГЭ 2026 and 2027 demonstration versions (as kept with their published answers in a public trainer's
    // test data): 55 + 577 + 272 = 904; 191 + 584 + 257 = 1032.
    QTest::newRow("sum demo 2026") << sum("110111₂ + 1101₈ + 110₁₆") << QStringList{"oge-sum", "110111_2 + 1101_8 + 110_16"} << "904";
    QTest::newRow("sum demo 2027") << sum("10111111₂ + 1110₈ + 101₁₆") << QStringList{"oge-sum", "10111111_2 + 1110_8 + 101_16"} << "1032";
    // ОГЭ 2021 demonstration version: the greatest of 23₁₆, 32₈, 11110₂ is 35.
    QTest::newRow("compare demo 2021") << compare("максимальное", "23₁₆, 32₈, 11110₂") << QStringList{"oge-compare", "max", "23_16", "32_8", "11110_2"} << "35";
    // Open task bank (type 1 no. 6): the least of 55₁₆, 124₈, 1010101₂ is 84.
    QTest::newRow("compare bank 55 124") << compare("минимальное", "55₁₆, 124₈, 1010101₂") << QStringList{"oge-compare", "min", "55_16", "124_8", "1010101_2"} << "84";
    // Textbook tasks of the ОГЭ type, 2023: least of 44₈, 25₁₆, 100110₂ is 36; of 10101₂, 22₈, 17₁₆ is 18; of 47₈, 101101₂, 2B₁₆ is 39.
    QTest::newRow("compare 44 25") << compare("минимальное", "44₈, 25₁₆, 100110₂") << QStringList{"oge-compare", "min", "44_8", "25_16", "100110_2"} << "36";
    QTest::newRow("compare 10101 22") << compare("минимальное", "10101₂, 22₈, 17₁₆") << QStringList{"oge-compare", "min", "10101_2", "22_8", "17_16"} << "18";
    QTest::newRow("compare 47 2B") << compare("минимальное", "47₈, 101101₂, 2B₁₆") << QStringList{"oge-compare", "min", "47_8", "101101_2", "2B_16"} << "39";
    // Open task bank, task 10 (ce7Be7, 5F2AF2, 908FDF, 2BBEB1, 6F7A94, 6F0B34): 68 → 2, 100 → 3, 101 → 4, 111 → 6, 119 → 6, 120 → 4.
    QTest::newRow("ones 68") << ones(68) << QStringList{"ones", "68"} << "2";
    QTest::newRow("ones 100") << ones(100) << QStringList{"ones", "100"} << "3";
    QTest::newRow("ones 101") << ones(101) << QStringList{"ones", "101"} << "4";
    QTest::newRow("ones 111") << ones(111) << QStringList{"ones", "111"} << "6";
    QTest::newRow("ones 119") << ones(119) << QStringList{"ones", "119"} << "6";
    QTest::newRow("ones 120") << ones(120) << QStringList{"ones", "120"} << "4";
    // ГИА 2013, main wave (variant 1313): 141 → 4; РЕШУ ОГЭ 1246: 259 → 3.
    QTest::newRow("ones 141") << ones(141) << QStringList{"ones", "141"} << "4";
    QTest::newRow("ones 259") << ones(259) << QStringList{"ones", "259"} << "3";
}

// Published ОГЭ tasks: the published answer, the test's own reading of the
// numbers and the solver agree.
void TrainerTest::goldenOge()
{
    QFETCH(QString, text);
    QFETCH(QStringList, solve);
    QFETCH(QString, answer);
    const QString kind = solve.first() == "oge-sum" ? "oge10-sum" : solve.first() == "ones" ? "oge10-ones" : "oge10-compare";
    const Task task{kind, "oge", 0, 1, text, {}, {}, 10};
    QCOMPARE(independentAnswer(task), answer);
    QCOMPARE(practice::solve(solve).answer, answer);
}

void TrainerTest::goldenEge5_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("answer");
    // ЕГЭ 2021 demonstration version: the least N with R > 77 is 19.
    QTest::newRow("parity demo 2021") << "parity" << "min-n-gt" << 77 << "19";
    // ЕГЭ 2024, main wave, 19 June: the least R above 75 is 78.
    QTest::newRow("parity main 2024") << "parity" << "min-r-gt" << 75 << "78";
    // Textbook task of 2022 («классическая»): the least R above 42 is 46.
    QTest::newRow("parity 2022") << "parity" << "min-r-gt" << 42 << "46";
    // ЕГЭ 2023 demonstration version (РЕШУ ЕГЭ 57412): the least N with R ≥ 76; published answer 11.
    QTest::newRow("div3 demo 2023") << "div3" << "min-n-ge" << 76 << "11";
    // ЕГЭ 2024 demonstration version, the same rule: the least R above 151; worked out: 163 = 10100011₂
    // from 40 = 101000₂.
    QTest::newRow("div3 demo 2024") << "div3" << "min-r-gt" << 151 << "163";
    // ЕГЭ 2023, early wave, also the ФИПИ open task bank (D908DA): the greatest N with R < 100; published answer 22.
    QTest::newRow("div3 early 2023") << "div3" << "max-n-lt" << 100 << "22";
    // ЕГЭ 2024 training variant (Умскул no. 1), set before on the ЕГЭ 2023 day of 27 June (kompege 9828, answer 20
    // in a course's public solution file): the greatest N with R < 199; worked out: 20 → 202₃ → 20222₃ = 188.
    QTest::newRow("ternary training 2024") << "ternary" << "max-n-lt" << 199 << "20";
    // СтатГрад, 16 December 2025: the greatest N with R ≤ 250; worked out: 26 = 222₃ → 22222₃ = 242.
    QTest::newRow("ternary statgrad 2025") << "ternary" << "max-n-le" << 250 << "26";
    // РЕШУ ЕГЭ 36018 (2021): the least R above 396; worked out: 100 → 1100100₂ → 110010010₂ = 402.
    QTest::newRow("parity 36018") << "parity" << "min-r-gt" << 396 << "402";
    // ЕГЭ 2024, main wave (Siberia), 19 June: the least R above 123; worked out: 31 → 11111₂ → 1111110₂ = 126.
    QTest::newRow("parity main 2024 siberia") << "parity" << "min-r-gt" << 123 << "126";
    // A textbook task of 2021: the least N with R > 57; published answer 1110₂ = 14.
    QTest::newRow("parity 57") << "parity" << "min-n-gt" << 57 << "14";
    // ЕГЭ 2023, main wave of 19 June (kompege 9736; also a teacher's collection, example e501): the greatest R not above
    // 170; worked out: 166.
    QTest::newRow("div3 main 2023") << "div3" << "max-r-le" << 170 << "166";
    // A training task of 2022 (5.18): the least N > 80 giving a multiple of 4; published answer 87.
    QTest::newRow("rarer 5.18") << "rarer" << "min-n-4" << 80 << "87";
    // ЕГЭ 2025 demonstration version (РЕШУ ЕГЭ 70532): N ≤ 12, the greatest R; published answer 109 = 1101101₂ from 11.
    QTest::newRow("even-odd demo 2025") << "even-odd" << "max-r-n" << 12 << "109";
    // РЕШУ ЕГЭ 68506 (2025, the demonstration version's rule): the least N with R > 516; published answer 65.
    QTest::newRow("even-odd 68506") << "even-odd" << "min-n-gt" << 516 << "65";
    // ЕГЭ 2019 demonstration version (РЕШУ ЕГЭ 16033): even N gets 01, odd N 10 on the right;
    // the least R above 102; published answer 105 = 1101001₂ from 26 = 11010₂.
    QTest::newRow("even-odd-right demo 2019") << "even-odd-right" << "min-r-gt" << 102 << "105";
    // A school's task collection (contester59, «Автоматы» 11), the rule of the 2023 demonstration version:
    // the least N with R ≥ 120; worked out: 15 = 1111₂ → 1111111₂ = 127, while 14 → 1110110₂ = 118.
    QTest::newRow("div3 contester 120") << "div3" << "min-n-ge" << 120 << "15";
    // СтатГрад, 17 March 2021 (variant ИН2010401), also РЕШУ ЕГЭ 35463: the least N > 99 giving a multiple
    // of 4; worked out: 103 = 1100111₂ → 1100111000₂ = 824 = 4 · 206.
    QTest::newRow("rarer statgrad 2021") << "rarer" << "min-n-4" << 99 << "103";
    // A tutor's training task (reshu-vse, 2024): the least N > 93 giving a multiple of 6; published answer 111.
    QTest::newRow("rarer multiple of 6") << "rarer" << "min-n-6" << 93 << "111";
    // A training task (thenewschool 35471): the least N > 255 giving a multiple of 3; worked out:
    // 256 = 100000000₂ → 100000000111₂ = 2055 = 3 · 685.
    QTest::newRow("rarer multiple of 3") << "rarer" << "min-n-3" << 255 << "256";
    // РЕШУ ЕГЭ 81471 (2025): four times the remainder on the left; the least N with R > 135; published answer 6.
    QTest::newRow("ternary-left 81471") << "ternary-left" << "min-n-gt" << 135 << "6";
    // КЕГЭ approbation, 5 March 2024: ternary, the last two digits or five times the remainder;
    // the greatest R not above 242; worked out: 25 = 221₃ → 22112₃ = 230.
    QTest::newRow("ternary-div3 approbation 2024") << "ternary-div3" << "max-r-le" << 242 << "230";
    // Легион's collection of 2023 (examer, tasks 53, 55 and 56): the ternary record with its digit sum modulo 3
    // appended twice; worked out: the least N with R > 71 is 8 = 22₃ → 2212₃ = 77; with R > 125 it is
    // 14 = 112₃ → 11212₃ = 131; the least R above 45 is 61 = 2021₃ from 6 = 20₃.
    QTest::newRow("ternary-sum 71") << "ternary-sum" << "min-n-gt" << 71 << "8";
    QTest::newRow("ternary-sum 125") << "ternary-sum" << "min-n-gt" << 125 << "14";
    QTest::newRow("ternary-sum 45") << "ternary-sum" << "min-r-gt" << 45 << "61";
    // A school's task collection (contester59, «Автоматы» 4), the rule of the 4 July 2024 retake:
    // the least N with R ≥ 16; worked out: 8 = 1000₂ → 10001₂ → 11001₂ = 25, while 4…7 give 13, 10, 8, 15.
    QTest::newRow("leading contester 16") << "leading" << "min-n-ge" << 16 << "8";
    // РЕШУ ЕГЭ 69883 (2024, the retake's rule): the greatest N with R < 35; published answer 24.
    QTest::newRow("leading 69883") << "leading" << "max-n-lt" << 35 << "24";
    // РЕШУ ЕГЭ 78061 (2025): the ternary record, 112 in place of the two leading digits when the digit sum is a
    // multiple of 3, else the sum appended. It asks the least even R above 702, a form of question we do not set;
    // the least R above 702 is itself even, so min-r-gt gives that answer: worked out, 718 = 222121₃
    // from 79 = 2221₃ (digit sum 7 = 21₃).
    QTest::newRow("ternary-112 78061") << "ternary-112" << "min-r-gt" << 702 << "718";
    // A question-and-answer site's task (shkolala 113870): N > 1, the last digit replaced by the second digit
    // from the left written twice; the least N with R > 92. The published answer 14 is wrong: 14 = 1110₂ gives
    // 11111₂ = 31. By hand, every N below 48 gives at most 1011100₂ = 92 (N = 47), and 48 = 110000₂ gives
    // 1100011₂ = 99; the brute force agrees.
    QTest::newRow("second-left 92") << "second-left" << "min-n-gt" << 92 << "48";
    // РЕШУ ЕГЭ 35894 (a twin of 35463; the page names no year): the least N > 104 giving a multiple of 4; worked out: 107 = 1101011₂ →
    // 1101011000₂ = 856 = 4 · 214, while 105 and 106 give odd numbers.
    QTest::newRow("rarer 35894") << "rarer" << "min-n-4" << 104 << "107";
    // A question-and-answer site's task (topotvet 51454906), the retake's rule: the least N with R > 40;
    // published answer 16 = 10000₂ → 110001₂ = 49, while 15 = 1111₂ → 10110₂ = 22.
    QTest::newRow("leading 40") << "leading" << "min-n-gt" << 40 << "16";
    // Школково's training paper (a course homework), the same rule: the greatest N with R ≤ 19;
    // answer 12 = 1100₂ → 10000₂ = 16, while 13 = 1101₂ → 11011₂ = 27.
    QTest::newRow("leading shkolkovo 19") << "leading" << "max-n-le" << 19 << "12";
    // A question-and-answer site's task (uroker 48749769), the rule of the 2019 demonstration version:
    // the least R above 62; published answer 65 = 1000001₂ from 16 = 10000₂.
    QTest::newRow("even-odd-right 62") << "even-odd-right" << "min-r-gt" << 62 << "65";
    // kompege 405, the same rule: the least R above 81; answer 86 = 1010110₂ from 21 = 10101₂ in a course's public
    // solution file; 82…85 end in 10, 11, 00, 01 after 10100₂ or 10101₂, none the rule's.
    QTest::newRow("even-odd-right 81") << "even-odd-right" << "min-r-gt" << 81 << "86";
    // РЕШУ ЕГЭ 33475: the second digit from the right, then the second from the left, appended; the least N
    // with R > 180. Its answer 46 is kept with the task in a teacher's public lesson file and in a course's
    // answer table; worked out: 46 = 101110₂ → 10111010₂ = 186, while 45 → 10110100₂ = 180.
    QTest::newRow("second 33475") << "second" << "min-n-gt" << 180 << "46";
    // КЕГЭ training variant (kompege, КИМ 25048321), also a 2024 forecast paper: the rule of the 5 March 2024
    // approbation, the least R above 133; answer 141 = 12020₃ from 15 = 120₃, as a pupil's public solution notes.
    QTest::newRow("ternary-div3 133") << "ternary-div3" << "min-r-gt" << 133 << "141";
    // ЕГЭ 2025, main wave of 11 June (kompege 23264): the same rule, the least R above 150; answer 162 in a course's
    // public solution file; worked out: 18 = 200₃ → 20000₃ = 162.
    QTest::newRow("ternary-div3 main 2025") << "ternary-div3" << "min-r-gt" << 150 << "162";
    // ЕГЭ 2025, main wave of 10 June (kompege 23189): the 2023 demonstration version's rule, the greatest N with
    // R < 130; and the reserve day of 19 June (kompege 23364): 1 on the left and 02 on the right, else four times
    // the remainder, the greatest N with R < 100. No key at hand for either: the test's brute force answers
    // (31 and 10 by a Python brute force too).
    QTest::newRow("div3 main 2025") << "div3" << "max-n-lt" << 130 << "";
    QTest::newRow("ternary reserve 2025") << "ternary" << "max-n-lt" << 100 << "";
}

void TrainerTest::publishedRuleExamples_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("r");
    // The worked examples printed in the tasks themselves.
    // ЕГЭ 2023 and 2024 demonstration versions: 12 → 1100100₂ = 100, 4 → 10011₂ = 19.
    QTest::newRow("div3 12") << "div3" << 12 << 100;
    QTest::newRow("div3 4") << "div3" << 4 << 19;
    // ЕГЭ 2023, early wave: 5 → 101110₂ = 46, 9 → 1001001₂ = 73.
    QTest::newRow("div3 5") << "div3" << 5 << 46;
    QTest::newRow("div3 9") << "div3" << 9 << 73;
    // ЕГЭ 2024, retake of 4 July: 6 = 110₂ → 1000₂ = 8, 4 = 100₂ → 1101₂ = 13.
    QTest::newRow("leading 6") << "leading" << 6 << 8;
    QTest::newRow("leading 4") << "leading" << 4 << 13;
    // ЕГЭ 2024 training variant (Умскул no. 1): 11 = 102₃ → 10222₃ = 107, 12 = 110₃ → 111002₃ = 353.
    QTest::newRow("ternary 11") << "ternary" << 11 << 107;
    QTest::newRow("ternary 12") << "ternary" << 12 << 353;
    // РЕШУ ЕГЭ 35463: 19 = 10011₂ → 100110 → 1001100 → 10011001₂ = 153.
    QTest::newRow("rarer 19") << "rarer" << 19 << 153;
    // ЕГЭ 2021 demonstration version: 11100 → 111001, then → 1110011 (28 → 114).
    QTest::newRow("parity 28") << "parity" << 28 << 114;
    // РЕШУ ЕГЭ 81471: 11 = 102₃ → 22102₃ = 227, 12 = 110₃ → 111002₃ = 353.
    QTest::newRow("ternary-left 11") << "ternary-left" << 11 << 227;
    QTest::newRow("ternary-left 12") << "ternary-left" << 12 << 353;
    // КЕГЭ approbation, 5 March 2024: 12 = 110₃ → 11010₃ = 111, 4 = 11₃ → 1112₃ = 41.
    QTest::newRow("ternary-div3 12") << "ternary-div3" << 12 << 111;
    QTest::newRow("ternary-div3 4") << "ternary-div3" << 4 << 41;
    // ЕГЭ 2025 demonstration version: 4 = 100₂ → 10100₂ = 20, 5 = 101₂ → 110101₂ = 53.
    QTest::newRow("even-odd 4") << "even-odd" << 4 << 20;
    QTest::newRow("even-odd 5") << "even-odd" << 5 << 53;
    // ЕГЭ 2019 demonstration version: 100 → 10001 (4 → 17), 111 → 11110 (7 → 30).
    QTest::newRow("even-odd-right 4") << "even-odd-right" << 4 << 17;
    QTest::newRow("even-odd-right 7") << "even-odd-right" << 7 << 30;
    // РЕШУ ЕГЭ 78061: 11 = 102₃ → 1122₃ = 44, 12 = 110₃ → 1102₃ = 38.
    QTest::newRow("ternary-112 11") << "ternary-112" << 11 << 44;
    QTest::newRow("ternary-112 12") << "ternary-112" << 12 << 38;
    // СтатГрад's training task (St-24_10): 13 = 1101₂ → 1110110₂ = 118.
    QTest::newRow("even-odd-11 13") << "even-odd-11" << 13 << 118;
    // shkolala 113870: 19 = 10011₂ → 100100₂ = 36.
    QTest::newRow("second-left 19") << "second-left" << 19 << 36;
    // Легион's collection of 2023: 100₃ → 10012₃ (9 → 86).
    QTest::newRow("ternary-sum 9") << "ternary-sum" << 9 << 86;
}

// The rules read as the published examples say, in the test's reading and the program's.
void TrainerTest::publishedRuleExamples()
{
    QFETCH(QString, rule);
    QFETCH(int, n);
    QFETCH(int, r);
    QCOMPARE(ruleResult(rule, n), qint64(r));
    QCOMPARE(ege5::findRule(rule)->apply(n).value, qint64(r));
}

// Published ЕГЭ 5 tasks through the solver, checked against the test's own rules.
void TrainerTest::goldenEge5()
{
    QFETCH(QString, rule);
    QFETCH(QString, question);
    QFETCH(int, x);
    QFETCH(QString, answer);
    const qint64 least = rule == "div3" || rule == "leading" || rule == "second" ? 4 : rule == "rarer" || rule == "second-left" ? 2 : 1;
    const QString brute = QString::number(bruteForceEge5(rule, question, x, least, question == "max-r-n" ? x : 64 * (x + 16) + 1000));
    if (!answer.isEmpty())
        QCOMPARE(brute, answer);
    QCOMPARE(practice::solve({"ege5", rule, question, QString::number(x)}).answer, brute);
}

void TrainerTest::rangeOfN_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<QString>("answer");
    // РЕШУ ЕГЭ 72563, СтатГрад's training work St-24_10: 11 on the left for even N, 1 on the left
    // and 10 on the right for odd N.
    QTest::newRow("РЕШУ ЕГЭ 72563") << "even-odd-11" << qint64(234567890) << qint64(567891234) << "6566532230";
    // РЕШУ ЕГЭ 72590, the same rule.
    QTest::newRow("РЕШУ ЕГЭ 72590") << "even-odd-11" << qint64(123456789) << qint64(456789012) << "3974639694";
    // Worked examples at the edges: the top of the range at ten billion, one N, two N.
    QTest::newRow("ten billion") << "even-odd-11" << qint64(9999999000) << qint64(10000000000) << "";
    QTest::newRow("one N") << "even-odd" << qint64(777) << qint64(777) << "";
    QTest::newRow("two N") << "even-odd-right" << qint64(1023) << qint64(1024) << "";
}

// The range question through the solver: the published answers, and the greatest R
// of the range's last thousand N in the test's own rules.
void TrainerTest::rangeOfN()
{
    QFETCH(QString, rule);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(QString, answer);
    qint64 best = -1;
    for (qint64 n = std::max(a, b - 999); n <= b; ++n)
        best = std::max(best, ruleResult(rule, n));
    if (!answer.isEmpty())
        QCOMPARE(QString::number(best), answer);
    const Solution solution = practice::solve({"ege5", rule, "max-r-range", QStringLiteral("%1..%2").arg(a).arg(b)});
    QCOMPARE(solution.answer, QString::number(best));
}

// The working's claim that the greatest even and the greatest odd N decide: every range
// within 1 … 3000 searched whole, and R growing by parity up to 2¹⁸.
void TrainerTest::rangeOfNSmallRanges()
{
    int rules = 0;
    for (const ege5::Rule &rule : ege5::rules()) {
        if (!rule.growsByParity)
            continue;
        ++rules;
        for (qint64 n = 1; n + 2 < (qint64(1) << 18); ++n)
            QVERIFY2(ruleResult(rule.id, n + 2) > ruleResult(rule.id, n), qPrintable(rule.id + ' ' + QString::number(n)));
        std::mt19937_64 random(72563);
        for (int round = 0; round < 300; ++round) {
            const qint64 a = qint64(random() % 3000) + 1, b = a + qint64(random() % 300);
            qint64 best = -1;
            for (qint64 n = a; n <= b; ++n)
                best = std::max(best, ruleResult(rule.id, n));
            QCOMPARE(practice::solve({"ege5", rule.id, "max-r-range", QStringLiteral("%1..%2").arg(a).arg(b)}).answer,
                     QString::number(best));
        }
    }
    QCOMPARE(rules, 3);
    // Where R does not grow by parity the question is refused, not answered wrongly.
    QVERIFY_THROWS_EXCEPTION(InputError, practice::solve({"ege5", "parity", "max-r-range", "10..20"}));
    QVERIFY_THROWS_EXCEPTION(InputError, practice::solve({"ege5", "even-odd-11", "max-r-range", "20..10"}));
    QVERIFY_THROWS_EXCEPTION(InputError, practice::solve({"ege5", "even-odd-11", "max-r-range", "1..10000000001"}));
}

void TrainerTest::workingsClaimWhatTheyShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("level");
    QTest::newRow("oge10-sum") << "oge10-sum" << "oge";
    QTest::newRow("oge10-compare") << "oge10-compare" << "oge";
    QTest::newRow("oge10-ones") << "oge10-ones" << "oge";
    QTest::newRow("ege5") << "ege5" << "ege";
}

// Every value a step of these workings claims, recomputed here: the terms of
// the expanded forms, the running sum, the comparison, the count of ones,
// each row of the ЕГЭ 5 table and the searches that rule out the other N.
void TrainerTest::workingsClaimWhatTheyShow()
{
    QFETCH(QString, kind);
    QFETCH(QString, level);
    QList<Task> tasks;
    for (quint64 seed = 1; seed <= 300; ++seed)
        tasks << generateTasks(kind, level, seed * 104729, 1);
    tasks << generateTasks(kind, level, 99, 200);
    for (const Task &task : tasks) {
        const Solution solution = solve(task.solve);
        QCOMPARE(solution.answer, task.answer);
        QCOMPARE(solution.steps.last().kind, QStringLiteral("answer"));
        QCOMPARE(solution.steps.last().formulas.size(), 1);
        QVERIFY(solution.steps.last().formulas.first().endsWith(task.answer));
        QList<mpz_class> expanded; // each number's value by its expanded form
        int highlighted = 0;
        for (const Step &step : solution.steps) {
            if (step.kind == u"expand") {
                mpz_class value;
                for (const QStringList &c : step.claims) {
                    QCOMPARE(integer(c[3], 10), integer(c[0], 10) * power(c[1].toInt(), c[2].toInt()));
                    value += integer(c[3], 10);
                }
                expanded << value;
            } else if (step.kind == u"running") {
                mpz_class total;
                for (const QStringList &c : step.claims) {
                    total += integer(c[1], 10) * c[0].toInt();
                    QCOMPARE(integer(c[2], 10), total);
                }
                QCOMPARE(record(total, 10), task.answer);
            } else if (step.kind == u"compare") {
                for (const QStringList &c : step.claims)
                    QVERIFY(integer(c[0], 10) < integer(c[1], 10));
            } else if (step.kind == u"digits") {
                const mpz_class n = integer(matchOrFail(QStringLiteral("число (\\d+)"), task.text).captured(1), 10);
                const QList<int> bits = digitsOf(n, 2);
                QCOMPARE(step.claims.value(0), (QStringList{"2", QString::number(bits.size()), "1", QString::number(bits.count(1))}));
            } else if (step.kind == u"rule") {
                for (const QStringList &c : step.claims)
                    QCOMPARE(ruleResult(c[0], c[1].toLongLong()), c[2].toLongLong());
                for (const CellRow &row : step.rows)
                    if (row.first().highlight) {
                        ++highlighted;
                        const bool asksN = task.solve[2].contains(QLatin1String("-n-"));
                        QCOMPARE((asksN ? row.first() : row.last()).text, task.answer);
                    }
            } else if (step.kind == u"range") {
                // rule, A, B, the N chosen, its R: the greatest R of the range's last thousand N.
                for (const QStringList &c : step.claims) {
                    qint64 best = -1;
                    for (qint64 n = std::max(c[1].toLongLong(), c[2].toLongLong() - 999); n <= c[2].toLongLong(); ++n)
                        best = std::max(best, ruleResult(c[0], n));
                    QCOMPARE(c[4].toLongLong(), best);
                    QCOMPARE(ruleResult(c[0], c[3].toLongLong()), best);
                }
            } else if (step.kind == u"search") {
                for (const QStringList &c : step.claims) {
                    if (c.size() == 6 && (c[3] == u"max" || c[3] == u"min")) {
                        qint64 best = ruleResult(c[0], c[1].toLongLong());
                        for (qint64 n = c[1].toLongLong(); n <= c[2].toLongLong(); ++n)
                            best = c[3] == u"max" ? std::max(best, ruleResult(c[0], n)) : std::min(best, ruleResult(c[0], n));
                        QCOMPARE(c[4].toLongLong(), best);
                        QCOMPARE(ruleResult(c[0], c[5].toLongLong()), best);
                    } else {
                        QCOMPARE(QString::number(bruteForceEge5(c[0], c[1], c[2].toLongLong(), c[3].toLongLong(), c[4].toLongLong())), c[5]);
                    }
                }
            }
        }
        // The numbers of the text, read by GMP, are the ones the working converted.
        QList<mpz_class> written;
        for (const Written &w : writtenNumbers(task.text))
            written << integer(w.record, w.base);
        if (kind.startsWith(QLatin1String("oge10-s")) || kind == QLatin1String("oge10-compare"))
            QCOMPARE(expanded, written);
        if (kind == QLatin1String("ege5"))
            QCOMPARE(highlighted, 1);
    }
}

// The committed table of seed → task: a change of any generator's output
// shows here, since a teacher's seeds must keep giving the same tasks. Its
// entries are task 1-3 of seed 2026 and task 3 of the largest seed, as
// `numsys-practice --generate KIND --level LEVEL --seed S --count 3 --json` prints them.
void TrainerTest::seedTable()
{
    QFile file(QFINDTESTDATA("data/trainer-seeds.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray table = QJsonDocument::fromJson(file.readAll()).array();
    QSet<QString> covered;
    for (const QJsonValue &value : table) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry["kind"].toString(), level = entry["level"].toString();
        const int number = entry["number"].toInt();
        const QList<Task> tasks = generateTasks(kind, level, entry["seed"].toString().toULongLong(), number);
        QCOMPARE(tasks.last().text, entry["text"].toString());
        QCOMPARE(tasks.last().answer, entry["answer"].toString());
        // The table itself is checked: its answer read afresh from its text.
        QCOMPARE(independentAnswer(tasks.last()), entry["answer"].toString());
        covered << kind + QLatin1Char('/') + level;
    }
    for (const TaskKind &kind : taskKinds())
        for (const QString &level : kind.levels)
            QVERIFY2(covered.contains(kind.id + QLatin1Char('/') + level), qPrintable(kind.id + QLatin1Char('/') + level));
}

void TrainerTest::solverGivesTheSameAnswers()
{
    // Every task the solver takes gives the generator's answer; one it refuses is a failure.
    int solved = 0;
    for (const TaskKind &kind : taskKinds()) {
        for (const QString &level : kind.levels) {
            for (const Task &task : generateTasks(kind.id, level, 5, 300)) {
                if (task.solve.isEmpty())
                    continue;
                try {
                    const Solution solution = solve(task.solve);
                    QCOMPARE(solution.answer, task.answer);
                    QVERIFY(solution.exact);
                } catch (const InputError &error) {
                    QFAIL(qPrintable(task.solve.join(QLatin1Char(' ')) + QStringLiteral(": ") + error.message()));
                }
                ++solved;
            }
        }
    }
    QVERIFY(solved > 2000);
}

void TrainerTest::goldenExamAnswers()
{
    // Published answers of exam tasks, recomputed through the test's own reading.
    // ЕГЭ 2016, then task 16: ones in binary, published answer 2009.
    QCOMPARE(digitsOf(evaluate(QStringLiteral("4^2013 + 2^2012 − 16")), 2).count(1), qsizetype(2009));
    QCOMPARE(solve({"digits", "4^2013+2^2012-16", "2", "1"}).answer, QStringLiteral("2009"));
    // ЕГЭ 2025, 11 June: digits above 9 in base 49; the published answer is 2285.
    const QList<int> digits49 = digitsOf(evaluate(QStringLiteral("6·2401^1525 + 5·343^1524 − 4·49^1523 + 3·49^1522 − 2·7^1521 − 21")), 49);
    QCOMPARE(std::count_if(digits49.begin(), digits49.end(), [](int d) { return d > 9; }), 2285);
    // ЕГЭ 2025, reserve day of 19 June (kompege 23373): digits not above 9 in base 49; answer 267.
    const QList<int> reserve49 = digitsOf(evaluate(QStringLiteral("2·2401^525 + 3·343^524 − 4·49^523 + 5·49^522 − 6·7^521 − 35")), 49);
    QCOMPARE(std::count_if(reserve49.begin(), reserve49.end(), [](int d) { return d <= 9; }), 267);
    QCOMPARE(solve({"digits", "2*2401^525+3*343^524-4*49^523+5*49^522-6*7^521-35", "49", "le:9"}).answer, QStringLiteral("267"));
    // ЕГЭ 2021 demonstration: sixes in base 7, published answer 13.
    QCOMPARE(digitsOf(evaluate(QStringLiteral("49^7 + 7^21 − 7")), 7).count(6), qsizetype(13));
    // ОГЭ 2025 demonstration, task 10: published answer 1039.
    Task sum{"oge10-sum", "basic", 0, 1, QStringLiteral("Вычислите значение арифметического выражения:\n10111101₂ + 1101₈ + 111₁₆\n"), {}, {}, 10};
    QCOMPARE(independentAnswer(sum), QStringLiteral("1039"));

    // Every task's solve reads the expression the pupil sees.
    for (const Task &task : generateTasks("ege14-digits", "ege", 1, 200)) {
        QCOMPARE(task.solve.first(), QStringLiteral("digits"));
        QCOMPARE(evaluate(task.solve[1]), evaluate(matchOrFail("выражения (.+) записали", task.text).captured(1)));
    }
}

void TrainerTest::marking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("right");
    QTest::newRow("same") << "convert-int" << "3F6" << 16 << "3F6" << true;
    QTest::newRow("small letters") << "convert-int" << "3F6" << 16 << "3f6" << true;
    QTest::newRow("cyrillic capital") << "convert-int" << "ABCE" << 16 << "АВСЕ" << true;
    QTest::newRow("cyrillic small") << "convert-int" << "ABCE" << 16 << "авсе" << true;
    QTest::newRow("cyrillic mixed") << "convert-int" << "1EA" << 16 << "1еA" << true;
    QTest::newRow("other cyrillic") << "convert-int" << "D" << 16 << "Д" << false;
    QTest::newRow("letters of base 36") << "convert-int" << "ZZ" << 36 << "zz" << true;
    QTest::newRow("blanks around") << "convert-int" << "1111000" << 2 << "  1111000 \t" << true;
    QTest::newRow("blank inside") << "convert-int" << "1111000" << 2 << "111 1000" << false;
    QTest::newRow("leading zeros") << "convert-int" << "1111000" << 2 << "001111000" << true;
    QTest::newRow("zero itself") << "arithmetic" << "0" << 2 << "000" << true;
    QTest::newRow("wrong digit") << "convert-int" << "1111000" << 2 << "1111001" << false;
    QTest::newRow("trailing zero is another number") << "convert-int" << "1111000" << 2 << "11110000" << false;
    QTest::newRow("empty") << "convert-int" << "1" << 2 << "" << false;
    QTest::newRow("negative") << "arithmetic" << "-1A" << 16 << "-1a" << true;
    QTest::newRow("minus sign") << "arithmetic" << "-1A" << 16 << "−1A" << true;
    QTest::newRow("sign lost") << "arithmetic" << "-1A" << 16 << "1A" << false;
    QTest::newRow("negative zeros") << "arithmetic" << "-1A" << 16 << "-001A" << true;
    QTest::newRow("comma") << "convert-fraction" << "0,0(0011)" << 2 << "0,0(0011)" << true;
    QTest::newRow("point") << "convert-fraction" << "5,75" << 10 << "5.75" << true;
    QTest::newRow("period doubled") << "convert-fraction" << "0,(3)" << 10 << "0,(33)" << true;
    QTest::newRow("period late") << "convert-fraction" << "0,(3)" << 10 << "0,3(3)" << true;
    QTest::newRow("period late and doubled") << "convert-fraction" << "0,(3)" << 10 << "0,33(33)" << true;
    QTest::newRow("period rolled") << "convert-fraction" << "0,0(0011)" << 2 << "0,00(0110)" << true;
    QTest::newRow("period rolled twice") << "convert-fraction" << "0,0(0011)" << 2 << "0,0001(1001)" << true;
    QTest::newRow("period not repeating") << "convert-fraction" << "0,0(0011)" << 2 << "0,0(0110)" << false;
    QTest::newRow("period lost") << "convert-fraction" << "0,(3)" << 10 << "0,3" << false;
    QTest::newRow("period cut") << "convert-fraction" << "0,1(6)" << 10 << "0,16" << false;
    QTest::newRow("period hex cyrillic") << "convert-fraction" << "1,(C)" << 16 << "1,(сc)" << true;
    QTest::newRow("integer part zeros") << "convert-fraction" << "10,1" << 2 << "010,1" << true;
    QTest::newRow("code keeps its width") << "codes" << "00010100" << 2 << "00010100" << true;
    QTest::newRow("code without its zeros") << "codes" << "00010100" << 2 << "10100" << false;
    QTest::newRow("code blanks") << "codes" << "11101100" << 2 << " 11101100 " << true;
    QTest::newRow("bases list") << "ege14-bases" << "4,17" << 10 << "4,17" << true;
    QTest::newRow("bases spaced") << "ege14-bases" << "4,17" << 10 << " 4, 17 " << true;
    QTest::newRow("bases by blanks") << "ege14-bases" << "4,17" << 10 << "4 17" << true;
    QTest::newRow("bases one missing") << "ege14-bases" << "4,17" << 10 << "4" << false;
    QTest::newRow("bases out of order") << "ege14-bases" << "4,17" << 10 << "17,4" << false;
    QTest::newRow("bases garbage") << "ege14-bases" << "4,17" << 10 << "4,17a" << false;
}

void TrainerTest::marking()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, base);
    QFETCH(QString, given);
    QFETCH(bool, right);
    Task task;
    task.kind = kind;
    task.answer = answer;
    task.answerBase = base;
    QCOMPARE(isRightAnswer(task, given), right);
}

void TrainerTest::acceptedAnswersAreRight()
{
    for (const TaskKind &kind : taskKinds()) {
        for (const QString &level : kind.levels) {
            for (const Task &task : generateTasks(kind.id, level, 9, 50)) {
                const QStringList forms = acceptedAnswers(task);
                QCOMPARE(forms.first(), task.answer);
                QVERIFY(forms.size() <= 12);
                QCOMPARE(QSet<QString>(forms.begin(), forms.end()).size(), forms.size());
                for (const QString &form : forms)
                    QVERIFY2(isRightAnswer(task, form), qPrintable(task.answer + " / " + form));
            }
        }
    }
    Task hex{"convert-int", "basic", 0, 1, {}, "1EA", {}, 16};
    const QStringList forms = acceptedAnswers(hex);
    QVERIFY(forms.contains("1ea"));
    QVERIFY(forms.contains(QStringLiteral("1ЕА")));
    QVERIFY(forms.contains(QStringLiteral("1еа")));
}

void TrainerTest::badKindOrLevel()
{
    QVERIFY_THROWS_EXCEPTION(InputError, generateTasks("no-such-kind", "basic", 1, 1));
    QVERIFY_THROWS_EXCEPTION(InputError, generateTasks("codes", "ege", 1, 1));
    QVERIFY(generateTasks("codes", "basic", 1, 0).isEmpty());
}

void TrainerTest::generateCommand()
{
    struct Run
    {
        int code;
        QByteArray out, err;
    };
    auto run = [](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral(NUMSYS_PRACTICE_EXECUTABLE), arguments);
        process.waitForFinished(60000);
        return Run{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    };
    const Run json = run({"--generate", "ege14-digits", "--level", "ege", "--seed", "42", "--count", "5", "--json"});
    QCOMPARE(json.code, 0);
    const QJsonArray array = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(array.size(), 5);
    const QList<Task> tasks = generateTasks("ege14-digits", "ege", 42, 5);
    for (int i = 0; i < 5; ++i) {
        const QJsonObject object = array[i].toObject();
        QCOMPARE(object["kind"].toString(), QStringLiteral("ege14-digits"));
        QCOMPARE(object["text"].toString(), tasks[i].text);
        QCOMPARE(object["answer"].toString(), tasks[i].answer);
        QCOMPARE(object["seed"].toString(), QStringLiteral("42"));
        QCOMPARE(object.contains("solve"), !tasks[i].solve.isEmpty());
    }
    const Run list = run({"--generate", "list"});
    QCOMPARE(list.code, 0);
    for (const TaskKind &kind : taskKinds())
        QVERIFY(list.out.contains(kind.id.toUtf8()));
    QVERIFY(list.out.contains("ЕГЭ"));

    const Run text = run({"--generate", "codes", "--seed", "3", "--count", "2"});
    QCOMPARE(text.code, 0);
    QVERIFY(text.out.contains(generateTasks("codes", "basic", 3, 2)[1].text.toUtf8()));

    const QList<QStringList> bad = {
        {"--generate"},
        {"--generate", "no-such-kind"},
        {"--generate", "codes", "--level", "ege"},
        {"--generate", "codes", "--seed", "x"},
        {"--generate", "codes", "--seed", "-1"},
        {"--generate", "codes", "--count", "0"},
        {"--generate", "codes", "--count", "100000"},
        {"--generate", "codes", "--count"},
        {"--generate", "codes", "--colour"},
    };
    for (const QStringList &arguments : bad) {
        const Run r = run(arguments);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(!r.err.trimmed().isEmpty(), qPrintable(arguments.join(' ')));
    }
}

QTEST_GUILESS_MAIN(TrainerTest)
#include "tst_trainer.moc"
