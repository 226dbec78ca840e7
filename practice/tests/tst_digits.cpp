// The record of an expression (how many digits, the parameter x, bases by an
// ending) against independent paths: values built with GMP here, the full
// record by GMP's own conversion or by repeated division, brute force over x
// and over bases; every step's claims recomputed.
#include "EngineTestSupport.h"

#include "practice/engine/Expression.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Solver.h"

#include <QRandomGenerator>
#include <QTest>

#include <gmpxx.h>

using namespace practice;

namespace {

mpz_class power(long base, unsigned long exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), exponent);
    return result;
}

// Digits of |value| in base, most significant first: GMP's conversion up to
// base 62, repeated division above.
QList<int> fullRecord(const mpz_class &value, int base)
{
    mpz_class v = abs(value);
    QList<int> digits;
    if (base <= 62) {
        for (const char c : v.get_str(base))
            digits << (c <= '9' ? c - '0' : base <= 36 ? 10 + (c | 0x20) - 'a' : c <= 'Z' ? 10 + c - 'A' : 36 + c - 'a');
        return digits;
    }
    do
        digits.prepend(int(mpz_fdiv_q_ui(v.get_mpz_t(), v.get_mpz_t(), static_cast<unsigned long>(base))));
    while (v != 0);
    return digits;
}

QList<int> expandRuns(const QList<QStringList> &runs)
{
    QList<int> digits;
    for (const QStringList &run : runs)
        for (int i = 0; i < run[2].toInt(); ++i)
            digits << run[1].toInt();
    return digits;
}

QString describe(const QStringList &arguments) { return arguments.join(QLatin1Char(' ')); }

// The claims of a digits working against the value: the terms sum to it, the
// runs spell its record, the count is the count of the record.
enum class Counted { Digit, Above, AtMost };

void checkDigitsWorking(const Solution &solution, const mpz_class &value, int base, int digit, Counted counted,
                        const QString &what)
{
    const QList<int> record = fullRecord(value, base);
    const QList<QStringList> terms = claimsOf(solution, QStringLiteral("terms"));
    if (!terms.isEmpty() || value == 0) {
        mpz_class sum;
        for (const QStringList &t : terms) {
            QCOMPARE(t[1].toInt(), base);
            sum += mpz_class(t[0].toStdString()) * power(base, t[2].toULong());
        }
        QVERIFY2(sum == value, qPrintable(what + QStringLiteral(": the terms do not sum to the value")));
    }
    const QList<QStringList> runs = claimsOf(solution, QStringLiteral("runs"));
    for (qsizetype i = 0; i < runs.size(); ++i) {
        QCOMPARE(runs[i][0].toInt(), base);
        QVERIFY2(runs[i][2].toLong() > 0, qPrintable(what));
        if (i > 0)
            QVERIFY2(runs[i][1] != runs[i - 1][1], qPrintable(what + QStringLiteral(": two runs of one digit side by side")));
    }
    QVERIFY2(expandRuns(runs) == record, qPrintable(what + QStringLiteral(": the runs are not the record")));
    const qsizetype expected = digit < 0 ? record.size()
        : counted == Counted::Above  ? std::count_if(record.begin(), record.end(), [digit](int d) { return d > digit; })
        : counted == Counted::AtMost ? std::count_if(record.begin(), record.end(), [digit](int d) { return d <= digit; })
                                     : record.count(digit);
    const QString stepKind = counted == Counted::Above ? QStringLiteral("digits-above")
        : counted == Counted::AtMost                   ? QStringLiteral("digits-at-most")
                                                       : QStringLiteral("digits");
    const QList<QStringList> counts = claimsOf(solution, stepKind);
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts[0], QStringList({QString::number(base), QString::number(record.size()), QString::number(digit),
                                     QString::number(expected)}));
    QVERIFY2(solution.answer == QString::number(expected), qPrintable(what + " gave " + solution.answer));
}

} // namespace

class TestDigits : public QObject
{
    Q_OBJECT

private slots:
    void syntax_data();
    void syntax();
    void syntaxErrors_data();
    void syntaxErrors();
    void runsMatchTheFullRecord();
    void otherExpressionsComputedInFull();
    void largeRecordsStayRuns_data();
    void largeRecordsStayRuns();
    void publishedTasks_data();
    void publishedTasks();
    void parameterAgainstBruteForce();
    void unboundedParameterAgainstBruteForce();
    void basesAgainstBruteForce();
    void refusals_data();
    void refusals();
};

