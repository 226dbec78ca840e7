// ЕГЭ task 14: digits of an expression's record, the parameter x in such an
// expression, and bases by a record's ending.
#include "practice/engine/PowerRecord.h"
#include "practice/trainer/Generators.h"
#include "practice/trainer/Numbers.h"

#include <gmpxx.h>

#include <algorithm>

namespace practice {

namespace {

QString num(long value) { return QString::number(value); }

const QString Ege = QStringLiteral("ege");

mpz_class power(long base, unsigned long exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), exponent);
    return result;
}

// 2013 → ²⁰¹³, as the printed task writes a power.
QString raised(long value)
{
    static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString text;
    for (const QChar c : QString::number(value))
        text += digits[c.unicode() - u'0'];
    return text;
}

// The genitive plural the exam uses for a digit: «шестёрок», «нулей».
QString digitNames(int digit)
{
    static const char16_t *names[] = {u"нулей", u"единиц", u"двоек", u"троек", u"четвёрок",
                                      u"пятёрок", u"шестёрок", u"семёрок", u"восьмёрок", u"девяток"};
    return QString::fromUtf16(names[digit]);
}

// A root r and the bases its powers give; the record is read in one of them.
struct Family
{
    int root;
    QList<int> powers; // r^k for the terms and the record, up to 2401 and 64
};

Family drawFamily(Random &random)
{
    static const Family families[] = {
        {2, {2, 4, 8, 16, 32, 64}}, {3, {3, 9, 27, 81}}, {5, {5, 25, 125}}, {6, {6, 36, 216}}, {7, {7, 49, 343, 2401}},
    };
    return families[random.range(0, 4)];
}

// One term c·b^e of the expression as printed and as the solver reads it.
struct Term
{
    long coefficient;
    long base;
    long exponent;
    int sign; // +1 or −1; the first term is positive
};

struct Expression
{
    QList<Term> terms;
    long constant = 0; // subtracted at the end when positive
    int recordBase = 2;

    mpz_class value(long x = 0) const
    {
        mpz_class v;
        for (const Term &t : terms)
            v += t.sign * t.coefficient * power(t.base, static_cast<unsigned long>(t.exponent));
        return v - constant - x;
    }

    QString shown(bool withX = false) const
    {
        QString text;
        for (const Term &t : terms) {
            if (!text.isEmpty())
                text += t.sign < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ");
            text += (t.coefficient == 1 ? QString() : num(t.coefficient) + QStringLiteral("·")) + num(t.base) + raised(t.exponent);
        }
        if (constant > 0)
            text += QStringLiteral(" − ") + num(constant);
        if (withX)
            text += QStringLiteral(" − x");
        return text;
    }

    QString argument(bool withX = false) const
    {
        QString text;
        for (const Term &t : terms) {
            if (!text.isEmpty())
                text += t.sign < 0 ? QLatin1Char('-') : QLatin1Char('+');
            text += (t.coefficient == 1 ? QString() : num(t.coefficient) + QLatin1Char('*')) + num(t.base) + u'^' + num(t.exponent);
        }
        if (constant > 0)
            text += QLatin1Char('-') + num(constant);
        if (withX)
            text += QStringLiteral("-x");
        return text;
    }
};

long logOf(long value, int root)
{
    long k = 0;
    for (long v = value; v > 1; v /= root)
        ++k;
    return k;
}

// The exam's two shapes: a few powers and a constant (4²⁰¹³ + 2²⁰¹² − 16),
// or multiples of powers with degrees next to each other and mixed signs
// (6·2401¹⁵²⁵ + 5·343¹⁵²⁴ − 4·49¹⁵²³ + 3·49¹⁵²² − 2·7¹⁵²¹ − 21).
std::optional<Expression> drawExpression(Random &random, bool ege, bool multiples)
{
    const Family family = drawFamily(random);
    Expression e;
    QList<int> recordBases;
    for (const int p : family.powers)
        if (p <= 64)
            recordBases << p;
    e.recordBase = recordBases[random.range(0, int(recordBases.size()) - 1)];
    const int root = family.root;
    const long q = e.recordBase;
    const int count = multiples ? int(random.range(3, 6)) : int(random.range(2, 3));
    long exponent = ege ? random.range(multiples ? 1000 : 200, 2030) : random.range(8, 40);
    QList<long> degrees; // in powers of the root, for the order and for distinct places
    for (int i = 0; i < count; ++i) {
        const long base = family.powers[random.range(0, int(family.powers.size()) - 1)];
        Term t{1, base, exponent, i == 0 || (multiples ? random.chance(50) : random.chance(30)) ? 1 : -1};
        if (multiples)
            t.coefficient = random.range(1, std::min<long>(q - 1, 9));
        else if (random.chance(25))
            t.coefficient = random.range(2, std::min<long>(q - 1, 9) < 2 ? 2 : std::min<long>(q - 1, 9));
        if (t.coefficient >= q)
            t.coefficient = 1;
        degrees << logOf(base, root) * exponent;
        e.terms << t;
        exponent -= multiples ? 1 : random.range(1, ege ? 400 : 10);
        if (exponent < 1)
            return std::nullopt;
    }
    // Highest degree first, as the exam writes them; no two on one place.
    for (int i = 1; i < count; ++i)
        if (degrees[i] >= degrees[i - 1])
            return std::nullopt;
    if (random.chance(multiples ? 80 : 70))
        e.constant = random.range(1, std::min<long>(q * q, 2 * q + 30));
    if (e.value() <= 0)
        return std::nullopt;
    return e;
}

} // namespace

