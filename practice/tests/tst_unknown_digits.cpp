// The exam tasks on unknown digits x, y and on an unknown base p: published
// tasks with their answers, every claim of every step recomputed, random
// inputs against a brute force over digits and bases, and the refusals.

#include "UnknownDigitsBruteForce.h"
#include "practice/engine/Solver.h"
#include "practice/trainer/Task.h"

#include <QJsonArray>
#include <QtTest>

#include <random>

using namespace practice;

namespace {

mpz_class big(const QString &text)
{
    mpz_class v;
    if (v.set_str(text.toStdString(), 10) != 0)
        throw std::runtime_error("not a number: " + text.toStdString());
    return v;
}

mpz_class mod(const mpz_class &a, const mpz_class &d)
{
    mpz_class r;
    mpz_fdiv_r(r.get_mpz_t(), a.get_mpz_t(), d.get_mpz_t());
    return r;
}

brute::Letters lettersFrom(const QString &text)
{
    brute::Letters letters;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        letters[part[0]] = part.mid(2).toLong();
    return letters;
}

// Recomputes what each step claims; returns the first claim that is false.
QString falseClaim(const Solution &solution, const QStringList &arguments)
{
    struct Term
    {
        QString record;
        int base;
        int sign;
    };
    QList<Term> terms;
    mpz_class a, bx, by;                 // the sum of the terms since the last total
    QList<QStringList> totals;           // each total claimed
    QList<long> zeros;                   // x with remainder 0
    long chosen = -1;
    QList<QPair<long, long>> pairs;
    QPair<long, long> picked{-1, -1};
    QMap<QChar, QPair<long, long>> ranges;
    long pmin = -1;
    const bool form = arguments[0] == u"unknown-base";
    const bool distinct = form && arguments.last() == u"distinct";
    std::optional<brute::Equality> equality;
    if (form)
        equality = brute::equality(arguments[1]);
    for (const Step &step : solution.steps) {
        for (const QStringList &c : step.claims) {
            const QString where = step.kind + QStringLiteral(": ") + c.join(QLatin1Char(' '));
            if (step.kind == u"linear") {
                const brute::Number n{c[0].toInt(), c[1], c[2].toInt()};
                const mpz_class v0 = n.sign * brute::valueOf(n, {{u'x', 0}, {u'y', 0}});
                const mpz_class vx = n.sign * brute::valueOf(n, {{u'x', 1}, {u'y', 0}}) - v0;
                const mpz_class vy = n.sign * brute::valueOf(n, {{u'x', 0}, {u'y', 1}}) - v0;
                if (big(c[3]) != v0 || big(c[4]) != vx || big(c[5]) != vy)
                    return where;
                a += v0;
                bx += vx;
                by += vy;
                terms << Term{c[1], c[2].toInt(), c[0].toInt()};
            } else if (step.kind == u"total") {
                if (big(c[0]) != a || big(c[1]) != bx || big(c[2]) != by)
                    return where;
                totals << c;
                a = bx = by = 0;
            } else if (step.kind == u"range") {
                QList<brute::Number> ns;
                for (const Term &t : terms)
                    ns << brute::Number{1, t.record, t.base};
                const QList<long> digits = brute::digitsFor(ns, c[0][0]);
                if (digits.isEmpty() || c[1].toLong() != digits.first() || c[2].toLong() != digits.last())
                    return where;
                ranges[c[0][0]] = {digits.first(), digits.last()};
            } else if (step.kind == u"reduce") {
                const mpz_class d = big(c[3]);
                for (int i = 0; i < 3; ++i)
                    if (mod(big(c[i]), d) != big(c[4 + i]) || big(c[i]) != big(totals.last()[i]))
                        return where;
            } else if (step.kind == u"digit-sum") {
                // The digits counted afresh from the records, each with its number's sign.
                mpz_class s, sx;
                for (const Term &t : terms)
                    for (const QChar ch : t.record)
                        (ch == u'x' ? sx : s) += (t.sign) * (ch == u'x' ? 1 : brute::digitOf(ch));
                const mpz_class d = big(c[2]);
                if (big(c[0]) != s || big(c[1]) != sx || mod(s, d) != big(c[3]) || mod(sx, d) != big(c[4])
                    || terms.first().base - 1 != d)
                    return where;
            } else if (step.kind == u"remainder") {
                const mpz_class r = mod(big(c[0]) + big(c[1]) * c[2].toLong(), big(c[3]));
                if (r != big(c[4]) || c[0] != totals.last()[0] || c[1] != totals.last()[1])
                    return where;
                if (r == 0)
                    zeros << c[2].toLong();
            } else if (step.kind == u"chosen") {
                chosen = c[0].toLong();
                const bool least = arguments[3] == u"min";
                if (zeros.isEmpty() || chosen != (least ? zeros.first() : zeros.last()))
                    return where;
            } else if (step.kind == u"quotient") {
                const QStringList &t = totals.last();
                if (big(c[0]) != big(t[0]) + big(t[1]) * chosen || big(c[0]) != big(c[1]) * big(c[2]))
                    return where;
            } else if (step.kind == u"balance") {
                const long x = c[4].toLong();
                if (big(c[0]) + big(c[1]) * x != big(c[2]) + big(c[3]) * x || c[0] != totals[0][0]
                    || c[1] != totals[0][1] || c[2] != totals[1][0] || c[3] != totals[1][1])
                    return where;
                chosen = x;
            } else if (step.kind == u"value") {
                if (big(c[0]) + big(c[1]) * c[2].toLong() != big(c[3]) || c[2].toLong() != chosen)
                    return where;
            } else if (step.kind == u"pairs") {
                const mpz_class v = big(c[0]) + big(c[1]) * c[3].toLong() + big(c[2]) * c[4].toLong();
                if (v <= 0 || v != big(c[5]) * big(c[6]))
                    return where;
                pairs << qMakePair(c[3].toLong(), c[4].toLong());
            } else if (step.kind == u"combine") {
                // Every pair is listed: the brute force over both ranges finds the same ones.
                QList<QPair<long, long>> expected;
                const QStringList &t = totals.last();
                for (long x = ranges[u'x'].first; x <= ranges[u'x'].second; ++x)
                    for (long y = ranges[u'y'].first; y <= ranges[u'y'].second; ++y) {
                        const mpz_class v = big(t[0]) + big(t[1]) * x + big(t[2]) * y;
                        if (v > 0 && v % big(arguments[2]) == 0)
                            expected << qMakePair(x, y);
                    }
                mpz_class result = c[0] == u"product" ? 1 : 0;
                for (const auto &[x, y] : pairs)
                    result = c[0] == u"product" ? mpz_class(result * x * y) : mpz_class(result + x + y);
                if (pairs != expected || result != big(c[1]))
                    return where;
            } else if (step.kind == u"pick") {
                // The pair the question picks, from the brute force's pairs.
                const auto expected = brute::pickedPair(
                    brute::digitPairs(brute::numbers(arguments[1]), big(arguments[2]), false).pairs, c[0]);
                if (!expected || c[1].toLong() != expected->first || c[2].toLong() != expected->second)
                    return where;
                picked = *expected;
            } else if (step.kind == u"pair-quotient") {
                const QStringList &t = totals.last();
                if (big(c[0]) != big(t[0]) + big(t[1]) * picked.first + big(t[2]) * picked.second
                    || big(c[0]) != big(c[1]) * big(c[2]) || c[2] != solution.answer)
                    return where;
            } else if (step.kind == u"every-y") {
                const QList<brute::Number> ns = brute::numbers(arguments[1]);
                const long x = c[0].toLong();
                qsizetype count = 0;
                for (const auto &p : brute::digitPairs(ns, big(arguments[2]), false).pairs)
                    count += p.first == x;
                if (count != c[1].toLong() || brute::digitsFor(ns, u'y').size() != c[2].toLong())
                    return where;
            } else if (step.kind == u"difference") {
                for (int i = 0; i < 3; ++i)
                    if (big(c[i]) != big(totals[0][i]) - big(totals[1][i]))
                        return where;
            } else if (step.kind == u"solve-y" || step.kind == u"pair") {
                const QStringList sides = arguments[1].split(QLatin1Char('='));
                const QList<brute::Number> left = brute::numbers(sides[0]), right = brute::numbers(sides[1]);
                const QList<QPair<long, long>> found = brute::balancingPairs(left, right);
                const long x = c[0].toLong();
                if (step.kind == u"solve-y") {
                    qsizetype count = 0;
                    for (const auto &p : found)
                        count += p.first == x;
                    if (count != c[1].toLong())
                        return where;
                } else if (found != QList<QPair<long, long>>{qMakePair(x, c[1].toLong())}
                           || brute::sumOf(right, {{u'x', x}, {u'y', c[1].toLong()}}) != big(c[2])) {
                    return where;
                }
            } else if (step.kind == u"polynomial") {
                int top = 1;
                for (const auto *side : {&equality->left, &equality->right})
                    for (const QList<brute::Number> &factors : *side)
                        for (const brute::Number &n : factors)
                            for (const QChar ch : n.digits)
                                if (!ch.isLower() && n.base == 0)
                                    top = std::max(top, brute::digitOf(ch));
                if (c[0].toInt() != top || c[1].toInt() != top + 1)
                    return where;
                pmin = top + 1;
            } else if (step.kind == u"divides") {
                if (big(c[0]) % big(c[1]) != 0 || c[1].toLong() < pmin)
                    return where;
            } else if (step.kind == u"check") {
                const long p = c[0].toLong();
                const QList<brute::Letters> found = brute::solutionsIn(*equality, p, distinct);
                if ((c[1] == u"1") == found.isEmpty())
                    return where;
                if (c[1] == u"1" && !found.contains(lettersFrom(c[2])))
                    return where;
            } else if (step.kind == u"word") {
                const long p = c[0].toLong();
                const brute::Letters letters = lettersFrom(c[1]);
                mpz_class v;
                if (c[2] == u"p")
                    v = p;
                else
                    for (const QChar ch : c[2])
                        v = v * p + (ch.isLower() ? letters.value(ch) : brute::digitOf(ch));
                if (v != big(c[3]) || c[3] != solution.answer)
                    return where;
            }
        }
    }
    if (solution.steps.isEmpty() || solution.steps.last().kind != u"answer")
        return QStringLiteral("the working does not end in the answer");
    return QString();
}

// The answer of a --solve form found by the brute force alone.
QString bruteAnswer(const QStringList &args)
{
    if (args[0] == u"unknown-digit") {
        const auto found = brute::unknownDigit(brute::numbers(args[1]), big(args[2]), args[3] == u"min");
        return found ? QString::fromStdString(found->value.get_str()) : QString();
    }
    if (args[0] == u"equation") {
        const QStringList sides = args[1].split(QLatin1Char('='));
        const auto found = brute::equation(brute::numbers(sides[0]), brute::numbers(sides[1]), args[2] == u"min");
        return found ? QString::fromStdString(found->value.get_str()) : QString();
    }
    if (args[0] == u"digit-pairs")
        return brute::pairsAnswer(brute::numbers(args[1]), big(args[2]), args[3]);
    if (args[0] == u"equation-xy") {
        const QStringList sides = args[1].split(QLatin1Char('='));
        const QList<brute::Number> left = brute::numbers(sides[0]), right = brute::numbers(sides[1]);
        const QList<QPair<long, long>> found = brute::balancingPairs(left, right);
        if (found.size() != 1)
            return QString();
        const auto [x, y] = found.first();
        if (args[2] == u"sum")
            return QString::number(x + y);
        if (args[2] == u"product")
            return QString::number(x * y);
        return QString::fromStdString(brute::sumOf(right, {{u'x', x}, {u'y', y}}).get_str());
    }
    const auto found = brute::unknownBase(args[1], args[2], args.size() < 4 || args[3] != u"max", 64,
                                          args.last() == u"distinct");
    return found ? QString::fromStdString(found->value.get_str()) : QString();
}

} // namespace