void TestDigits::syntax_data()
{
    // Each typed form against b^e + a built here.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("a");
    QTest::newRow("superscript power") << "4²⁰¹³ + 2" << 4 << 2013 << 2;
    QTest::newRow("double star") << "4**2013+2" << 4 << 2013 << 2;
    QTest::newRow("caret") << "4^2013 + 2" << 4 << 2013 << 2;
    QTest::newRow("minus sign") << "3⁵ − 7" << 3 << 5 << -7;
    QTest::newRow("en dash") << "3^5 – 7" << 3 << 5 << -7;
    QTest::newRow("middle dot") << "2·3^4" << 3 << 4 << 3 * 3 * 3 * 3;
    QTest::newRow("times sign") << "2 × 3^4" << 3 << 4 << 3 * 3 * 3 * 3;
    QTest::newRow("operand in base 7") << "643_7" << 1 << 1 << 6 * 49 + 4 * 7 + 3 - 1;
    QTest::newRow("subscript base") << "643₇ + 1A_16" << 1 << 1 << 6 * 49 + 4 * 7 + 3 + 26 - 1;
    QTest::newRow("lower-case digits") << "ff_16" << 1 << 1 << 254;
    QTest::newRow("power of a based operand") << "10_2^10" << 2 << 10 << 0;
    QTest::newRow("digit groups") << "1 000 000 + 2^3" << 2 << 3 << 1000000;
    QTest::newRow("no-break space groups") << "12 345" << 1 << 1 << 12344;
    QTest::newRow("blanks everywhere") << "  ( 2 ^ 3 )  *  2 " << 2 << 4 << 0;
    QTest::newRow("right-associative power") << "2^3^2" << 2 << 9 << 0;
}

void TestDigits::syntax()
{
    QFETCH(QString, typed);
    QFETCH(int, b);
    QFETCH(int, e);
    QFETCH(int, a);
    const mpz_class expected = power(b, ulong(e)) + a;
    QCOMPARE(evaluateExpression(typed, 1, 4000000), expected);
}

void TestDigits::syntaxErrors_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("two numbers") << "2 3" << "пропущен знак действия";
    QTest::newRow("group of two") << "1 00" << "пропущен знак действия";
    QTest::newRow("digit beyond the base") << "648_7" << "цифры 8 нет в системе счисления с основанием 7";
    QTest::newRow("letter without a base") << "1A + 1" << "только в записи с основанием";
    QTest::newRow("base too large") << "12_37" << "от 2 до 36";
    QTest::newRow("base missing") << "12_ + 1" << "от 2 до 36";
    QTest::newRow("negative superscript") << "2⁻¹" << "отрицательный показатель";
    QTest::newRow("x where none is asked") << "2^10 - x" << "нет неизвестной x";
    QTest::newRow("star star star") << "2***3" << "Ошибка в выражении";
}

void TestDigits::syntaxErrors()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    try {
        evaluateExpression(typed, 1, 4000000);
        QFAIL("accepted");
    } catch (const InputError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        QCOMPARE(error.argument(), 1);
    }
}