std::optional<Draft> drawEgeDigits(Random &random, const QString &level)
{
    const bool ege = level == Ege;
    const std::optional<Expression> e = drawExpression(random, ege, random.chance(50));
    if (!e)
        return std::nullopt;
    const int base = e->recordBase;
    const RunRecord record = recordOfValue(e->value(), base);
    const QString intro = QStringLiteral("Значение арифметического выражения %1 записали в системе "
                                         "счисления с основанием %2. ").arg(e->shown()).arg(base);
    const QStringList solve{QStringLiteral("digits"), e->argument(), num(base)};
    // The questions the papers ask: all digits, one digit, significant zeros,
    // and in bases above 10 the digits whose value exceeds 9.
    const int question = int(random.range(0, base > 10 ? 3 : 2));
    if (question == 0)
        return Draft{intro + QStringLiteral("Сколько цифр содержится в этой записи?"), num(record.length()), solve, 10};
    if (question == 3) {
        // The 2025 papers' questions for bases above 10: the digits above 9
        // (11 June) or, at the exam's level as often, those not above 9 (19 June).
        const bool atMost = ege && random.chance(50);
        const long above = record.countAbove(9);
        const long count = atMost ? record.length() - above : above;
        if (count == 0)
            return std::nullopt;
        return Draft{intro + QStringLiteral("Определите количество цифр с числовым значением, %1 9, в записи этого числа.")
                                 .arg(atMost ? QStringLiteral("не превышающим") : QStringLiteral("превышающим")),
                     num(count), solve + QStringList{atMost ? QStringLiteral("le:9") : QStringLiteral("gt:9")}, 10};
    }
    if (question == 2) {
        const long count = record.count(0);
        if (count == 0)
            return std::nullopt;
        return Draft{intro + QStringLiteral("Сколько значащих нулей содержится в этой записи?"), num(count),
                     solve + QStringList{QStringLiteral("0")}, 10};
    }
    // The greatest digit is the one the papers ask for most; any other digit below 10 too.
    const int top = std::min(base - 1, 9);
    const int digit = base == 2 ? 1 : random.chance(60) ? base - 1 : int(random.range(1, top));
    const long count = record.count(digit);
    if (count == 0)
        return std::nullopt;
    QString asked;
    if (base == 2)
        asked = QStringLiteral("Сколько единиц содержится в этой записи?");
    else if (digit > 9)
        asked = QStringLiteral("Сколько цифр с числовым значением %1 содержится в этой записи?").arg(digit);
    else
        asked = QStringLiteral("Сколько цифр %1 содержится в этой записи?").arg(digit);
    return Draft{intro + asked, num(count), solve + QStringList{base > 36 ? num(digit) : QString(digitChar(digit))}, 10};
}