class TestUnknownDigits : public QObject
{
    Q_OBJECT

private slots:
    void publishedTasks_data();
    void publishedTasks();
    void generatedTasks_data();
    void generatedTasks();
    void randomSums_data();
    void randomSums();
    void refusals_data();
    void refusals();
    void jsonValues();
    void pastedTaskText();
};

void TestUnknownDigits::publishedTasks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    // ЕГЭ 2023 demonstration version.
    QTest::newRow("demo 2023") << QStringList{"unknown-digit", "123x5_15 + 1x233_15", "14", "min"} << "8767";
    // ЕГЭ 2024 demonstration version (kompege 17868 keeps it under the 2025 one): the greatest
    // x; 469034148 as a teacher's public lesson file notes, x = 15 by a brute force in Python.
    QTest::newRow("demo 2024") << QStringList{"unknown-digit", "98897x21_19 + 2x923_19", "18", "max"} << "469034148";
    // ЕГЭ 2023, main wave of 19 June (kompege 9745): the greatest x; ЕГЭ 2025, main wave of
    // 11 June (kompege 23273): the least x, which is 0 here. 470402599 and 7567913105 as a
    // course's public solution file notes, and a brute force in Python.
    QTest::newRow("main 2023 19 June") << QStringList{"unknown-digit", "98x79641_19 + 36x14_19 + 73x4_19", "18", "max"} << "470402599";
    QTest::newRow("main 2025 11 June") << QStringList{"unknown-digit", "463x7921_29 + 8241x153_29", "28", "min"} << "7567913105";
    // ЕГКР of 21 December 2024 (kompege 19246, K. Polyakov's 7933): the greatest x; kompege 4961:
    // the least x. 266249847 and 95306 in a course's public solution file (the second in a tutor's
    // homework key too), and a brute force in Python.
    QTest::newRow("ЕГКР 2024") << QStringList{"unknown-digit", "11353x12_25 + 135x21_25", "24", "max"} << "266249847";
    QTest::newRow("kompege 4961") << QStringList{"unknown-digit", "9759x_17 + 3x108_17", "11", "min"} << "95306";
    // ЕГЭ 2025, early wave, 8 April.
    QTest::newRow("early 2025") << QStringList{"unknown-digit", "82934x2_21 + 2924xx7_21 + 67564x8_21", "20", "min"} << "72450445";
    // ЕГЭ 2023, main wave, 20 June (Far East).
    QTest::newRow("main 2023 far east") << QStringList{"unknown-digit", "63x59685_22 + 17x53_22 + 36x5_22", "21", "min"} << "729929407";
    // ЕГЭ 2023, main wave of 27 June (K. Polyakov's collection, 6744; kompege 9837).
    QTest::newRow("main 2023 base 23") << QStringList{"unknown-digit", "7x38596_23 + 14x36_23 + 61x7_23", "22", "min"} << "47163321";
    // ЕГЭ 2023, main wave of 20 June (K. Polyakov's collection, 6743; kompege 9783).
    QTest::newRow("main 2023 base 22") << QStringList{"unknown-digit", "18x89957_22 + 80x33_22 + 521x6_22", "21", "min"} << "162947670";
    // A. Bogdanov, K. Polyakov's collection 5492: a difference.
    QTest::newRow("difference base 13") << QStringList{"unknown-digit", "8x121_13 - 7x575_13", "19", "min"} << "1464";
    // L. Shastin, 30 November 2024: x twice in an operand, the greatest x.
    QTest::newRow("greatest x base 25") << QStringList{"unknown-digit", "A4x7F2_25 + NxG5xH_25 + 74xM26_25", "24", "max"} << "16751575";
    // M. Ishimov, K. Polyakov's collection 7065: five operands, x up to three times in one.
    QTest::newRow("five operands base 15") << QStringList{"unknown-digit", "9xAB3x6E_15 + 6B53x_15 + 935DxBAx_15 + E7Dxx66_15 + DxE514_15", "14", "min"} << "239657591";
    // L. Shastin, 19 September 2024: x twice in an operand, the greatest x, base 24.
    QTest::newRow("greatest x base 24") << QStringList{"unknown-digit", "12x734_24 + 8x95x3_24 + 24x796_24", "23", "max"} << "4166339";
    // M. Ishimov, K. Polyakov's collection 7072: four operands in base 12, x up to twice.
    QTest::newRow("four operands base 12") << QStringList{"unknown-digit", "591x8x8_12 + 522x1_12 + 8x6Ax_12 + 7x762_12", "11", "min"} << "1602023";
    // PRO100-ЕГЭ, K. Polyakov's collection 7074: operands in bases 12, 14 and 16, the divisor 3.
    QTest::newRow("three bases, divisor 3") << QStringList{"unknown-digit", "9A87x21_12 + 2x68_14 - 1x2F4_16", "3", "max"} << "9812719";
    // РЕШУ ЕГЭ 81798 (its unknown-digit form), the ЕГЭ 2026 demonstration version (kompege
    // 23753): the greatest x; a course's public solution file gives 3319197720, and so do a
    // brute force in Python and the test's own.
    QTest::newRow("РЕШУ ЕГЭ 81798") << QStringList{"unknown-digit", "923x874_29 + 524x6152_29", "28", "max"} << "3319197720";
    // A. Bogdanov, K. Polyakov's collection 5489: the equality across bases 12, 17, 15.
    QTest::newRow("equality 12 17 15") << QStringList{"equation", "19x61_12 + 3393x_17 = 60x05_15", "min"} << "305330";
    // kompege 4962: an equality across bases 11, 12 and 14, set in two teachers' public
    // lesson sets beside РЕШУ ЕГЭ tasks too; 207291 in a tutor's public homework key and a
    // course's solution file, x = 7 by a brute force in Python as well.
    QTest::newRow("equality 11 12 14") << QStringList{"equation", "3364x_11 + x7946_12 = 55x87_14", "min"} << "207291";
    // P. Finkel, K. Polyakov's collection 7003, 7004 and 6897 (bases above 36, the sum asked).
    QTest::newRow("pairs 77") << QStringList{"digit-pairs", "67xx3_12 + 2x9x_14 + 44xx3_15 - 2xy7_18", "77", "product"} << "14688";
    QTest::newRow("pairs 405") << QStringList{"digit-pairs", "5xx78_17 + 4xx9_18 + 88xx5_19 - 6xy23_22", "405", "product"} << "1680";
    QTest::newRow("pairs 363 sum") << QStringList{"digit-pairs", "34x5_58 + 12x7_61 + x456_67 - x5y7_72", "363", "sum"} << "255";
    // РЕШУ ЕГЭ 48384, 48389 and 48392: bases 9 and 11, 7 and 9, 9 and 12, one pair (x, y) that
    // fits, the quotient asked. A brute force in Python over every pair finds one each,
    // (3, 4), (5, 6) and (7, 4), so min-y asks the same; 2715 is the answer a teacher's public
    // lesson file keeps for 48384. (48388 has two pairs, (1, 10) and (8, 0); which one it
    // asks is not at hand.)
    QTest::newRow("pairs 48384") << QStringList{"digit-pairs", "88x4y_9 + 7x44y_11", "61", "min-y"} << "2715";
    QTest::newRow("pairs 48389") << QStringList{"digit-pairs", "yx320_7 + 1x3y3_9", "181", "min-y"} << "148";
    QTest::newRow("pairs 48392") << QStringList{"digit-pairs", "2y66x_9 + x0y1_12", "170", "min-y"} << "169";
    // kompege 4963: bases 15 and 17, two pairs fit, (0, 10) and (11, 8). Its answer 686, in a
    // course's public solution file and a tutor's homework key alike, is that of the pair with
    // the least y (the course's search runs over y first); the other pair would give 685.
    QTest::newRow("pairs kompege 4963") << QStringList{"digit-pairs", "123x5_15 + 67y9_17", "131", "min-y"} << "686";
    // A task of P. Finkel's kind kept in a public set of worked ЕГЭ 14 solutions (no number
    // or year there): the pair with the greatest x − y, then the quotient; (20, 0) by a
    // brute force in Python as well as the test's own.
    QTest::newRow("pairs greatest x − y") << QStringList{"digit-pairs", "943697x21_21 - 2y9253_21", "20", "max-diff"} << "17394273143";
    // Worked examples of the other two questions (not exam tasks): the least y, unique
    // here, and 10 + x + 10·y divisible by 10 for every y only when x = 0.
    QTest::newRow("pairs least y") << QStringList{"digit-pairs", "3x7_9 + 2y5_8", "8", "min-y"} << "49";
    QTest::newRow("pairs x for every y") << QStringList{"digit-pairs", "1x_10 + y0_10", "10", "min-x-all-y"} << "0";
    // Two unknown digits across bases, x + y asked; kept in the same public set of worked
    // solutions: x = 3, y = 4.
    QTest::newRow("equality xy 6 7") << QStringList{"equation-xy", "10xyx_6 = y11x_7", "sum"} << "7";
    QTest::newRow("equality xy 6 7 value") << QStringList{"equation-xy", "10xyx_6 = y11x_7", "value"} << "1431";
    // K. Polyakov's collection 6466: the least base p.
    QTest::newRow("base 75·87") << QStringList{"unknown-base", "75·87 = 1xy2", "yx"} << "817";
    // StatGrad 2023, letters on both sides.
    QTest::newRow("base statgrad 2023") << QStringList{"unknown-base", "32x8 + xxx9 = yy02", "yyx"} << "2407";
    // StatGrad, 28 January 2025: four letters.
    QTest::newRow("base statgrad 2025") << QStringList{"unknown-base", "y27x + wy86 = xxz3y", "xyzw"} << "2862";
    // K. Polyakov's collection 7990 (2025): four letters, all of them different digits. Without
    // that the least base would be 18 (x = z = 16), with it 20: x = 17, y = 18, z = 16, w = 1.
    QTest::newRow("base Поляков 7990") << QStringList{"unknown-base", "y09x + yy7w = wzyzy", "xyzw", "min", "distinct"}
                                       << "143521";
    // Without two letters "distinct" changes nothing.
    QTest::newRow("base itself, distinct") << QStringList{"unknown-base", "21*13 = 313", "p", "distinct"} << "6";
    QTest::newRow("base, distinct without min") << QStringList{"unknown-base", "y09x + yy7w = wzyzy", "xyzw", "distinct"}
                                                << "143521";
    // The older shape, no letter but the base (worked examples, not exam tasks):
    // 21·13 = 313 holds in base 6, and decimal 18 is written 30 in base 6.
    QTest::newRow("base of a product") << QStringList{"unknown-base", "21*13 = 313", "p"} << "6";
    QTest::newRow("base of a decimal") << QStringList{"unknown-base", "18_10 = 30", "p"} << "6";
    // Textbook tasks on the base alone (qa.studwork.ru, four sums): 45 + 55 = 122 holds in
    // base 8, 42 + 41 = 133 in 5, 91 + 93 = 154 in 13 as published. For 32 + 64 = 106 the
    // page gives 3 and 6; by hand 3p + 2 + 6p + 4 = p² + 6 gives p² = 9p, and the digit 6
    // needs p > 6, so only 9 (a brute force over the bases agrees).
    QTest::newRow("base of 45 + 55") << QStringList{"unknown-base", "45 + 55 = 122", "p"} << "8";
    QTest::newRow("base of 42 + 41") << QStringList{"unknown-base", "42 + 41 = 133", "p"} << "5";
    QTest::newRow("base of 91 + 93") << QStringList{"unknown-base", "91 + 93 = 154", "p"} << "13";
    QTest::newRow("base of 32 + 64") << QStringList{"unknown-base", "32 + 64 = 106", "p"} << "9";
    // A sum of a binary and a decimal number written as 56 in base 7.
    QTest::newRow("base of a mixed sum") << QStringList{"unknown-base", "10111_2 + 18_10 = 56", "p"} << "7";
}