// Thousands of expressions of the exam's shapes, small enough to convert in
// full: multiples of powers of bases related to the record's base, signs
// mixed, a constant, sometimes equal degrees and coefficients of q or more.
void TestDigits::runsMatchTheFullRecord()
{
    QRandomGenerator random(20261224);
    struct Family
    {
        int root;
        QList<int> powers;
    };
    const QList<Family> families = {{2, {2, 4, 8, 16, 32, 64}}, {3, {3, 9, 27, 81}}, {5, {5, 25, 125}},
                                    {6, {6, 36, 216}},         {7, {7, 49, 343, 2401}}, {10, {10, 100, 1000}},
                                    {11, {11, 121}},           {13, {13, 169}}};
    int checked = 0;
    for (int round = 0; round < 4000; ++round) {
        const Family &f = families[random.bounded(int(families.size()))];
        QList<int> bases;
        for (const int p : f.powers)
            if (p <= 64)
                bases << p;
        const int base = bases[random.bounded(int(bases.size()))];
        const int terms = 1 + random.bounded(6);
        QString expression;
        mpz_class value;
        for (int i = 0; i < terms; ++i) {
            const int b = f.powers[random.bounded(int(f.powers.size()))];
            const int e = random.bounded(60);
            const int c = random.bounded(4) == 0 ? 1 + random.bounded(3 * base) : 1 + random.bounded(9);
            const bool minus = random.bounded(2) == 0;
            expression += (minus ? QStringLiteral(" − ") : i == 0 ? QString() : QStringLiteral(" + "))
                + (c == 1 ? QString() : QString::number(c) + QStringLiteral("·")) + QStringLiteral("%1^%2").arg(b).arg(e);
            value += (minus ? -c : c) * power(b, ulong(e));
        }
        if (random.bounded(2) == 0) {
            const int constant = random.bounded(5000);
            expression += QStringLiteral(" - %1").arg(constant);
            value -= constant;
        }
        const int kind = random.bounded(4); // all digits, one digit, digits above one, digits not above one
        const int digit = kind == 0 ? -1 : random.bounded(base);
        QStringList arguments{"digits", expression, QString::number(base)};
        if (kind == 1)
            arguments << (base > 36 ? QString::number(digit) : QString(QChar(digit < 10 ? u'0' + digit : u'A' + digit - 10)));
        if (kind >= 2)
            arguments << QStringLiteral("%1:%2").arg(kind == 2 ? "gt" : "le", digit < 36 && base <= 36 ? QString(QChar(digit < 10 ? u'0' + digit : u'A' + digit - 10)) : QString::number(digit));
        const QString what = describe(arguments);
        const Solution solution = solve(arguments);
        // A sum of powers of the base is worked by its terms, never in full.
        QVERIFY2(!claimsOf(solution, QStringLiteral("terms")).isEmpty() || value == 0, qPrintable(what));
        checkDigitsWorking(solution, value, base, digit, kind == 2 ? Counted::Above : kind == 3 ? Counted::AtMost : Counted::Digit, what);
        if (QTest::currentTestFailed())
            return;
        ++checked;
    }
    QCOMPARE(checked, 4000);
}

void TestDigits::otherExpressionsComputedInFull()
{
    // No sum of powers of the base: the record is computed with GMP, said so, and still given as runs.
    const QList<std::pair<QString, int>> cases = {{"6^100 - 5", 2}, {"3^200 + 1", 2}, {"(2^64 + 1)*(2^64 - 1)*5^40", 10}, {"7^300", 64},
                                                          // long enough for the conversion to split in halves
                                                          {"3^5000 + 1", 63}, {"5^9000 - 7^100", 63}, {"3^20000", 64}};
    for (const auto &[expression, base] : cases) {
        const Solution solution = solve({"digits", expression, QString::number(base)});
        mpz_class value = evaluateExpression(expression, 1, 4000000);
        const bool full = std::any_of(solution.steps.begin(), solution.steps.end(),
                                      [](const Step &s) { return s.caption == QStringLiteral("Запись вычислена целиком"); });
        QVERIFY2(full, qPrintable(expression));
        checkDigitsWorking(solution, value, base, -1, Counted::Digit, expression);
    }
}

void TestDigits::largeRecordsStayRuns_data()
{
    // Records of millions of digits: the counts follow from the exam's rules
    // (q^n − q^m is n − m digits q − 1 and m zeros; q^n is 1 and n zeros).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    QTest::newRow("ones of 2^3999999 − 1") << QStringList{"digits", "2^3999999 - 1", "2", "1"} << "3999999";
    QTest::newRow("63s of 64^600000 − 64^300000") << QStringList{"digits", "64**600000 - 64**300000", "64", "gt:62"} << "300000";
    QTest::newRow("zeros of 4^1000000 + 2^1000") << QStringList{"digits", "4^1000000 + 2^1000", "2", "0"} << "1999999";
    QTest::newRow("length of 49^350000") << QStringList{"digits", "49^350000", "7"} << "700001";
}

