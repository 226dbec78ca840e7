// ЕГЭ task 14: unknown digits x and y of operands, an equality across bases
// and an equality in an unknown base p. Each answer is found by trying every
// digit (and base) on the operands' values.
#include "practice/trainer/Generators.h"
#include "practice/trainer/Numbers.h"

#include <gmpxx.h>

#include <algorithm>

namespace practice {

namespace {

// An operand as digits, −1 for x and −2 for y, and the sign it is summed with.
struct Written
{
    QList<int> digits;
    int base = 10;
    int sign = 1;
};

mpz_class valueOf(const Written &w, long x, long y)
{
    mpz_class v;
    for (int d : w.digits)
        v = v * w.base + (d == -1 ? x : d == -2 ? y : d);
    return v;
}

mpz_class sumOf(const QList<Written> &operands, long x, long y = 0)
{
    mpz_class total;
    for (const Written &w : operands)
        total += w.sign * valueOf(w, x, y);
    return total;
}

QString recordOf(const Written &w)
{
    QString record;
    for (int d : w.digits)
        record += d == -1 ? QChar(u'x') : d == -2 ? QChar(u'y') : digitChar(d);
    return record;
}

// As the task prints it (subscript bases, "−") and as --solve reads it ("_21", "-").
QString shownSum(const QList<Written> &operands)
{
    QString text;
    for (const Written &w : operands) {
        if (!text.isEmpty())
            text += w.sign < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ");
        text += withBase(recordOf(w), w.base);
    }
    return text;
}

QString solveSum(const QList<Written> &operands)
{
    QString text;
    for (const Written &w : operands) {
        if (!text.isEmpty())
            text += w.sign < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
        text += recordOf(w) + u'_' + QString::number(w.base);
    }
    return text;
}

// Random digits with the letters placed; the first digit is never 0 nor a letter.
// Known digits go up to top, so that records in bases above 36 stay written in 0–9.
Written drawOperand(Random &random, int base, int length, int xs, int ys, int top = 35)
{
    Written w;
    w.base = base;
    for (int j = 0; j < length; ++j)
        w.digits << int(random.range(j == 0 ? 1 : 0, std::min(base - 1, top)));
    QList<int> free;
    for (int j = 1; j < length; ++j)
        free << j;
    for (int k = 0; k < xs + ys && !free.isEmpty(); ++k)
        w.digits[free.takeAt(random.range(0, free.size() - 1))] = k < xs ? -1 : -2;
    return w;
}

// The digits a letter may take: below every base holding it.
long letterLimit(const QList<Written> &operands, int letter)
{
    long limit = 0;
    for (const Written &w : operands)
        if (w.digits.contains(letter))
            limit = limit == 0 ? w.base : std::min<long>(limit, w.base);
    return limit;
}

QString leastWord(bool least) { return least ? QStringLiteral("наименьшее") : QStringLiteral("наибольшее"); }

} // namespace

std::optional<Draft> drawEgeUnknownDigit(Random &random, const QString &)
{
    const int base = int(random.range(15, 29));
    const int count = random.chance(70) ? 3 : 2;
    QList<Written> operands;
    for (int i = 0; i < count; ++i) {
        const int length = i == 0 ? int(random.range(6, 8)) : int(random.range(5, 7));
        // x twice in one operand, as in the 2025 papers.
        const int xs = i == 1 && random.chance(30) ? 2 : 1;
        operands << drawOperand(random, base, length, xs, 0);
    }
    // A difference now and then, kept positive for every x by a shorter subtrahend.
    if (random.chance(20)) {
        operands.last().sign = -1;
        if (operands.last().digits.size() >= operands.first().digits.size())
            return std::nullopt;
    }
    static const int offsets[] = {1, -2, 2, 3};
    const long divisor = random.chance(65) ? base - 1 : random.chance(50) ? base + random.pick(offsets, 4)
                                                                          : random.range(11, 99);
    if (divisor == base)
        return std::nullopt;
    const bool least = random.chance(50);
    QList<long> fitting;
    for (long x = 0; x < base; ++x) {
        const mpz_class v = sumOf(operands, x);
        if (v <= 0)
            return std::nullopt;
        if (v % divisor == 0)
            fitting << x;
    }
    // No x, or every x, leaves nothing to find.
    if (fitting.isEmpty() || fitting.size() == base)
        return std::nullopt;
    const long x = least ? fitting.first() : fitting.last();
    const mpz_class quotient = sumOf(operands, x) / divisor;
    return Draft{QStringLiteral("Операнды арифметического выражения записаны в системе счисления с "
                                "основанием %1:\n%2\nВ записи чисел переменной x обозначена неизвестная "
                                "цифра из алфавита %1-ричной системы счисления. Определите %3 значение x, "
                                "при котором значение данного арифметического выражения кратно %4. Для "
                                "найденного значения x вычислите частное от деления значения "
                                "арифметического выражения на %4 и укажите его в ответе в десятичной "
                                "системе счисления. Основание системы счисления в ответе указывать не нужно.")
                     .arg(base)
                     .arg(shownSum(operands), leastWord(least))
                     .arg(divisor),
                 integerRecord(quotient, 10),
                 {QStringLiteral("unknown-digit"), solveSum(operands), QString::number(divisor),
                  least ? QStringLiteral("min") : QStringLiteral("max")},
                 10};
}

namespace {

// 10xyx₆ = y11x₇: a record with x and y in one base equals a record in the next
// bases up; the right side is the left's value rewritten, its digits equal to x
// or y named so. The one pair that balances it gives x + y (or x·y).
std::optional<Draft> drawPairEquation(Random &random)
{
    const int leftBase = int(random.range(5, 12));
    const int rightBase = leftBase + int(random.range(1, 3));
    Written left = drawOperand(random, leftBase, int(random.range(4, 5)), random.chance(50) ? 2 : 1, 1);
    // Neither digit 0, so that x·y is no trivial answer.
    const long x = random.range(1, leftBase - 1), y = random.range(1, leftBase - 1);
    if (x == y)
        return std::nullopt;
    const QString record = integerRecord(sumOf({left}, x, y), rightBase);
    Written right;
    right.base = rightBase;
    for (const QChar c : record) {
        const int d = digitValue(c);
        right.digits << (d == x ? -1 : d == y ? -2 : d);
    }
    if (!right.digits.contains(-1) || !right.digits.contains(-2) || right.digits.size() < 4)
        return std::nullopt;
    const QList<Written> all{left, right};
    QList<QPair<long, long>> balanced;
    for (long tx = 0; tx < letterLimit(all, -1); ++tx)
        for (long ty = 0; ty < letterLimit(all, -2); ++ty)
            if (sumOf({left}, tx, ty) == sumOf({right}, tx, ty)
                && !((left.digits.first() == -1 || right.digits.first() == -1) && tx == 0)
                && !((left.digits.first() == -2 || right.digits.first() == -2) && ty == 0))
                balanced << qMakePair(tx, ty);
    if (balanced != QList<QPair<long, long>>{qMakePair(x, y)})
        return std::nullopt;
    const bool product = random.chance(30);
    return Draft{QStringLiteral("Числа в равенстве записаны в системах счисления с основаниями, указанными в "
                                "нижних индексах:\n%1 = %2\nВ записи чисел x и y обозначают неизвестные цифры, "
                                "допустимые в обеих системах счисления. Определите значения x и y, при которых "
                                "равенство верно. В ответе запишите %3 в десятичной системе счисления.")
                     .arg(shownSum({left}), shownSum({right}),
                          product ? QStringLiteral("произведение x·y") : QStringLiteral("сумму x + y")),
                 QString::number(product ? x * y : x + y),
                 {QStringLiteral("equation-xy"), solveSum({left}) + QStringLiteral(" = ") + solveSum({right}),
                  product ? QStringLiteral("product") : QStringLiteral("sum")},
                 10};
}

} // namespace

std::optional<Draft> drawEgeEquation(Random &random, const QString &)
{
    // Two unknown digits, as in 10xyx₆ = y11x₇, now and then.
    // Drawn until it fits: about three tasks in ten, as the other shape is redrawn more often.
    if (random.chance(13)) {
        for (int attempt = 0; attempt < 500; ++attempt)
            if (auto draft = drawPairEquation(random))
                return draft;
        return std::nullopt;
    }
    const int leftBase = int(random.range(10, 18));
    int otherBase = int(random.range(10, 20));
    int rightBase = int(random.range(11, 20));
    if (otherBase == leftBase || rightBase == leftBase || rightBase == otherBase)
        return std::nullopt;
    QList<Written> left{drawOperand(random, leftBase, 5, 1, 0), drawOperand(random, otherBase, 5, 1, 0)};
    // The right side is the left side's value written in its base, its digits
    // equal to x marked as x; that x then balances the equality.
    const long limit = std::min({leftBase, otherBase, rightBase}) * 1L;
    QList<std::pair<long, Written>> candidates;
    for (long x = 1; x < limit; ++x) {
        const QString record = integerRecord(sumOf(left, x), rightBase);
        if (record.size() != 5 || !record.mid(1).contains(digitChar(int(x))))
            continue;
        Written right;
        right.base = rightBase;
        for (qsizetype i = 0; i < record.size(); ++i) {
            const int d = int(QString(record[i]).toInt(nullptr, 36));
            right.digits << (d == x && i > 0 ? -1 : d);
        }
        if (right.digits[0] == x)
            continue; // the leading digit would give x away
        candidates.push_back({x, right});
    }
    if (candidates.empty())
        return std::nullopt;
    const auto &[x, right] = candidates[random.range(0, qsizetype(candidates.size()) - 1)];
    QList<long> balanced;
    for (long t = 0; t < limit; ++t)
        if (sumOf(left, t) == sumOf({right}, t))
            balanced << t;
    if (balanced != QList<long>{x})
        return std::nullopt;
    return Draft{QStringLiteral("Числа в равенстве записаны в системах счисления с основаниями, указанными в "
                                "нижних индексах:\n%1 = %2\nВ записи чисел переменной x обозначена одна и та же "
                                "неизвестная цифра, допустимая во всех трёх системах счисления. Определите "
                                "наименьшее значение x, при котором равенство верно. Для найденного значения x "
                                "вычислите значение правой части равенства и укажите его в ответе в десятичной "
                                "системе счисления.")
                     .arg(shownSum(left), shownSum({right})),
                 integerRecord(sumOf({right}, x), 10),
                 {QStringLiteral("equation"), solveSum(left) + QStringLiteral(" = ") + solveSum({right}),
                  QStringLiteral("min")},
                 10};
}

namespace {

// All pairs (x, y) with a positive value divisible by the divisor.
QList<QPair<long, long>> fittingPairs(const QList<Written> &operands, long divisor)
{
    QList<QPair<long, long>> pairs;
    const long xLimit = letterLimit(operands, -1), yLimit = letterLimit(operands, -2);
    for (long x = 0; x < xLimit; ++x)
        for (long y = 0; y < yLimit; ++y) {
            const mpz_class v = sumOf(operands, x, y);
            if (v > 0 && v % divisor == 0)
                pairs << qMakePair(x, y);
        }
    return pairs;
}

const QString kPairsHead = QStringLiteral("Операнды арифметического выражения записаны в системе счисления с "
                                          "основанием %1:\n%2\nВ записи чисел x и y обозначают неизвестные цифры "
                                          "из алфавита %1-ричной системы счисления. ");

// One base, a long minuend with x and a shorter subtrahend with y (as
// 943697x21₂₁ − 2y9253₂₁): the pair with the greatest x − y or the least y, then the quotient.
std::optional<Draft> drawPairQuotient(Random &random)
{
    const int base = int(random.range(15, 29));
    QList<Written> operands{drawOperand(random, base, int(random.range(7, 9)), 1, 0),
                            drawOperand(random, base, int(random.range(5, 6)), 0, 1)};
    operands.last().sign = -1;
    const bool byDiff = random.chance(50);
    const long divisor = random.chance(60) ? base - 1 : random.range(30, 400);
    const QList<QPair<long, long>> pairs = fittingPairs(operands, divisor);
    if (pairs.isEmpty())
        return std::nullopt;
    auto key = [&](const QPair<long, long> &p) { return byDiff ? p.first - p.second : -p.second; };
    long best = key(pairs.first());
    for (const auto &p : pairs)
        best = std::max(best, key(p));
    QList<QPair<long, long>> tied;
    for (const auto &p : pairs)
        if (key(p) == best)
            tied << p;
    if (tied.size() != 1 || pairs.size() < 2)
        return std::nullopt; // a single pair would leave the question nothing to choose
    const mpz_class quotient = sumOf(operands, tied.first().first, tied.first().second) / divisor;
    return Draft{kPairsHead.arg(base).arg(shownSum(operands))
                     + QStringLiteral("Определите все пары (x, y), при которых значение данного арифметического "
                                      "выражения кратно %1. Для пары с %2 вычислите частное от деления значения "
                                      "арифметического выражения на %1 и укажите его в ответе в десятичной системе "
                                      "счисления. Основание системы счисления в ответе указывать не нужно.")
                           .arg(divisor)
                           .arg(byDiff ? QStringLiteral("наибольшей разностью x − y") : QStringLiteral("наименьшим значением y")),
                 integerRecord(quotient, 10),
                 {QStringLiteral("digit-pairs"), solveSum(operands), QString::number(divisor),
                  byDiff ? QStringLiteral("max-diff") : QStringLiteral("min-y")},
                 10};
}

// y stands where its place value is a multiple of the divisor, so the least x that fits
// every y exists; x sits in an operand of the same base.
std::optional<Draft> drawEveryY(Random &random)
{
    const int base = int(random.range(12, 24));
    Written withX = drawOperand(random, base, int(random.range(6, 8)), 0, 0);
    // x in the units or the next place, where its place value is not a multiple of the divisor.
    withX.digits[withX.digits.size() - 1 - int(random.range(0, 1))] = -1;
    Written withY = drawOperand(random, base, int(random.range(5, 6)), 0, 0);
    const int place = 2; // y's place from the right: base² is a multiple of the divisor
    withY.digits[withY.digits.size() - 1 - place] = -2;
    mpz_class weight;
    mpz_ui_pow_ui(weight.get_mpz_t(), unsigned(base), unsigned(place));
    // A divisor of base^place, not the place value itself.
    QList<long> divisors;
    for (long d = 6; d < weight.get_si(); ++d)
        if (weight.get_si() % d == 0 && base % d != 0)
            divisors << d;
    if (divisors.isEmpty())
        return std::nullopt;
    const long divisor = divisors[random.range(0, divisors.size() - 1)];
    QList<Written> operands{withX, withY};
    if (random.chance(40))
        operands.last().sign = -1;
    const QList<QPair<long, long>> pairs = fittingPairs(operands, divisor);
    const long xLimit = letterLimit(operands, -1), yLimit = letterLimit(operands, -2);
    long least = -1;
    for (long x = 0; x < xLimit && least < 0; ++x) {
        long count = 0;
        for (const auto &p : pairs)
            count += p.first == x;
        if (count == yLimit)
            least = x;
    }
    if (least <= 0)
        return std::nullopt; // none, or 0: an answer guessed without a step
    return Draft{kPairsHead.arg(base).arg(shownSum(operands))
                     + QStringLiteral("Определите наименьшее значение x, при котором значение данного "
                                      "арифметического выражения положительно и кратно %1 при любом значении y. "
                                      "В ответе запишите найденное значение x в десятичной системе счисления.")
                           .arg(divisor),
                 QString::number(least),
                 {QStringLiteral("digit-pairs"), solveSum(operands), QString::number(divisor),
                  QStringLiteral("min-x-all-y")},
                 10};
}

} // namespace

std::optional<Draft> drawEgeDigitPairs(Random &random, const QString &)
{
    // The questions of one pair (its quotient) and of every y, now and then.
    // Each drawn until it fits: about a third of the tasks, as the other shape is
    // redrawn more often.
    if (random.chance(16)) {
        const bool quotient = random.chance(70);
        for (int attempt = 0; attempt < 500; ++attempt)
            if (auto draft = quotient ? drawPairQuotient(random) : drawEveryY(random))
                return draft;
        return std::nullopt;
    }
    // Bases 11–22 with any of their digits, or (as P. Finkel's tasks) bases 40–80
    // whose records show the digits 0–9 only. There more digits are tried: a larger
    // divisor keeps the pairs few, and the sum is asked more often than a product
    // of many large digits.
    struct BaseRange
    {
        int low, high, top;
        long divisorLow, divisorHigh;
        int productPercent;
    };
    static const BaseRange ranges[] = {{11, 22, 35, 40, 500, 80},
                                       {11, 22, 35, 40, 500, 80},
                                       {11, 22, 35, 40, 500, 80},
                                       {40, 80, 9, 300, 2000, 30}};
    const BaseRange &range = random.pick(ranges, 4);
    const int count = random.chance(60) ? 4 : 3;
    QList<int> bases;
    while (bases.size() < count) {
        const int b = int(random.range(range.low, range.high));
        if (!bases.contains(b))
            bases << b;
    }
    std::sort(bases.begin(), bases.end());
    QList<Written> operands;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        operands << drawOperand(random, bases[i], int(random.range(4, 5)), last || random.chance(50) ? 1 : 2,
                                last ? 1 : 0, range.top);
    }
    operands.last().sign = -1;
    const long divisor = random.range(range.divisorLow, range.divisorHigh);
    const bool product = random.chance(range.productPercent);
    const long xLimit = letterLimit(operands, -1), yLimit = letterLimit(operands, -2);
    mpz_class result = product ? 1 : 0;
    int pairs = 0;
    for (long x = 0; x < xLimit; ++x)
        for (long y = 0; y < yLimit; ++y) {
            const mpz_class v = sumOf(operands, x, y);
            if (v > 0 && v % divisor == 0) {
                ++pairs;
                if (product)
                    result *= x * y;
                else
                    result += x + y;
            }
        }
    // One to five pairs, none with a zero digit that would make the product 0.
    if (pairs == 0 || pairs > 5 || result == 0)
        return std::nullopt;
    return Draft{QStringLiteral("Операнды арифметического выражения записаны в системах счисления с различными "
                                "основаниями:\n%1\nВ записи чисел x и y обозначают неизвестные цифры из алфавита "
                                "соответствующей системы счисления. Определите все пары (x, y), при которых "
                                "значение данного арифметического выражения положительно и кратно %2. В ответе "
                                "запишите %3 всех найденных значений x и y.")
                     .arg(shownSum(operands))
                     .arg(divisor)
                     .arg(product ? QStringLiteral("произведение") : QStringLiteral("сумму")),
                 integerRecord(result, 10),
                 {QStringLiteral("digit-pairs"), solveSum(operands), QString::number(divisor),
                  product ? QStringLiteral("product") : QStringLiteral("sum")},
                 10};
}

