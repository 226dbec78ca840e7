#pragma once

// The exam tasks on unknown digits x, y and on an unknown base p solved
// afresh by trying every digit and every base on exact integers. Numbers are
// read with regular expressions and valued by Horner's rule, apart from the
// engine's own reading.

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gmpxx.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace brute {

struct Number
{
    int sign = 1;
    QString digits; // 0-9 A-Z, lower-case letters unknown
    int base = 0;   // 0 in an equality of unknown base
};

using Letters = QMap<QChar, long>;

inline int digitOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A' + 10;
    throw std::runtime_error("not a digit: " + QString(c).toStdString());
}

// "82934x2₂₁ + 2924xx7₂₁ − 67564x8₂₁", also with "_21" and "-".
inline QList<Number> numbers(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("([+−-]?)\\s*([0-9A-Za-z]+)(?:_(\\d+)|([₀-₉]+))"));
    QList<Number> found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString base = m.captured(3);
        for (const QChar c : m.captured(4))
            base += QChar(char16_t(u'0' + (c.unicode() - u'₀')));
        found << Number{m.captured(1).isEmpty() || m.captured(1) == u"+" ? 1 : -1, m.captured(2), base.toInt()};
    }
    if (found.isEmpty())
        throw std::runtime_error("no numbers in: " + text.toStdString());
    return found;
}

inline mpz_class valueOf(const Number &n, const Letters &letters, long p = 0)
{
    const long base = n.base ? n.base : p;
    mpz_class v;
    for (const QChar c : n.digits)
        v = v * base + (c.isLower() ? letters.value(c) : digitOf(c));
    return v;
}

inline mpz_class sumOf(const QList<Number> &ns, const Letters &letters)
{
    mpz_class total;
    for (const Number &n : ns)
        total += n.sign * valueOf(n, letters);
    return total;
}

// The digits a letter may stand for: below each base it is written in, not 0 in front.
inline QList<long> digitsFor(const QList<Number> &ns, QChar letter)
{
    long limit = -1;
    bool leads = false;
    for (const Number &n : ns)
        if (n.digits.contains(letter)) {
            limit = limit < 0 ? n.base : std::min<long>(limit, n.base);
            leads = leads || (n.digits.size() > 1 && n.digits[0] == letter);
        }
    QList<long> digits;
    for (long d = leads ? 1 : 0; d < limit; ++d)
        digits << d;
    return digits;
}

struct Found
{
    long x = -1;
    mpz_class value; // the quotient, the side's value or the product
};

inline std::optional<Found> unknownDigit(const QList<Number> &ns, const mpz_class &divisor, bool least)
{
    std::optional<Found> best;
    for (long x : digitsFor(ns, u'x')) {
        const mpz_class v = sumOf(ns, {{u'x', x}});
        if (v % divisor == 0 && (!best || !least))
            best = Found{x, v / divisor};
    }
    return best;
}

inline std::optional<Found> equation(const QList<Number> &left, const QList<Number> &right, bool least)
{
    std::optional<Found> best;
    for (long x : digitsFor(left + right, u'x')) {
        const mpz_class l = sumOf(left, {{u'x', x}});
        if (l == sumOf(right, {{u'x', x}}) && (!best || !least))
            best = Found{x, l};
    }
    return best;
}

struct Pairs
{
    QList<QPair<long, long>> pairs;
    mpz_class result;
};

inline Pairs digitPairs(const QList<Number> &ns, const mpz_class &divisor, bool product)
{
    Pairs out;
    out.result = product ? 1 : 0;
    for (long x : digitsFor(ns, u'x'))
        for (long y : digitsFor(ns, u'y')) {
            const mpz_class v = sumOf(ns, {{u'x', x}, {u'y', y}});
            if (v > 0 && v % divisor == 0) {
                out.pairs << qMakePair(x, y);
                out.result = product ? mpz_class(out.result * x * y) : mpz_class(out.result + x + y);
            }
        }
    return out;
}

// The one pair a question of the pairs picks: the greatest x − y ("max-diff") or
// the least y ("min-y"); nothing when no pair fits or several are tied.
inline std::optional<QPair<long, long>> pickedPair(const QList<QPair<long, long>> &pairs, const QString &question)
{
    std::optional<QPair<long, long>> best;
    bool tied = false;
    for (const auto &p : pairs) {
        const long key = question == u"max-diff" ? p.first - p.second : -p.second;
        const long bestKey = best ? (question == u"max-diff" ? best->first - best->second : -best->second) : 0;
        if (!best || key > bestKey) {
            best = p;
            tied = false;
        } else if (key == bestKey) {
            tied = true;
        }
    }
    return tied ? std::nullopt : best;
}

// The answer of digit-pairs for any of its questions, tried afresh; empty when there is none.
inline QString pairsAnswer(const QList<Number> &ns, const mpz_class &divisor, const QString &question)
{
    const Pairs found = digitPairs(ns, divisor, question == u"product");
    if (found.pairs.isEmpty())
        return QString();
    if (question == u"product" || question == u"sum")
        return QString::fromStdString(found.result.get_str());
    if (question == u"min-x-all-y") {
        for (long x : digitsFor(ns, u'x')) {
            bool all = true;
            for (long y : digitsFor(ns, u'y'))
                all = all && found.pairs.contains(qMakePair(x, y));
            if (all)
                return QString::number(x);
        }
        return QString();
    }
    const auto pair = pickedPair(found.pairs, question);
    if (!pair)
        return QString();
    const mpz_class v = sumOf(ns, {{u'x', pair->first}, {u'y', pair->second}});
    return QString::fromStdString(mpz_class(v / divisor).get_str());
}