void TestDigits::largeRecordsStayRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    const Solution solution = solve(arguments);
    QCOMPARE(solution.answer, answer);
    // Never the value or its record in full: every line of the working stays short.
    for (const Step &step : solution.steps) {
        for (const QString &line : step.formulas + step.notes)
            QVERIFY2(line.size() < 2000, qPrintable(step.caption));
    }
}

void TestDigits::publishedTasks_data()
{
    // Published tasks with their answers: numbers, the question and the answer only.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    // ЕГЭ 2025, main wave of 11 June: digits above 9 in base 49.
    QTest::newRow("ЕГЭ 2025 main wave, base 49")
        << QStringList{"digits", "6·2401^1525 + 5·343^1524 − 4·49^1523 + 3·49^1522 − 2·7^1521 − 21", "49", "gt:9"} << "2285";
    // ЕГЭ 2025, reserve day of 19 June (kompege 23373): the digits not above 9 in base 49; the answer 267 as a
    // course's public solution file gives it, and a brute force in Python over the full record.
    QTest::newRow("ЕГЭ 2025 reserve day, base 49")
        << QStringList{"digits", "2·2401^525 + 3·343^524 − 4·49^523 + 5·49^522 − 6·7^521 − 35", "49", "le:9"} << "267";
    // ЕГЭ (then task 16), the ones of 4^2013 + 2^2012 − 16 in binary.
    QTest::newRow("ones, binary") << QStringList{"digits", "4²⁰¹³ + 2²⁰¹² − 16", "2", "1"} << "2009";
    // ЕГЭ 2021 demonstration version: sixes in base 7.
    QTest::newRow("ЕГЭ 2021 demonstration") << QStringList{"digits", "49^7 + 7^21 − 7", "7", "6"} << "13";
    // The open task bank (ФИПИ), task 370F19: significant zeros in base 27.
    QTest::newRow("open bank 370F19")
        << QStringList{"digits", "2·729^75 + 2·243^78 + 81^81 + 2·27^84 + 2·9^87 + 58", "27", "0"} << "144";
    // The open task bank (ФИПИ), task 774CB8: significant zeros in base 64.
    QTest::newRow("open bank 774CB8") << QStringList{"digits", "6·512^195 + 7·64^196 + 3·8^198 + 5·8^193 + 200", "64", "0"}
                                      << "287";
    // Published training task (reshu-vse.ru, 2024): significant zeros in base 27.
    QTest::newRow("zeros, base 27") << QStringList{"digits", "6·3^1520 + 9^321 + 3^407 − 2022", "27", "0"} << "370";
    // Published training task (reshu-vse.ru, 2024): significant zeros in base 3.
    QTest::newRow("zeros, base 3") << QStringList{"digits", "9^215 + 27^65 − 81^4", "3", "0"} << "251";
    // ЕГЭ 2025 demonstration version: the greatest x ≤ 2030 with exactly 71 zeros; its
    // answer here is a brute force over x apart from this program, the published key not at hand.
    QTest::newRow("ЕГЭ 2025 demonstration, x") << QStringList{"digits-x", "7^170 + 7^100 − x", "7", "2030", "max", "0=71"}
                                               << "2029";
    // РЕШУ ЕГЭ 81798, the ЕГЭ 2026 demonstration version's task given three ways (kompege
    // keeps the first as 23752): digits above 9 in base 27, and the greatest x ≤ 3000 leaving
    // exactly 60 zeros in base 11 (its unknown-digit form is in tst_unknown_digits). No key
    // at hand: both answers by a brute force in Python over the full records, 3367 and 2992 (a
    // course's public solution file gives 3367 too).
    QTest::newRow("РЕШУ ЕГЭ 81798, base 27")
        << QStringList{"digits", "2·2187^2020 + 729^2021 − 2·243^2022 + 81^2023 − 2·27^2024 − 6561", "27", "gt:9"} << "3367";
    QTest::newRow("РЕШУ ЕГЭ 81798, x") << QStringList{"digits-x", "9·11^210 + 8·11^150 − x", "11", "3000", "max", "0=60"}
                                       << "2992";
    // Л. Шастин, 9 February 2025: the greatest x ≤ 10000 with the most zeros.
    QTest::newRow("most zeros, x") << QStringList{"digits-x", "7^270 + 7^170 + 7^70 − x", "7", "10000", "max", "0=max"}
                                   << "9604";
    // ЕГЭ 2024, main wave of 8 June (К. Поляков's collection 7523, kompege 17555), where this shape first
    // came: the greatest x ≤ 2030 leaving exactly 70 zeros; 2029 as a public file of solved kompege tasks notes,
    // and a brute force in Python over every x (the counts run from 69 to 72).
    QTest::newRow("ЕГЭ 2024 main wave, x") << QStringList{"digits-x", "7^91 + 7^160 − x", "7", "2030", "max", "0=70"}
                                           << "2029";
    // ЕГЭ 2024, main waves of 7 and 19 June (kompege 17527, 17633; the second also К. Поляков's 7557):
    // the greatest x ≤ 2030 leaving 5 zeros in base 3, the least leaving 202 zeros in base 6; 2024 and
    // 216 as the same file and a course's notes, and a brute force in Python over every x. (The first
    // is 3¹⁰⁰ − x in one file and 3¹⁰ − x in the other; x reaches only the low digits, 2024 either way.)
    QTest::newRow("ЕГЭ 2024 7 June, x") << QStringList{"digits-x", "3^100 − x", "3", "2030", "max", "0=5"} << "2024";
    QTest::newRow("ЕГЭ 2024 19 June, x") << QStringList{"digits-x", "6^260 + 6^160 + 6^60 − x", "6", "2030", "min", "0=202"}
                                        << "216";
    // ЕГЭ 2025: main wave of 10 June (kompege 23198), the least x ≤ 3000 leaving 122 zeros in base 9;
    // the retake of 3 July (kompege 23560), the greatest x ≤ 2400 leaving 100 zeros (x = 2394; with the
    // next, 2403, the limit can only be 2400); ЕГКР of 19 April (kompege 21709), the least x below 3000
    // with the most zeros (105, first at x = 1024, last at 2048). 81, 2394 and 1024 as the course's file notes,
    // and a brute force in Python over every x.
    QTest::newRow("ЕГЭ 2025 10 June, x") << QStringList{"digits-x", "9^150 + 9^30 − x", "9", "3000", "min", "0=122"} << "81";
    QTest::newRow("ЕГЭ 2025 retake, x") << QStringList{"digits-x", "7·9^210 + 6·9^110 − x", "9", "2400", "max", "0=100"}
                                       << "2394";
    QTest::newRow("ЕГКР 2025, x") << QStringList{"digits-x", "4^210 + 4^110 − x", "4", "2999", "min", "0=max"} << "1024";
    // КЕГЭ approbation of 5 March 2025 (kompege 20808): the demonstration version's expression, the greatest
    // x ≤ 2030 with the most zeros; 73 zeros first at x = 343, last at 1715, the answer two public
    // solution files give and a brute force in Python agrees with.
    QTest::newRow("approbation 2025, x") << QStringList{"digits-x", "7^170 + 7^100 − x", "7", "2030", "max", "0=max"}
                                         << "1715";
    // К. Поляков's collection of ЕГЭ tasks, no. 7842 (2025): x without a limit, the least x with more sixes than zeros.
    QTest::newRow("Поляков 7842") << QStringList{"digits-x", "5·7^22 + 3·7^15 + 2·49^6 + 5·343^3 + 30 − x", "7", "-", "min", "6>0"}
                                  << "201768066";
    // К. Поляков's collection, no. 7843 (2025): the same in base 9 with eights.
    QTest::newRow("Поляков 7843") << QStringList{"digits-x", "5·9^22 + 3·9^12 + 2·81^5 + 5·729^2 + 30 − x", "9", "-", "min", "8>0"}
                                  << "6976226038";
    // Published textbook tasks (the older ЕГЭ task 16, as solved on school help pages):
    // all bases in which a number ends in a digit.
    QTest::newRow("51 ends in 3") << QStringList{"bases", "51", "3"} << "4,6,8,12,16,24,48";
    QTest::newRow("36 ends in 4") << QStringList{"bases", "36", "4"} << "8,16,32";
    QTest::newRow("22 ends in 4") << QStringList{"bases", "22", "4"} << "6,9,18";
    // A school help page (informatika.kingster.ru, the older task 16): 33 ends in 1.
    QTest::newRow("33 ends in 1") << QStringList{"bases", "33", "1"} << "2,4,8,16,32";
    // A school help page (violadesign.ru, the older task 16): 63 ends in 23. Its answer
    // there is 4, 5, 30, but 63 = 333₄ (worked there as 323₄ = 59); by hand and by a brute
    // force over every base in Python: 223₅ and 23₃₀ only.
    QTest::newRow("63 ends in 23") << QStringList{"bases", "63", "23"} << "5,30";
    // The older question of one base (school help pages, scholar.tips and qa.studwork.ru):
    // the greatest base in which 381 has three digits and ends in 3, the least in which 86 ends in 22.
    QTest::newRow("381, greatest") << QStringList{"bases", "381", "3", "3", "max"} << "18";
    QTest::newRow("86, least") << QStringList{"bases", "86", "22", "min"} << "6";
}

