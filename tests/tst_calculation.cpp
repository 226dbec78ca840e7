#include "numbers/Calculation.h"
#include "numbers/Integers.h"
#include "toolkit/Error.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <iterator>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

using Flag = std::optional<bool>;
using Text = std::optional<QString>;

namespace {

constexpr qint32 kMin = std::numeric_limits<qint32>::min();

// Operation indices as the window's choice lists them.
constexpr int kNone = -1;
constexpr int kAdd = 0;
constexpr int kSubtract = 1;
constexpr int kMultiply = 2;
constexpr int kDivide = 3;

const Flag shown = true;
const Flag hidden = false;
const Flag flagUntouched;
const Text untouched;

const QString divisionByZero = u"Division by zero"_s;
const QString badBase = u"Заданная система счисления должна быть от 2 до 36"_s;

Text text(const QString &value)
{
    return value;
}

Text invalid(const QString &value)
{
    return u"'"_s + value + u"' is not a valid integer value"_s;
}

QString show(const Flag &flag)
{
    return flag ? (*flag ? u"shown"_s : u"hidden"_s) : u"(untouched)"_s;
}

QString show(const Text &value)
{
    return value ? u"\""_s + *value + u"\""_s : u"(untouched)"_s;
}

PressInput input(const QString &edit1, const QString &edit2, const QString &edit3,
                 const QString &edit4, int operation, const QString &edit6 = QString(),
                 qint32 storedResult = 0)
{
    PressInput in;
    in.edit1 = edit1;
    in.edit2 = edit2;
    in.edit3 = edit3;
    in.edit4 = edit4;
    in.operation = operation;
    in.edit6 = edit6;
    in.storedResult = storedResult;
    return in;
}

// Runs a press under a timer and reports whether it let anything escape.
PressEffects press(const PressInput &in, qint64 *elapsedMs = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    PressEffects effects;
    try {
        effects = computePress(in);
    } catch (...) {
        effects.error = u"(exception escaped computePress)"_s;
    }
    if (elapsedMs)
        *elapsedMs = timer.elapsed();
    return effects;
}

} // namespace

class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void press_data();
    void press();
    void storedResultCarriesToNextPress_data();
    void storedResultCarriesToNextPress();
    void longFirstNumber_data();
    void longFirstNumber();
    void randomPressesKeepOrder();
};