namespace {

// The text of an unknown-base task: the equality, what the letters are, the number asked.
QString unknownBaseText(const QString &equality, const QString &word, bool distinct)
{
    return QStringLiteral("В системе счисления с некоторым основанием p выполняется равенство\n"
                          "%1\nБуквами x и y обозначены %2 цифры из алфавита системы "
                          "счисления с основанием p. Определите значение числа %3ₚ и запишите это "
                          "значение в десятичной системе счисления. Если существует несколько вариантов "
                          "решения, запишите ответ для наименьшего возможного основания p.")
        .arg(equality, distinct ? QStringLiteral("различные") : QStringLiteral("некоторые"), word);
}

// A record with letters read in base p; -1 for x, -2 for y.
mpz_class letterValue(const QList<int> &digits, long p, long x, long y)
{
    mpz_class v;
    for (int d : digits)
        v = v * p + (d == -1 ? x : d == -2 ? y : d);
    return v;
}

QString letterRecord(const QList<int> &digits)
{
    QString text;
    for (int d : digits)
        text += d == -1 ? QChar(u'x') : d == -2 ? QChar(u'y') : digitChar(d);
    return text;
}

// The StatGrad shape: two four-digit records with letters whose sum, written
// in p, shows the letters again (32x8 + xxx9 = yy02); sometimes the letters
// are said to be different digits. The least base with a solution is found by
// trying every pair of digits, and its solution must be the only one.
std::optional<Draft> drawLettersOnBothSides(Random &random)
{
    const long p = random.range(11, 30);
    const bool distinct = random.chance(35);
    const long x = random.range(1, p - 1), y = random.range(1, p - 1);
    if (x == y && distinct)
        return std::nullopt;
    QList<QList<int>> addends(2);
    for (QList<int> &digits : addends)
        for (int j = 0; j < 4; ++j)
            digits << (random.chance(30) ? (random.chance(50) ? -1 : -2) : int(random.range(j == 0 ? 1 : 0, 9)));
    const mpz_class sum = letterValue(addends[0], p, x, y) + letterValue(addends[1], p, x, y);
    QList<int> right; // the sum's record: a letter's value is shown as the letter, other digits must look decimal
    for (const QChar c : integerRecord(sum, int(p))) {
        const int d = digitValue(c);
        if (d != x && d != y && d > 9)
            return std::nullopt;
        right << (d == x ? -1 : d == y ? -2 : d);
    }
    const bool leftHasLetter = addends[0].contains(-1) || addends[0].contains(-2) || addends[1].contains(-1) || addends[1].contains(-2);
    if (!leftHasLetter || !(right.contains(-1) || right.contains(-2)))
        return std::nullopt;
    const bool hasX = right.contains(-1) || addends[0].contains(-1) || addends[1].contains(-1);
    const bool hasY = right.contains(-2) || addends[0].contains(-2) || addends[1].contains(-2);
    if (!hasX || !hasY)
        return std::nullopt;
    int maxDigit = 1;
    for (const QList<int> *digits : {&addends[0], &addends[1], &right})
        for (int d : *digits)
            maxDigit = std::max(maxDigit, d);
    // The least base and its solutions; a letter that begins a record is not 0.
    for (long base = maxDigit + 1; base <= p; ++base) {
        QList<std::pair<long, long>> found;
        for (long a = 0; a < base; ++a)
            for (long b = 0; b < base; ++b) {
                if ((distinct && a == b) || (a == 0 && (addends[0][0] == -1 || addends[1][0] == -1 || right[0] == -1))
                    || (b == 0 && (addends[0][0] == -2 || addends[1][0] == -2 || right[0] == -2)))
                    continue;
                if (letterValue(addends[0], base, a, b) + letterValue(addends[1], base, a, b) == letterValue(right, base, a, b))
                    found.push_back({a, b});
            }
        if (found.empty())
            continue;
        if (found.size() > 1)
            return std::nullopt;
        static const char16_t *const words[] = {u"xy", u"yx", u"xyx", u"yyx"};
        const QString word = QString::fromUtf16(random.pick(words, 4));
        const auto [fx, fy] = found.front();
        if ((word[0] == u'x' ? fx : fy) == 0)
            return std::nullopt;
        mpz_class value;
        for (const QChar c : word)
            value = value * base + (c == u'x' ? fx : fy);
        const QString equality = letterRecord(addends[0]) + QStringLiteral(" + ") + letterRecord(addends[1]) + QStringLiteral(" = ")
            + letterRecord(right);
        QStringList solve{QStringLiteral("unknown-base"), equality, word};
        if (distinct)
            solve << QStringLiteral("min") << QStringLiteral("distinct");
        return Draft{unknownBaseText(equality, word, distinct), integerRecord(value, 10), solve, 10};
    }
    return std::nullopt;
}

// The older task, the base alone: a sum or a product of two two-digit numbers
// written as a three-digit one (45 + 55 = 122, 21 · 13 = 313), every digit
// looking decimal, true in one base only.
std::optional<Draft> drawBaseOfEquality(Random &random)
{
    const bool product = random.chance(40);
    const int p = int(random.range(5, product ? 12 : 16));
    if (p == 10)
        return std::nullopt; // true as decimal arithmetic: nothing to find
    const int top = std::min(p - 1, 9);
    int a[2], b[2];
    for (int i = 0; i < 2; ++i) {
        a[i] = int(random.range(1, top));
        b[i] = int(random.range(0, top));
    }
    auto valueIn = [&](long base, int i) { return a[i] * base + b[i]; };
    const long value = product ? valueIn(p, 0) * valueIn(p, 1) : valueIn(p, 0) + valueIn(p, 1);
    const QString record = integerRecord(mpz_class(value), p);
    if (record.size() != 3)
        return std::nullopt;
    int maxDigit = std::max({a[0], a[1], b[0], b[1]});
    for (const QChar c : record)
        maxDigit = std::max(maxDigit, digitValue(c));
    if (maxDigit > 9 || maxDigit < 2)
        return std::nullopt;
    // One base only, and the digits themselves ask for more than the least base there is.
    // Both sides are polynomials in the base: their difference has at most two roots.
    const long r[3] = {digitValue(record[0]), digitValue(record[1]), digitValue(record[2])};
    for (long base = maxDigit + 1; base <= 1000; ++base) {
        const long v = product ? valueIn(base, 0) * valueIn(base, 1) : valueIn(base, 0) + valueIn(base, 1);
        if (base != p && v == (r[0] * base + r[1]) * base + r[2])
            return std::nullopt;
    }
    if (p == maxDigit + 1 && random.chance(70))
        return std::nullopt;
    const QString left = QStringLiteral("%1%2%3%4").arg(a[0]).arg(b[0]).arg(product ? QStringLiteral(" · ") : QStringLiteral(" + ")).arg(a[1]) + QString::number(b[1]);
    const QString solved = QStringLiteral("%1%2%3%4").arg(a[0]).arg(b[0]).arg(product ? QStringLiteral("*") : QStringLiteral("+")).arg(a[1]) + QString::number(b[1]);
    return Draft{QStringLiteral("Определите основание системы счисления p, в которой верно равенство\n%1 = %2\n"
                                "В ответе запишите основание p в десятичной системе счисления.")
                     .arg(left, record),
                 QString::number(p), {QStringLiteral("unknown-base"), solved + QStringLiteral(" = ") + record, QStringLiteral("p")}, 10};
}

} // namespace