void TestDigits::publishedTasks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    QCOMPARE(solve(arguments).answer, answer);
}

// Random parameter tasks against brute force over x with GMP's conversion.
void TestDigits::parameterAgainstBruteForce()
{
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        const int base = 3 + random.bounded(8);
        // Mostly the exam's size; some values below the limit's width, and some "+ x".
        const bool small = random.bounded(5) == 0;
        const int high = small ? 2 + random.bounded(3) : 20 + random.bounded(60);
        const int low = 1 + random.bounded(high - 1);
        const int sign = random.bounded(4) == 0 ? 1 : -1;
        const int limit = 50 + random.bounded(1500);
        const bool greatest = random.bounded(2) == 0;
        const int digit = random.bounded(base), other = (digit + 1 + random.bounded(base - 1)) % base;
        const int form = random.bounded(3);
        const mpz_class value = power(base, ulong(high)) + power(base, ulong(low)) + random.bounded(3);
        const QString expression = QStringLiteral("%1^%2 + %1^%3 + %4 %5 x").arg(base).arg(high).arg(low).arg(mpz_class(value - power(base, ulong(high)) - power(base, ulong(low))).get_si()).arg(sign < 0 ? QStringLiteral("-") : QStringLiteral("+"));
        // Counts of digits for every x, then the condition's extreme.
        QList<QList<int>> counts{{}};
        for (int x = 1; x <= limit; ++x) {
            const QList<int> record = fullRecord(value + sign * x, base);
            QList<int> c(base, 0);
            for (const int d : record)
                ++c[d];
            counts << c;
        }
        long wanted = counts[1 + random.bounded(limit)][digit];
        if (form == 2) {
            wanted = 0;
            for (int x = 1; x <= limit; ++x)
                wanted = std::max<long>(wanted, counts[x][digit]);
        }
        auto fits = [&](int x) { return form == 1 ? counts[x][digit] > counts[x][other] : counts[x][digit] == wanted; };
        int expected = 0;
        for (int i = 0; i < limit && expected == 0; ++i) {
            const int x = greatest ? limit - i : i + 1;
            if (fits(x))
                expected = x;
        }
        const QString condition = form == 1 ? QStringLiteral("%1>%2").arg(digit).arg(other)
            : form == 2 ? QStringLiteral("%1=max").arg(digit) : QStringLiteral("%1=%2").arg(digit).arg(wanted);
        const QStringList arguments{"digits-x", expression, QString::number(base), QString::number(limit),
                                    greatest ? "max" : "min", condition};
        const Solution solution = solve(arguments);
        QVERIFY2(solution.answer == (expected ? QString::number(expected) : QStringLiteral("нет")),
                 qPrintable(describe(arguments) + " gave " + solution.answer + " not " + QString::number(expected)));
        // The part above the last places, as the working counts it: H and H − 1
        // for V = H·q^w + T, q^w the least power above the limit.
        mpz_class span = base;
        while (span <= limit)
            span *= base;
        const mpz_class h = value / span;
        for (const QStringList &t : claimsOf(solution, QStringLiteral("tail"))) {
            const QList<int> part = fullRecord(t[0] == QLatin1String("0") ? h : mpz_class(h - 1), base);
            QCOMPARE(qsizetype(t[2].toLong()), part.count(t[1].toInt()));
        }
        // Each x the working tries says what its record holds.
        for (const QStringList &t : claimsOf(solution, QStringLiteral("tries"))) {
            const int x = t[0].toInt();
            QCOMPARE(t[1].toInt(), counts[x][digit]);
            QCOMPARE(t[2].toInt(), form == 1 ? counts[x][other] : int(wanted));
            QCOMPARE(t[3] == QLatin1String("1"), fits(x));
        }
    }
}