void TestUnknownDigits::publishedTasks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    const Solution solution = solve(arguments);
    QCOMPARE(solution.answer, answer);
    QCOMPARE(bruteAnswer(arguments), answer);
    const QString wrong = falseClaim(solution, arguments);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestUnknownDigits::generatedTasks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("form"); // the --solve form and question; empty for any task of the kind
    for (const char *kind : {"ege14-unknown-digit", "ege14-equation", "ege14-digit-pairs", "ege14-unknown-base"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QStringList();
    // Forms a kind draws now and then: 400 of each.
    QTest::newRow("pairs, greatest x − y") << "ege14-digit-pairs" << QStringList{"digit-pairs", "max-diff"};
    QTest::newRow("pairs, least y") << "ege14-digit-pairs" << QStringList{"digit-pairs", "min-y"};
    QTest::newRow("pairs, x for every y") << "ege14-digit-pairs" << QStringList{"digit-pairs", "min-x-all-y"};
    QTest::newRow("equality, x + y") << "ege14-equation" << QStringList{"equation-xy", "sum"};
    QTest::newRow("equality, x·y") << "ege14-equation" << QStringList{"equation-xy", "product"};
}

void TestUnknownDigits::generatedTasks()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, form);
    int bothSides = 0, distinct = 0; // the StatGrad shape of the unknown base, and its different letters
    int checked = 0;
    for (quint64 seed = 314159; checked < 400 && seed < 314159 + 40; ++seed) {
        for (const Task &task : generateTasks(kind, QStringLiteral("ege"), seed, 400)) {
            QVERIFY(!task.solve.isEmpty());
            if (!form.isEmpty() && (task.solve.first() != form.first() || task.solve.last() != form.last()))
                continue;
            if (checked == 400)
                break;
            ++checked;
            if (kind == u"ege14-unknown-base") {
                bothSides += task.solve[1].section(QLatin1Char('='), 0, 0).contains(QRegularExpression(QStringLiteral("[xy]")));
                distinct += task.solve.last() == u"distinct";
            }
            const Solution solution = solve(task.solve);
            QCOMPARE(solution.answer, task.answer);
            QCOMPARE(bruteAnswer(task.solve), task.answer);
            const QString wrong = falseClaim(solution, task.solve);
            QVERIFY2(wrong.isEmpty(), qPrintable(task.solve.join(QLatin1Char(' ')) + QStringLiteral(" → ") + wrong));
        }
    }
    QCOMPARE(checked, 400);
    if (kind == u"ege14-unknown-base")
        QVERIFY2(bothSides >= 10 && distinct >= 3, qPrintable(QStringLiteral("%1 %2").arg(bothSides).arg(distinct)));
}