std::optional<Draft> drawEgeDigitsParameter(Random &random, const QString &)
{
    // q^a + q^b − x (or c·q^a + d·q^b − x, as 9·11²¹⁰ + 8·11¹⁵⁰ − x) with the
    // powers written in bases related to q, x up to about 3000.
    static const int recordBases[] = {3, 4, 5, 6, 7, 8, 9, 11};
    const int base = recordBases[random.range(0, 7)];
    const bool multiples = random.chance(30);
    Expression e;
    e.recordBase = base;
    const int question = int(random.range(0, 3));
    const long limit = random.range(10, 30) * 100 + random.range(0, 3) * 10;
    long width = 1;
    for (long span = base; span <= limit; span *= base)
        ++width;
    long low = random.range(40, 120), high = random.range(low + 20, 250);
    // Comparing two counts: the zeros between the powers and the top digits the
    // borrow makes nearly balance, so that the last places decide.
    if (question == 1 || question == 2)
        high = 2 * low - width + 1 + random.range(-2, 2);
    // A power of q may be printed as a power of q² (49⁸⁵ = 7¹⁷⁰) when its degree is even.
    auto term = [&](long degree, int sign) {
        const bool square = base * base <= 81 && degree % 2 == 0 && random.chance(40);
        const long coefficient = multiples ? random.range(2, std::min(base - 1, 9)) : 1;
        return Term{coefficient, square ? base * base : base, square ? degree / 2 : degree, sign};
    };
    e.terms << term(high, 1) << term(low, 1);
    if (question == 0 && random.chance(30))
        e.terms << term(random.range(low / 2, low - 5), 1);
    if (power(base, 4) < limit)
        return std::nullopt;
    // Every x tried. The powers leave the last `width` places zero, so V − x is
    // (V − q^width) with its last places replaced by q^width − x: the counts of
    // the part above them are worked out once.
    QList<PowerTerm> terms;
    for (const Term &t : e.terms) {
        const long degree = logOf(t.base, base) * t.exponent;
        if (degree < width + 1)
            return std::nullopt;
        terms.append({t.coefficient, degree});
    }
    terms.append({-1, width});
    const RunRecord above = recordOfSum(terms, base);
    const mpz_class span = power(base, static_cast<unsigned long>(width));
    struct Counts
    {
        long digits[16] = {};
        long count(int d) const { return digits[d]; }
    };
    QList<Counts> records{Counts{}};
    for (long x = 1; x <= limit; ++x) {
        Counts c;
        for (const DigitRun &run : above.runs)
            c.digits[run.digit] += run.count;
        c.digits[0] -= width; // the zeros the tail replaces
        mpz_class tail = span - x;
        for (long i = 0; i < width; ++i)
            ++c.digits[mpz_fdiv_q_ui(tail.get_mpz_t(), tail.get_mpz_t(), static_cast<unsigned long>(base))];
        records << c;
    }
    const QString intro = QStringLiteral("Значение арифметического выражения %1, где x — натуральное число, не "
                                         "превышающее %2, записали в %3-ричной системе счисления. ")
                              .arg(e.shown(true))
                              .arg(limit)
                              .arg(base);
    QStringList solve{QStringLiteral("digits-x"), e.argument(true), num(base), num(limit)};
    if (question == 2 || question == 1) {
        // The least (or greatest) x with more of the top digit than zeros: the borrow turns zeros into it.
        // The digits asked are named by words, so 0–9 only.
        const int digit = base <= 10 && random.chance(70) ? base - 1 : int(random.range(1, std::min(base - 1, 9)));
        const bool least = question == 1;
        long found = 0;
        for (long i = 0; i < limit && found == 0; ++i) {
            const long x = least ? i + 1 : limit - i;
            if (records[x].count(digit) > records[x].count(0))
                found = x;
        }
        if (found <= 1 || found >= limit)
            return std::nullopt;
        return Draft{intro + QStringLiteral("Определите %1 значение x, при котором количество %2 в этой записи больше "
                                            "количества нулей.")
                                 .arg(least ? QStringLiteral("наименьшее") : QStringLiteral("наибольшее"))
                                 .arg(digitNames(digit)),
                     num(found), solve + QStringList{least ? QStringLiteral("min") : QStringLiteral("max"), QStringLiteral("%1>0").arg(digit)}, 10};
    }
    if (question == 3) {
        // The most zeros any x gives, and the greatest x that gives them.
        long most = 0, found = 0;
        for (long x = 1; x <= limit; ++x)
            if (records[x].count(0) >= most) {
                most = records[x].count(0);
                found = x;
            }
        if (found >= limit)
            return std::nullopt;
        return Draft{intro + QStringLiteral("Определите наибольшее значение x, при котором количество нулей в этой записи "
                                            "максимально."),
                     num(found), solve + QStringList{QStringLiteral("max"), QStringLiteral("0=max")}, 10};
    }
    // Exactly k zeros for a k that some x, but not the largest, gives.
    const long x0 = random.range(limit / 3, limit - 1);
    const long k = records[x0].count(0);
    long found = 0;
    for (long x = limit; x >= 1 && found == 0; --x)
        if (records[x].count(0) == k)
            found = x;
    if (found >= limit)
        return std::nullopt;
    // "нуль", as the papers write it.
    return Draft{intro + QStringLiteral("Определите наибольшее значение x, при котором в этой записи содержится ровно %1.")
                             .arg(counted(k, QStringLiteral("нуль"), QStringLiteral("нуля"), QStringLiteral("нулей"))),
                 num(found), solve + QStringList{QStringLiteral("max"), QStringLiteral("0=%1").arg(k)}, 10};
}