// x without a limit: every x from 1 to V − 1 tried on values small enough.
void TestDigits::unboundedParameterAgainstBruteForce()
{
    QRandomGenerator random(13);
    for (int round = 0; round < 300; ++round) {
        const int base = 2 + random.bounded(9);
        const int high = 2 + random.bounded(base <= 3 ? 10 : 5), low = random.bounded(high);
        const int constant = random.bounded(30);
        const mpz_class value = power(base, ulong(high)) + 2 * power(base, ulong(low)) + constant;
        const QString expression = QStringLiteral("%1^%2 + 2*%1^%3 + %4 - x").arg(base).arg(high).arg(low).arg(constant);
        const bool greatest = random.bounded(2) == 0;
        const int digit = random.bounded(base), other = (digit + 1 + random.bounded(base - 1)) % base;
        const int form = random.bounded(3);
        const int wanted = random.bounded(high + 2);
        const QString condition = form == 0 ? QStringLiteral("%1=%2").arg(digit).arg(wanted)
            : QStringLiteral("%1%2%3").arg(digit).arg(form == 1 ? QStringLiteral(">") : QStringLiteral("<")).arg(other);
        long expected = 0;
        const long v = value.get_si();
        for (long i = 1; i < v; ++i) {
            const long x = greatest ? v - i : i;
            const QList<int> record = fullRecord(value - x, base);
            const long a = record.count(digit), b = record.count(other);
            if (form == 0 ? a == wanted : form == 1 ? a > b : a < b) {
                expected = x;
                break;
            }
        }
        const QStringList arguments{"digits-x", expression, QString::number(base), "-", greatest ? "max" : "min", condition};
        const Solution solution = solve(arguments);
        QVERIFY2(solution.answer == (expected ? QString::number(expected) : QStringLiteral("нет")),
                 qPrintable(describe(arguments) + " gave " + solution.answer + " not " + QString::number(expected)));
        // The record of y = V − x the working gives is the record of V − x.
        if (expected)
            QVERIFY(expandRuns(claimsOf(solution, QStringLiteral("extreme"))) == fullRecord(value - expected, base));
    }
}