void TestCalculation::press_data()
{
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("edit3");
    QTest::addColumn<QString>("edit4");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("edit6");
    QTest::addColumn<qint32>("storedBefore");

    QTest::addColumn<Flag>("label8");
    QTest::addColumn<Flag>("label9");
    QTest::addColumn<Text>("edit5");
    QTest::addColumn<Text>("edit7");
    QTest::addColumn<qint32>("storedAfter");
    QTest::addColumn<Text>("error");

    const QString none;

    // Operands and operations.
    QTest::newRow("binary sum, no target base")
        << u"101"_s << u"2"_s << u"11"_s << u"2"_s << kAdd << none << 0
        << hidden << hidden << text(u"8"_s) << untouched << 8 << untouched;
    QTest::newRow("ternary minus decimal, to binary")
        << u"12"_s << u"3"_s << u"10"_s << u"10"_s << kSubtract << u"2"_s << 0
        << hidden << hidden << text(u"-5"_s) << text(u"-101"_s) << 5 << untouched;
    QTest::newRow("ten binary ones")
        << u"1111111111"_s << u"2"_s << u"0"_s << u"10"_s << kAdd << none << 0
        << hidden << hidden << text(u"1023"_s) << untouched << 1023 << untouched;
    QTest::newRow("leading zeros in base 8")
        << u"007"_s << u"8"_s << u"1"_s << u"10"_s << kAdd << none << 0
        << hidden << hidden << text(u"8"_s) << untouched << 8 << untouched;
    QTest::newRow("division truncates")
        << u"7"_s << u"10"_s << u"2"_s << u"10"_s << kDivide << u"10"_s << 0
        << hidden << hidden << text(u"3"_s) << text(u"3"_s) << 3 << untouched;
    QTest::newRow("product wraps")
        << u"100000"_s << u"10"_s << u"100000"_s << u"10"_s << kMultiply << none << 0
        << hidden << hidden << text(u"1410065408"_s) << untouched << 1410065408 << untouched;
    QTest::newRow("product wraps to zero")
        << u"65536"_s << u"10"_s << u"65536"_s << u"10"_s << kMultiply << none << 7
        << hidden << hidden << text(u"0"_s) << untouched << 0 << untouched;
    QTest::newRow("sum wraps to smallest")
        << u"2147483647"_s << u"10"_s << u"1"_s << u"10"_s << kAdd << none << 0
        << hidden << hidden << text(u"-2147483648"_s) << untouched << kMin << untouched;
    QTest::newRow("division by zero changes no answer")
        << u"7"_s << u"10"_s << u"0"_s << u"10"_s << kDivide << u"2"_s << 42
        << hidden << hidden << untouched << untouched << 42 << text(divisionByZero);

    // No operation chosen: the stored result is written again.
    QTest::newRow("no operation, earlier result to binary")
        << u"12"_s << u"3"_s << u"10"_s << u"10"_s << kNone << u"2"_s << 5
        << shown << hidden << untouched << text(u"101"_s) << 5 << untouched;
    QTest::newRow("no operation since start")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << kNone << u"2"_s << 0
        << shown << hidden << untouched << text(u"0"_s) << 0 << untouched;
    QTest::newRow("no operation, no target base")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << kNone << none << -3
        << shown << hidden << untouched << untouched << -3 << untouched;
    QTest::newRow("unknown operation index counts as none")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << 4 << u"2"_s << 6
        << shown << hidden << untouched << text(u"110"_s) << 6 << untouched;

    // The digit check and which bases re-read the digits.
    QTest::newRow("digit above binary base")
        << u"29"_s << u"2"_s << u"0"_s << u"10"_s << kAdd << none << 0
        << hidden << shown << text(u"13"_s) << untouched << 13 << untouched;
    QTest::newRow("base 16 takes the number itself")
        << u"12"_s << u"16"_s << u"0"_s << u"10"_s << kAdd << none << 0
        << hidden << hidden << text(u"12"_s) << untouched << 12 << untouched;
    QTest::newRow("base 1 flags digits, takes the number")
        << u"12"_s << u"1"_s << u"0"_s << u"10"_s << kAdd << none << 0
        << hidden << shown << text(u"12"_s) << untouched << 12 << untouched;
    QTest::newRow("negative base flags digits, takes the number")
        << u"12"_s << u"-5"_s << u"0"_s << u"10"_s << kAdd << none << 0
        << hidden << shown << text(u"12"_s) << untouched << 12 << untouched;
    QTest::newRow("base written in hex")
        << u"12"_s << u"$3"_s << u"0"_s << u"10"_s << kAdd << none << 0
        << hidden << hidden << text(u"5"_s) << untouched << 5 << untouched;
    QTest::newRow("second digit equal to its base")
        << u"1"_s << u"10"_s << u"12"_s << u"2"_s << kAdd << none << 0
        << hidden << shown << text(u"5"_s) << untouched << 5 << untouched;
    QTest::newRow("second number with leading blank")
        << u"1"_s << u"10"_s << u" 12"_s << u"10"_s << kAdd << none << 0
        << hidden << hidden << text(u"13"_s) << untouched << 13 << untouched;
    QTest::newRow("second number in hex, base 16")
        << u"0"_s << u"10"_s << u"$1F"_s << u"16"_s << kAdd << none << 0
        << hidden << hidden << text(u"31"_s) << untouched << 31 << untouched;
    QTest::newRow("second number in hex, its decimal read in base 8")
        << u"0"_s << u"10"_s << u"$1F"_s << u"8"_s << kAdd << none << 0
        << hidden << hidden << text(u"25"_s) << untouched << 25 << untouched;

    // Characters the digit check refuses end the press after the labels were hidden.
    QTest::newRow("first number with leading blank")
        << u" 12"_s << u"10"_s << u"1"_s << u"10"_s << kAdd << u"2"_s << 77
        << hidden << hidden << untouched << untouched << 77 << invalid(u" "_s);
    QTest::newRow("first number in hex")
        << u"$1F"_s << u"16"_s << u"1"_s << u"10"_s << kAdd << none << 77
        << hidden << hidden << untouched << untouched << 77 << invalid(u"$"_s);
    QTest::newRow("first number with plus")
        << u"+9"_s << u"10"_s << u"1"_s << u"10"_s << kAdd << none << 77
        << hidden << hidden << untouched << untouched << 77 << invalid(u"+"_s);
    QTest::newRow("first number negative")
        << u"-5"_s << u"10"_s << u"1"_s << u"10"_s << kAdd << none << 77
        << hidden << hidden << untouched << untouched << 77 << invalid(u"-"_s);
    QTest::newRow("second number negative")
        << u"1"_s << u"10"_s << u"-5"_s << u"10"_s << kAdd << none << 77
        << hidden << hidden << untouched << untouched << 77 << invalid(u"-"_s);
    QTest::newRow("digit flagged before the refused character")
        << u"0x1F"_s << u"0"_s << u"1"_s << u"10"_s << kAdd << none << 77
        << hidden << shown << untouched << untouched << 77 << invalid(u"x"_s);
    QTest::newRow("first check's flag survives the second's error")
        << u"29"_s << u"2"_s << u"-5"_s << u"10"_s << kAdd << none << 77
        << hidden << shown << untouched << untouched << 77 << invalid(u"-"_s);

    // Fields that are not integers at all: nothing changes.
    QTest::newRow("empty first number")
        << none << u"10"_s << u"1"_s << u"10"_s << kAdd << u"2"_s << 77
        << flagUntouched << flagUntouched << untouched << untouched << 77 << invalid(none);
    QTest::newRow("eleven ones")
        << u"11111111111"_s << u"2"_s << u"1"_s << u"10"_s << kAdd << none << 77
        << flagUntouched << flagUntouched << untouched << untouched << 77
        << invalid(u"11111111111"_s);
    QTest::newRow("first field's error comes first")
        << u"a"_s << u"b"_s << u"c"_s << u"d"_s << kAdd << none << 77
        << flagUntouched << flagUntouched << untouched << untouched << 77 << invalid(u"a"_s);
    QTest::newRow("bad first base")
        << u"1"_s << u"ten"_s << u"1"_s << u"10"_s << kAdd << none << 77
        << flagUntouched << flagUntouched << untouched << untouched << 77 << invalid(u"ten"_s);
    QTest::newRow("bad second number")
        << u"1"_s << u"10"_s << u"%1"_s << u"10"_s << kAdd << none << 77
        << flagUntouched << flagUntouched << untouched << untouched << 77 << invalid(u"%1"_s);
    QTest::newRow("empty second base")
        << u"1"_s << u"10"_s << u"1"_s << none << kAdd << none << 77
        << flagUntouched << flagUntouched << untouched << untouched << 77 << invalid(none);

    // The target base.
    QTest::newRow("bad target base after the answer")
        << u"2"_s << u"10"_s << u"3"_s << u"10"_s << kAdd << u"abc"_s << 77
        << hidden << hidden << text(u"5"_s) << untouched << 5 << invalid(u"abc"_s);
    QTest::newRow("target base with trailing blank")
        << u"2"_s << u"10"_s << u"3"_s << u"10"_s << kAdd << u"2 "_s << 0
        << hidden << hidden << text(u"5"_s) << untouched << 5 << invalid(u"2 "_s);
    QTest::newRow("target base with leading blank")
        << u"2"_s << u"10"_s << u"3"_s << u"10"_s << kAdd << u" 2"_s << 0
        << hidden << hidden << text(u"5"_s) << text(u"101"_s) << 5 << untouched;
    QTest::newRow("target base in hex")
        << u"255"_s << u"10"_s << u"0"_s << u"10"_s << kAdd << u"$10"_s << 0
        << hidden << hidden << text(u"255"_s) << text(u"FF"_s) << 255 << untouched;
    QTest::newRow("target base 16")
        << u"0"_s << u"10"_s << u"255"_s << u"10"_s << kSubtract << u"16"_s << 0
        << hidden << hidden << text(u"-255"_s) << text(u"-FF"_s) << 255 << untouched;
    QTest::newRow("target base 36")
        << u"35"_s << u"10"_s << u"0"_s << u"10"_s << kAdd << u"36"_s << 0
        << hidden << hidden << text(u"35"_s) << text(u"Z"_s) << 35 << untouched;
    QTest::newRow("target base 36, two letters")
        << u"1295"_s << u"10"_s << u"1"_s << u"10"_s << kMultiply << u"36"_s << 0
        << hidden << hidden << text(u"1295"_s) << text(u"ZZ"_s) << 1295 << untouched;
    QTest::newRow("target base 0 with negative result")
        << u"1"_s << u"10"_s << u"6"_s << u"10"_s << kSubtract << u"0"_s << 0
        << hidden << hidden << text(u"-5"_s) << untouched << 5 << text(divisionByZero);
    QTest::newRow("target base 0 with stored negative")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << kNone << u"0"_s << -9
        << shown << hidden << untouched << untouched << 9 << text(divisionByZero);
    QTest::newRow("target base 0 with positive result")
        << u"1"_s << u"10"_s << u"6"_s << u"10"_s << kAdd << u"0"_s << 0
        << hidden << hidden << text(u"7"_s) << untouched << 7 << text(divisionByZero);
    QTest::newRow("target base 1")
        << u"1"_s << u"10"_s << u"6"_s << u"10"_s << kSubtract << u"1"_s << 0
        << hidden << hidden << text(u"-5"_s) << untouched << -5 << text(badBase);
    QTest::newRow("target base -1")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << kNone << u"-1"_s << -9
        << shown << hidden << untouched << untouched << -9 << text(badBase);
    QTest::newRow("target base 37")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << kAdd << u"37"_s << 0
        << hidden << hidden << text(u"2"_s) << untouched << 2 << text(badBase);
    QTest::newRow("stored smallest to binary")
        << u"1"_s << u"10"_s << u"1"_s << u"10"_s << kNone << u"2"_s << kMin
        << shown << hidden << untouched << text(u"-1"_s + QString(31, u'0')) << kMin
        << untouched;
    QTest::newRow("computed smallest to hex")
        << u"2147483647"_s << u"10"_s << u"1"_s << u"10"_s << kAdd << u"16"_s << 0
        << hidden << hidden << text(u"-2147483648"_s) << text(u"-80000000"_s) << kMin
        << untouched;
}