void TestUnknownDigits::randomSums_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("unknown-digit") << "unknown-digit";
    QTest::newRow("equation") << "equation";
    QTest::newRow("digit-pairs") << "digit-pairs";
    QTest::newRow("equation-xy") << "equation-xy";
}

// Operands of every shape the forms accept, not only the generators' ones:
// short records, x in front, small and large divisors, no solution at all.
void TestUnknownDigits::randomSums()
{
    QFETCH(QString, form);
    std::mt19937_64 random(20261224);
    auto pick = [&](int low, int high) { return int(std::uniform_int_distribution<int>(low, high)(random)); };
    int solved = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        auto operand = [&](bool withY) {
            const int base = pick(2, 36);
            QString record;
            const int length = pick(1, 6);
            for (int i = 0; i < length; ++i)
                record += QString::fromStdString(mpz_class(pick(i == 0 && length > 1 ? 1 : 0, base - 1)).get_str(base)).toUpper();
            record[pick(0, length - 1)] = QLatin1Char('x');
            if (withY)
                record[pick(0, length - 1)] = QLatin1Char('y');
            return record + QLatin1Char('_') + QString::number(base);
        };
        QStringList args{form};
        QString sum = operand(false);
        const bool withY = form == u"digit-pairs" || form == u"equation-xy";
        for (int i = pick(0, 2); i > 0; --i)
            sum += (pick(0, 3) == 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + operand(withY && i == 1);
        if (withY && !sum.contains(QLatin1Char('y')))
            sum += QStringLiteral(" + ") + operand(true);
        if (form == u"equation-xy") {
            // Half of them balanced at some pair by a decimal right side.
            QString right = operand(pick(0, 1));
            const QList<brute::Number> ns = brute::numbers(sum);
            const QList<long> xs = brute::digitsFor(ns, u'x'), ys = brute::digitsFor(ns, u'y');
            if (pick(0, 1) && !xs.isEmpty() && !ys.isEmpty()) {
                const mpz_class v = brute::sumOf(ns, {{u'x', xs[pick(0, int(xs.size()) - 1)]},
                                                      {u'y', ys[pick(0, int(ys.size()) - 1)]}});
                if (v > 0)
                    right = QString::fromStdString(v.get_str()) + QStringLiteral("_10");
            }
            static const char *const questions[] = {"sum", "product", "value"};
            args << sum + QStringLiteral(" = ") + right << questions[pick(0, 2)];
        } else if (form == u"equation") {
            // Half of them balanced at some digit by a decimal right side.
            QString right = operand(false);
            const QList<long> digits = brute::digitsFor(brute::numbers(sum), u'x');
            if (pick(0, 1) && !digits.isEmpty()) {
                const mpz_class v = brute::sumOf(brute::numbers(sum), {{u'x', digits[pick(0, int(digits.size()) - 1)]}});
                if (v > 0)
                    right = QString::fromStdString(v.get_str()) + QStringLiteral("_10");
            }
            args << sum + QStringLiteral(" = ") + right << (pick(0, 1) ? "min" : "max");
        }
        else if (form == u"unknown-digit")
            args << sum << QString::number(pick(2, 60)) << (pick(0, 1) ? "min" : "max");
        else
        {
            static const char *const questions[] = {"product", "sum", "max-diff", "min-y", "min-x-all-y"};
            args << sum << QString::number(pick(2, 300)) << questions[pick(0, 4)];
        }
        const QString expected = bruteAnswer(args);
        try {
            const Solution solution = solve(args);
            QCOMPARE(solution.answer, expected);
            const QString wrong = falseClaim(solution, args);
            QVERIFY2(wrong.isEmpty(), qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(" → ") + wrong));
            ++solved;
        } catch (const InputError &error) {
            // A refusal only where no digit fits (or x cannot be a digit at all).
            QVERIFY2(expected.isEmpty(), qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": ") + error.message()));
            ++refused;
        }
    }
    QVERIFY(solved > 50);
    QVERIFY2(solved > 50, qPrintable(QString::number(solved)));
    QVERIFY(refused > 0 || form == u"equation");
}