// Bases by brute force: every base up to the number, the record by division.
void TestDigits::basesAgainstBruteForce()
{
    QRandomGenerator random(11);
    for (int round = 0; round < 2000; ++round) {
        const int n = 10 + random.bounded(5000);
        const int endingLength = 1 + random.bounded(2);
        QString ending;
        QList<int> endDigits;
        for (int i = 0; i < endingLength; ++i) {
            endDigits << random.bounded(i == 0 && endingLength > 1 ? 1 : 0, 10);
            ending += QString::number(endDigits.last());
        }
        const int length = random.bounded(3) == 0 ? endingLength + random.bounded(4) : 0;
        if (n - endDigits.last() <= 0)
            continue;
        QStringList expected;
        for (int b = 2; b <= n + 1; ++b) {
            QList<int> digits; // lowest first
            for (int v = n; v > 0; v /= b)
                digits << v % b;
            bool ends = digits.size() >= endingLength
                && *std::max_element(endDigits.begin(), endDigits.end()) < b;
            for (int i = 0; ends && i < endingLength; ++i)
                ends = digits[i] == endDigits[endingLength - 1 - i];
            if (ends && (length == 0 || digits.size() == length))
                expected << QString::number(b);
        }
        QStringList arguments{"bases", QString::number(n), ending};
        if (length > 0)
            arguments << QString::number(length);
        // A third of them ask for the least or the greatest base alone.
        const int asked = random.bounded(3); // 0: all, 1: min, 2: max
        if (asked > 0)
            arguments << (asked == 1 ? "min" : "max");
        const QString one = expected.isEmpty() ? QString() : asked == 1 ? expected.first() : expected.last();
        const Solution solution = solve(arguments);
        QVERIFY2(solution.answer == (expected.isEmpty() ? QStringLiteral("нет") : asked ? one : expected.join(u',')),
                 qPrintable(describe(arguments) + " gave " + solution.answer));
        const QList<QStringList> chosen = claimsOf(solution, QStringLiteral("chosen"));
        QCOMPARE(chosen.size(), asked && !expected.isEmpty() ? 1 : 0);
        if (!chosen.isEmpty())
            QCOMPARE(chosen[0], QStringList({asked == 1 ? "min" : "max", one}));
        // The divisors the working lists divide N − r.
        for (const QStringList &d : claimsOf(solution, QStringLiteral("divisors")))
            QCOMPARE(d[0].toLongLong() % d[1].toLongLong(), 0LL);
        // Each base checked is said to fit exactly when brute force finds it.
        for (const QStringList &c : claimsOf(solution, QStringLiteral("check")))
            QCOMPARE(c[2] == QLatin1String("1"), expected.contains(c[1]));
    }
}