void TestCalculation::press()
{
    QFETCH(QString, edit1);
    QFETCH(QString, edit2);
    QFETCH(QString, edit3);
    QFETCH(QString, edit4);
    QFETCH(int, operation);
    QFETCH(QString, edit6);
    QFETCH(qint32, storedBefore);
    QFETCH(Flag, label8);
    QFETCH(Flag, label9);
    QFETCH(Text, edit5);
    QFETCH(Text, edit7);
    QFETCH(qint32, storedAfter);
    QFETCH(Text, error);

    const PressEffects effects =
        ::press(input(edit1, edit2, edit3, edit4, operation, edit6, storedBefore));

    QCOMPARE(show(effects.error), show(error));
    QCOMPARE(show(effects.label8Visible), show(label8));
    QCOMPARE(show(effects.label9Visible), show(label9));
    QCOMPARE(show(effects.edit5), show(edit5));
    QCOMPARE(show(effects.edit7), show(edit7));
    QCOMPARE(effects.storedResult, storedAfter);
}

void TestCalculation::storedResultCarriesToNextPress_data()
{
    QTest::addColumn<PressInput>("first");
    QTest::addColumn<QString>("edit6");
    QTest::addColumn<Text>("firstEdit7");
    QTest::addColumn<Text>("secondEdit7");
    QTest::addColumn<qint32>("storedAfter");

    QTest::newRow("negative answer, then again without operation")
        << input(u"12"_s, u"3"_s, u"10"_s, u"10"_s, kSubtract) << u"2"_s
        << text(u"-101"_s) << text(u"101"_s) << 5;
    // Negation leaves the smallest value as it is, so both presses agree.
    QTest::newRow("smallest answer stays negative")
        << input(u"2147483647"_s, u"10"_s, u"1"_s, u"10"_s, kAdd) << u"2"_s
        << text(u"-1"_s + QString(31, u'0')) << text(u"-1"_s + QString(31, u'0')) << kMin;
    QTest::newRow("positive answer")
        << input(u"35"_s, u"10"_s, u"1"_s, u"10"_s, kAdd) << u"36"_s
        << text(u"10"_s) << text(u"10"_s) << 36;
}