// Every pair of digits (x, y) that makes the two sides equal.
inline QList<QPair<long, long>> balancingPairs(const QList<Number> &left, const QList<Number> &right)
{
    QList<QPair<long, long>> out;
    for (long x : digitsFor(left + right, u'x'))
        for (long y : digitsFor(left + right, u'y'))
            if (sumOf(left, {{u'x', x}, {u'y', y}}) == sumOf(right, {{u'x', x}, {u'y', y}}))
                out << qMakePair(x, y);
    return out;
}

// An equality in base p: terms of factors joined by "·" or "*", "+" and "−".
struct Equality
{
    QList<QList<Number>> left, right; // terms, each its factors; a factor's sign is the term's
};

inline QList<QList<Number>> termsOf(const QString &side)
{
    QString text = side;
    text.replace(QStringLiteral("−"), QStringLiteral("-")).replace(QStringLiteral("·"), QStringLiteral("*"));
    text.remove(QLatin1Char(' '));
    QList<QList<Number>> terms;
    static const QRegularExpression term(QStringLiteral("([+-]?)([^+-]+)"));
    auto it = term.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QList<Number> factors;
        for (const QString &f : m.captured(2).split(QLatin1Char('*'))) {
            const QStringList parts = f.split(QLatin1Char('_'));
            factors << Number{m.captured(1) == u"-" ? -1 : 1, parts[0], parts.size() > 1 ? parts[1].toInt() : 0};
        }
        terms << factors;
    }
    return terms;
}

inline Equality equality(const QString &text)
{
    const QStringList sides = text.split(QLatin1Char('='));
    if (sides.size() != 2)
        throw std::runtime_error("not an equality: " + text.toStdString());
    return {termsOf(sides[0]), termsOf(sides[1])};
}

inline __int128 valueIn(const QList<QList<Number>> &terms, long p, const Letters &letters)
{
    __int128 total = 0;
    for (const QList<Number> &factors : terms) {
        __int128 product = factors.first().sign;
        for (const Number &n : factors) {
            __int128 v = 0;
            for (const QChar c : n.digits)
                v = v * (n.base ? n.base : p) + (c.isLower() ? letters.value(c) : digitOf(c));
            product *= v;
        }
        total += product;
    }
    return total;
}

inline QString lettersOf(const Equality &e)
{
    QString letters;
    for (const auto *side : {&e.left, &e.right})
        for (const QList<Number> &factors : *side)
            for (const Number &n : factors)
                for (const QChar c : n.digits)
                    if (c.isLower() && !letters.contains(c))
                        letters += c;
    return letters;
}

// Every assignment of the letters that makes the equality true in base p
// (with distinct, only those giving each letter a digit of its own).
inline QList<Letters> solutionsIn(const Equality &e, long p, bool distinct = false)
{
    const QString letters = lettersOf(e);
    for (const auto *side : {&e.left, &e.right})
        for (const QList<Number> &factors : *side)
            for (const Number &n : factors)
                for (const QChar c : n.digits)
                    if (!c.isLower() && n.base == 0 && digitOf(c) >= p)
                        return {};
    QList<Letters> found;
    long count = 1;
    for (int i = 0; i < letters.size(); ++i)
        count *= p;
    for (long code = 0; code < count; ++code) {
        Letters trial;
        long rest = code;
        for (const QChar letter : letters) {
            trial[letter] = rest % p;
            rest /= p;
        }
        bool leadingZero = false;
        for (const auto *side : {&e.left, &e.right})
            for (const QList<Number> &factors : *side)
                for (const Number &n : factors)
                    leadingZero = leadingZero || (n.digits.size() > 1 && n.digits[0].isLower() && trial[n.digits[0]] == 0);
        QList<long> digits = trial.values();
        std::sort(digits.begin(), digits.end());
        const bool repeats = std::adjacent_find(digits.begin(), digits.end()) != digits.end();
        if (!leadingZero && !(distinct && repeats) && valueIn(e.left, p, trial) == valueIn(e.right, p, trial))
            found << trial;
    }
    return found;
}

struct BaseFound
{
    long p = 0;
    Letters letters;
    mpz_class value;
};

// The least (or greatest) base up to maxBase with a solution, and the word's value there.
inline std::optional<BaseFound> unknownBase(const QString &text, const QString &word, bool least, long maxBase = 64,
                                            bool distinct = false)
{
    const Equality e = equality(text);
    for (long i = 2; i <= maxBase; ++i) {
        const long p = least ? i : maxBase + 2 - i;
        const QList<Letters> found = solutionsIn(e, p, distinct);
        if (found.isEmpty())
            continue;
        BaseFound out{p, found.first(), 0};
        if (word == u"p")
            out.value = p;
        else
            for (const QChar c : word)
                out.value = out.value * p + (c.isLower() ? found.first().value(c) : digitOf(c));
        return out;
    }
    return std::nullopt;
}

} // namespace brute