std::optional<Draft> drawEgeUnknownBase(Random &random, const QString &level)
{
    if (level != QLatin1String("ege"))
        return drawBaseOfEquality(random);
    // A product of two two-digit numbers, or a sum of three three-digit ones,
    // whose digits all look decimal; its record in base p loses two middle digits to x and y.
    // Or letters on both sides of a sum.
    if (random.chance(30))
        return drawLettersOnBothSides(random);
    const bool product = random.chance(60);
    const int p = int(random.range(11, 36));
    QList<QList<int>> factors;
    for (int i = 0; i < (product ? 2 : 3); ++i) {
        QList<int> digits;
        for (int j = 0; j < (product ? 2 : 3); ++j)
            digits << int(random.range(j == 0 ? 1 : 0, 9));
        factors << digits;
    }
    auto valueIn = [&](long base) {
        mpz_class total = product ? 1 : 0;
        for (const QList<int> &digits : factors) {
            mpz_class v;
            for (int d : digits)
                v = v * base + d;
            total = product ? mpz_class(total * v) : mpz_class(total + v);
        }
        return total;
    };
    QString record = integerRecord(valueIn(p), p);
    if (record.size() != 4 || digitValue(record[0]) > 9 || digitValue(record[3]) > 9)
        return std::nullopt;
    const bool swapped = random.chance(50);
    QString pattern = record;
    pattern[1] = swapped ? QChar(u'y') : QChar(u'x');
    pattern[2] = swapped ? QChar(u'x') : QChar(u'y');
    static const char16_t *const words[] = {u"xy", u"yx", u"xyx", u"yxy"};
    const QString word = QString::fromUtf16(random.pick(words, 4));
    // The least base in which the record has the pattern's shape and known digits.
    int maxDigit = std::max(digitValue(pattern[0]), digitValue(pattern[3]));
    for (const QList<int> &digits : factors)
        for (int d : digits)
            maxDigit = std::max(maxDigit, d);
    for (long base = maxDigit + 1; base <= p; ++base) {
        const QString r = integerRecord(valueIn(base), int(base));
        if (r.size() != 4 || r[0] != pattern[0] || r[3] != pattern[3])
            continue;
        const long x = digitValue(r[swapped ? 2 : 1]), y = digitValue(r[swapped ? 1 : 2]);
        if ((word[0] == u'x' ? x : y) == 0)
            return std::nullopt; // the number asked for would start with a zero
        mpz_class value;
        for (const QChar c : word)
            value = value * base + (c == u'x' ? x : y);
        QStringList shown, solved;
        for (const QList<int> &digits : factors) {
            QString s;
            for (int d : digits)
                s += QString::number(d);
            shown << s;
        }
        const QString op = product ? QStringLiteral(" · ") : QStringLiteral(" + ");
        return Draft{unknownBaseText(shown.join(op) + QStringLiteral(" = ") + pattern, word, false),
                     integerRecord(value, 10),
                     {QStringLiteral("unknown-base"),
                      shown.join(product ? QStringLiteral("*") : QStringLiteral("+")) + QStringLiteral(" = ") + pattern,
                      word},
                     10};
    }
    return std::nullopt;
}

} // namespace practice