void TestCalculation::storedResultCarriesToNextPress()
{
    QFETCH(PressInput, first);
    QFETCH(QString, edit6);
    QFETCH(Text, firstEdit7);
    QFETCH(Text, secondEdit7);
    QFETCH(qint32, storedAfter);

    first.edit6 = edit6;
    const PressEffects one = ::press(first);
    QCOMPARE(show(one.error), show(untouched));
    QCOMPARE(show(one.edit7), show(firstEdit7));

    PressInput second = first;
    second.operation = kNone;
    second.storedResult = one.storedResult;
    const PressEffects two = ::press(second);
    QCOMPARE(show(two.error), show(untouched));
    QCOMPARE(show(two.label8Visible), show(shown));
    QCOMPARE(show(two.edit5), show(untouched));
    QCOMPARE(show(two.edit7), show(secondEdit7));
    QCOMPARE(two.storedResult, storedAfter);
}

void TestCalculation::longFirstNumber_data()
{
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<Flag>("label9");
    QTest::addColumn<Text>("edit5");
    QTest::addColumn<Text>("error");

    const qsizetype n = 1000000;
    const QString zerosThenOne = QString(n - 1, u'0') + u"1"_s;
    QTest::newRow("zeros then 1 in base 2")
        << zerosThenOne << u"2"_s << hidden << text(u"2"_s) << untouched;
    QTest::newRow("zeros then 1 in base 10")
        << zerosThenOne << u"10"_s << hidden << text(u"2"_s) << untouched;
    QTest::newRow("zeros then 9 in base 2")
        << (QString(n - 1, u'0') + u"9"_s) << u"2"_s << shown << text(u"10"_s) << untouched;
    QTest::newRow("blanks in front")
        << (QString(n - 1, u' ') + u"1"_s) << u"2"_s << hidden << untouched << invalid(u" "_s);
}