void TestUnknownDigits::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("message");
    QTest::newRow("no base") << QStringList{"unknown-digit", "12x4 + 1x2_15", "14", "min"} << 1 << "нет основания";
    QTest::newRow("digit too big") << QStringList{"unknown-digit", "1Gx_15", "14", "min"} << 1 << "Цифра G";
    QTest::newRow("no x") << QStringList{"unknown-digit", "123_15", "14", "min"} << 1 << "нет неизвестной цифры";
    QTest::newRow("divisor 1") << QStringList{"unknown-digit", "1x3_15", "1", "min"} << 2 << "Делитель";
    QTest::newRow("neither min nor max") << QStringList{"unknown-digit", "1x3_15", "14", "least"} << 3 << "min";
    QTest::newRow("nothing divides") << QStringList{"unknown-digit", "1x_2", "4", "min"} << 2 << "не делится";
    QTest::newRow("sign missing") << QStringList{"unknown-digit", "1x3_15 1x3_15", "14", "min"} << 1 << "знак";
    QTest::newRow("two equals") << QStringList{"equation", "1x_10 = 1x_10 = 1x_10", "min"} << 1 << "одно равенство";
    QTest::newRow("never equal") << QStringList{"equation", "1x_10 = 2x_10", "min"} << 1 << "ни при каком x";
    QTest::newRow("root no digit") << QStringList{"equation", "x_10 + x_10 = 7_10", "min"} << 1 << "не целое";
    QTest::newRow("pairs without y") << QStringList{"digit-pairs", "1x_10", "3", "product"} << 1 << "x и y";
    QTest::newRow("pairs bad combine") << QStringList{"digit-pairs", "xy_10", "3", "mean"} << 3 << "product";
    // (0, 0) and (20, 0) share the least y: the question has no single pair.
    QTest::newRow("pairs least y tied") << QStringList{"digit-pairs", "943697x21_21 - 2y9253_21", "20", "min-y"} << 3 << "нескольких пар";
    QTest::newRow("pairs no x for every y") << QStringList{"digit-pairs", "943697x21_21 - 2y9253_21", "20", "min-x-all-y"} << 2 << "любое y";
    QTest::newRow("equality xy many pairs") << QStringList{"equation-xy", "xy_10 = yx_10", "sum"} << 1 << "нескольких парах";
    QTest::newRow("equality xy none") << QStringList{"equation-xy", "xy_10 = 1xy_10", "sum"} << 1 << "не выполняется";
    QTest::newRow("equality xy bad question") << QStringList{"equation-xy", "10xyx_6 = y11x_7", "min"} << 2 << "sum";
    QTest::newRow("base bad symbol") << QStringList{"unknown-base", "75/87 = 1xy2", "yx"} << 1 << "Символ «/»";
    QTest::newRow("base word letter") << QStringList{"unknown-base", "75*87 = 1xy2", "yz"} << 2 << "букв равенства";
    QTest::newRow("base no solution") << QStringList{"unknown-base", "11 = 2x", "x"} << 1 << "не выполняется";
    QTest::newRow("record too long") << QStringList{"unknown-digit", QString(50, QLatin1Char('1')) + "x_10", "3", "min"} << 1 << "Слишком длинная";
    QTest::newRow("too many digits to try") << QStringList{"unknown-base", "xyzw = xyzw + 1", "x"} << 1 << "Слишком много вариантов";
    QTest::newRow("extra argument") << QStringList{"equation", "1x_10 = 1x_10", "min", "5"} << 3 << "Лишние";
    QTest::newRow("base, neither min nor distinct") << QStringList{"unknown-base", "75*87 = 1xy2", "yx", "min", "all"} << 4 << "Лишние";
    QTest::newRow("base, no two digits alike") << QStringList{"unknown-base", "x0 + y = yy", "xy", "min", "distinct"} << 1 << "не выполняется";
}