namespace {

// The questions of the bases task: the whole list, or (the older task) its least
// or greatest base; each with the words that open the text and its --solve word.
struct BasesQuestion
{
    const char16_t *solve;
    const char16_t *opening;
};

const BasesQuestion basesQuestions[] = {
    {u"", u"Укажите через запятую в порядке возрастания все основания систем счисления, в которых запись числа"},
    {u"min", u"Укажите наименьшее основание системы счисления, в которой запись числа"},
    {u"max", u"Укажите наибольшее основание системы счисления, в которой запись числа"},
};

// The whole list most often; one base now and then. Where the record may be
// two digits ending in r, the greatest base is N − r itself (N = 1r): nothing
// to find, so the least is asked instead.
const BasesQuestion &drawBasesQuestion(Random &random, bool greatestIsPlain)
{
    const long roll = random.range(0, 9);
    return basesQuestions[roll < 6 ? 0 : roll < 8 || greatestIsPlain ? 1 : 2];
}

Draft basesDraft(const BasesQuestion &question, const QString &condition, const QStringList &bases, QStringList solve)
{
    const QString word = QString::fromUtf16(question.solve);
    QString answer = bases.join(QLatin1Char(','));
    if (!word.isEmpty()) {
        answer = word == u"min" ? bases.first() : bases.last();
        solve << word;
    }
    return Draft{QString::fromUtf16(question.opening) + QLatin1Char(' ') + condition + QLatin1Char('.'), answer, solve, 10};
}

} // namespace

std::optional<Draft> drawEgeBases(Random &random, const QString &level)
{
    const bool twoDigits = level == Ege;
    // The older task: the record has k digits and ends in a digit.
    if (!twoDigits && random.chance(35)) {
        const int length = int(random.range(2, 4));
        const long number = random.range(20, length == 2 ? 150 : 400);
        const int last = int(random.range(0, 5));
        QStringList bases;
        for (long b = std::max(2, last + 1); b <= number; ++b) {
            long top = 1;
            for (int i = 1; i < length; ++i)
                top *= b;
            if (number % b == last && top <= number && number < top * b)
                bases << num(b);
        }
        if (bases.size() < 2)
            return std::nullopt;
        static const char16_t *words[] = {u"", u"", u"двузначна", u"трёхзначна", u"четырёхзначна"};
        // The question is drawn last, so that a draw's numbers do not depend on it.
        return basesDraft(drawBasesQuestion(random, length == 2),
                          QStringLiteral("%1 %2 и оканчивается на %3").arg(number).arg(QString::fromUtf16(words[length])).arg(last),
                          bases, {QStringLiteral("bases"), num(number), num(last), num(length)});
    }
    // Built around one base that fits, so that most draws have an answer.
    const long seedBase = random.range(3, twoDigits ? 16 : 30);
    const int high = twoDigits ? int(random.range(1, std::min(seedBase - 1, 9L))) : 0;
    const int low = int(random.range(twoDigits ? 0 : 1, std::min(seedBase - 1, 9L)));
    const long step = twoDigits ? seedBase * seedBase : seedBase;
    const long tail = twoDigits ? high * seedBase + low : low;
    const long number = random.range(1, (twoDigits ? 3000 : 300) / step) * step + tail;
    if (number < (twoDigits ? 100 : 30))
        return std::nullopt;
    QStringList bases;
    for (long b = std::max(high, low) + 1; b <= number; ++b) {
        // The record ends in the digits when the number leaves them as its last places.
        if (twoDigits ? number >= b && number % (b * b) == high * b + low : number % b == low)
            bases << num(b);
    }
    if (bases.size() < 2 || bases.size() > 10)
        return std::nullopt;
    const QString ending = twoDigits ? num(high) + num(low) : num(low);
    return basesDraft(drawBasesQuestion(random, !twoDigits), QStringLiteral("%1 оканчивается на %2").arg(number).arg(ending), bases,
                      {QStringLiteral("bases"), num(number), ending});
}

} // namespace practice