void TestCalculation::longFirstNumber()
{
    QFETCH(QString, edit1);
    QFETCH(QString, edit2);
    QFETCH(Flag, label9);
    QFETCH(Text, edit5);
    QFETCH(Text, error);

    qint64 elapsedMs = 0;
    const PressEffects effects =
        ::press(input(edit1, edit2, u"1"_s, u"10"_s, kAdd), &elapsedMs);
    // A quadratic pass over a million characters would take minutes.
    QVERIFY2(elapsedMs < 5000, "press is not linear in the number's length");
    QCOMPARE(show(effects.error), show(error));
    QCOMPARE(show(effects.label9Visible), show(label9));
    QCOMPARE(show(effects.edit5), show(edit5));
}

// Random presses over texts made of the characters that matter, checked
// against the order the press works in: nothing escapes, step one's failure
// touches nothing, the answer is written only after both checks, and the
// target text only on success.
void TestCalculation::randomPressesKeepOrder()
{
    const QString pieces[] = { u"0"_s, u"1"_s, u"2"_s, u"7"_s, u"9"_s, u"F"_s, u"$"_s,
                               u"x"_s, u"0x"_s, u"-"_s, u"+"_s, u" "_s, u"%1"_s,
                               u"8"_s, u"\t"_s, u"Z"_s, u"2147483647"_s, u"$80000000"_s };
    const QString bases[] = { QString(), u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"8"_s, u"9"_s,
                              u"10"_s, u"16"_s, u"36"_s, u"37"_s, u"-1"_s, u"$10"_s,
                              u" 2"_s, u"2 "_s, u"abc"_s };
    const qint32 storedValues[] = { 0, 1, -1, 5, -5, kMin, std::numeric_limits<qint32>::max() };

    QRandomGenerator random(20240611);
    const auto pick = [&random](const auto &list) {
        return list[random.bounded(int(std::size(list)))];
    };
    const auto number = [&] {
        QString result;
        const int count = random.bounded(5);
        for (int i = 0; i < count; ++i)
            result += pick(pieces);
        return result;
    };
    const auto firstFailure = [](const PressInput &in) -> Text {
        for (const QString *field : { &in.edit1, &in.edit2, &in.edit3, &in.edit4 }) {
            try {
                ParseInteger(*field);
            } catch (const Error &e) {
                return e.message();
            }
        }
        return std::nullopt;
    };

    for (int round = 0; round < 20000; ++round) {
        PressInput in = input(number(), pick(bases), number(), pick(bases),
                              random.bounded(-2, 5), pick(bases), pick(storedValues));
        const PressEffects effects = ::press(in);
        // Concatenated: the texts may contain "%1".
        const QByteArray where = (u"edit1='"_s + in.edit1 + u"' edit2='"_s + in.edit2
                                  + u"' edit3='"_s + in.edit3 + u"' edit4='"_s + in.edit4
                                  + u"' op="_s + QString::number(in.operation) + u" edit6='"_s
                                  + in.edit6 + u"' stored="_s + QString::number(in.storedResult))
                                     .toUtf8();

        QVERIFY2(effects.error != u"(exception escaped computePress)"_s, where.constData());

        const Text parseFailure = firstFailure(in);
        if (parseFailure) {
            QVERIFY2(effects.error == parseFailure, where.constData());
            QVERIFY2(!effects.label8Visible && !effects.label9Visible, where.constData());
            QVERIFY2(!effects.edit5 && !effects.edit7, where.constData());
            QVERIFY2(effects.storedResult == in.storedResult, where.constData());
            continue;
        }
        QVERIFY2(effects.label9Visible.has_value(), where.constData());
        if (effects.edit5) {
            QVERIFY2(effects.label8Visible == false, where.constData());
            QVERIFY2(in.operation >= 0 && in.operation <= 3, where.constData());
        }
        if (effects.edit7)
            QVERIFY2(!effects.error, where.constData());
        if (!effects.error && !in.edit6.isEmpty())
            QVERIFY2(effects.edit7.has_value(), where.constData());
        if (!effects.edit5 && in.edit6.isEmpty())
            QVERIFY2(effects.storedResult == in.storedResult, where.constData());
        if (effects.error)
            QVERIFY2(!effects.error->isEmpty(), where.constData());
    }
}

QTEST_APPLESS_MAIN(TestCalculation)

#include "tst_calculation.moc"