void TestUnknownDigits::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, argument);
    QFETCH(QString, message);
    try {
        solve(arguments);
        QFAIL("accepted");
    } catch (const InputError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        QCOMPARE(error.argument(), argument);
    }
}

void TestUnknownDigits::jsonValues()
{
    // The JSON holds the digits found, as the brute force finds them.
    const QString sum = QStringLiteral("82934x2_21 + 2924xx7_21 + 67564x8_21");
    const QJsonObject digit = toJson(solve({"unknown-digit", sum, "20", "max"}));
    const auto greatest = brute::unknownDigit(brute::numbers(sum), 20, false);
    QCOMPARE(digit["x"].toInteger(), qint64(greatest->x));
    QCOMPARE(digit["answer"].toString(), QString::fromStdString(greatest->value.get_str()));

    const QJsonObject side = toJson(solve({"equation", "19x61_12 + 3393x_17 = 60x05_15", "min"}));
    const auto balanced = brute::equation(brute::numbers("19x61_12 + 3393x_17"), brute::numbers("60x05_15"), true);
    QCOMPARE(side["x"].toInteger(), qint64(balanced->x));

    const QString pairSum = QStringLiteral("67xx3_12 + 2x9x_14 + 44xx3_15 - 2xy7_18");
    const QJsonObject pairs = toJson(solve({"digit-pairs", pairSum, "77", "product"}));
    QJsonArray xs, ys, both;
    for (const auto &[x, y] : brute::digitPairs(brute::numbers(pairSum), 77, true).pairs) {
        xs << qint64(x);
        ys << qint64(y);
        both << QJsonArray{qint64(x), qint64(y)};
    }
    QVERIFY(!both.isEmpty());
    QCOMPARE(pairs["x"].toArray(), xs);
    QCOMPARE(pairs["y"].toArray(), ys);
    QCOMPARE(pairs["pairs"].toArray(), both);

    const QJsonObject base = toJson(solve({"unknown-base", "75*87 = 1xy2", "yx"}));
    const auto found = brute::unknownBase(QStringLiteral("75*87 = 1xy2"), QStringLiteral("yx"), true);
    QCOMPARE(base["p"].toInteger(), qint64(found->p));
    QCOMPARE(base["x"].toInteger(), qint64(found->letters.value(u'x')));
    QCOMPARE(base["y"].toInteger(), qint64(found->letters.value(u'y')));
}

// Operands pasted from a task's text: subscript bases and the minus sign.
void TestUnknownDigits::pastedTaskText()
{
    QCOMPARE(solve({"unknown-digit", "8x121₁₃ − 7x575₁₃", "19", "min"}).answer, QStringLiteral("1464"));
    QCOMPARE(solve({"unknown-base", "75 · 87 = 1xy2", "yx"}).answer, QStringLiteral("817"));
    QCOMPARE(solve({"digit-pairs", "943697x21₂₁ − 2y9253₂₁", "20", "max-diff"}).answer, QStringLiteral("17394273143"));
    QCOMPARE(solve({"equation-xy", "10xyx₆ = y11x₇", "sum"}).answer, QStringLiteral("7"));
}

QTEST_GUILESS_MAIN(TestUnknownDigits)
#include "tst_unknown_digits.moc"