void TestDigits::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("message");
    QTest::newRow("base 65") << QStringList{"digits", "2^10", "65"} << 2 << "от 2 до 64";
    QTest::newRow("digit beyond base 49") << QStringList{"digits", "2^10", "49", "49"} << 3 << "не существует";
    QTest::newRow("letter digit in base 49") << QStringList{"digits", "2^10", "49", "A"} << 3 << "значением";
    QTest::newRow("gt without a digit") << QStringList{"digits", "2^10", "16", "gt:"} << 3 << "Пустое поле";
    QTest::newRow("le of two letters") << QStringList{"digits", "2^10", "16", "le:AB"} << 3 << "Нужна одна цифра";
    QTest::newRow("le beyond base 49") << QStringList{"digits", "2^10", "49", "le:49"} << 3 << "не существует";
    QTest::newRow("x in digits") << QStringList{"digits", "7^10 - x", "7"} << 1 << "нет неизвестной x";
    QTest::newRow("no x") << QStringList{"digits-x", "7^10 - 1", "7", "100", "max", "0=3"} << 1 << "нет x";
    QTest::newRow("x twice") << QStringList{"digits-x", "7^10 - x - x", "7", "100", "max", "0=3"} << 1 << "одним слагаемым";
    QTest::newRow("x in a product") << QStringList{"digits-x", "7^10 - 2*x", "7", "100", "max", "0=3"} << 1 << "одним слагаемым";
    QTest::newRow("limit 0") << QStringList{"digits-x", "7^10 - x", "7", "0", "max", "0=3"} << 3 << "Предел x";
    QTest::newRow("no limit with + x") << QStringList{"digits-x", "7^10 + x", "7", "-", "min", "0=3"} << 1 << "вычитанием x";
    QTest::newRow("no limit, the most") << QStringList{"digits-x", "7^10 - x", "7", "-", "max", "0=max"} << 5 << "с пределом";
    QTest::newRow("goal") << QStringList{"digits-x", "7^10 - x", "7", "100", "most", "0=3"} << 4 << "min";
    QTest::newRow("condition") << QStringList{"digits-x", "7^10 - x", "7", "100", "max", "zeros"} << 5 << "Условие";
    QTest::newRow("same digits") << QStringList{"digits-x", "7^10 - x", "7", "100", "max", "6>6"} << 5 << "разные";
    QTest::newRow("number itself a digit") << QStringList{"bases", "5", "5"} << 2 << "бесконечно";
    QTest::newRow("number below the digit") << QStringList{"bases", "3", "5"} << 2 << "меньше";
    QTest::newRow("ending not digits") << QStringList{"bases", "30", "2-"} << 2 << "Окончание";
    QTest::newRow("shorter record than its ending") << QStringList{"bases", "30", "12", "1"} << 3 << "не может";
    QTest::newRow("neither min nor max") << QStringList{"bases", "30", "2", "3", "least"} << 4 << "min";
    QTest::newRow("one argument too many") << QStringList{"bases", "30", "2", "3", "min", "max"} << 5 << "Лишние";
}

void TestDigits::refusals()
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

QTEST_GUILESS_MAIN(TestDigits)
#include "tst_digits.moc"
