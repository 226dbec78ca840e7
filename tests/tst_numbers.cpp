#include "numbers/Integers.h"
#include "numbers/Positional.h"
#include "toolkit/Error.h"

#include <QElapsedTimer>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

// Texts a million characters long must still be handled at once; a
// quadratic pass over them would take minutes.
constexpr qint64 kLongTextBudgetMs = 5000;

QString invalidMessage(const QString &text)
{
    return u"'"_s + text + u"' is not a valid integer value"_s;
}

// The message of the Error the call throws; a marker if it throws none.
template<typename Call>
QString errorOf(Call &&call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return u"(no error)"_s;
}

QString repeated(QChar character, qsizetype count)
{
    return QString(count, character);
}

} // namespace

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void parseIntegerAccepts_data();
    void parseIntegerAccepts();
    void parseIntegerRefuses_data();
    void parseIntegerRefuses();
    void parseIntegerMessageQuotesText_data();
    void parseIntegerMessageQuotesText();
    void parseIntegerLongTexts_data();
    void parseIntegerLongTexts();

    void intToDecimal_data();
    void intToDecimal();
    void decimalRoundTrip_data();
    void decimalRoundTrip();

    void wrappingArithmetic_data();
    void wrappingArithmetic();
    void wrappingNegate_data();
    void wrappingNegate();
    void wrappingDivide_data();
    void wrappingDivide();

    void placeValue_data();
    void placeValue();

    void intToBase_data();
    void intToBase();
    void intToBaseReadsBackInEveryBase_data();
    void intToBaseReadsBackInEveryBase();
    void unsignedToBase_data();
    void unsignedToBase();
    void baseRefused_data();
    void baseRefused();

    void digitValue_data();
    void digitValue();
    void digitsValue_data();
    void digitsValue();
    void digitsValueLongAndInvalidTexts_data();
    void digitsValueLongAndInvalidTexts();
};

void TestNumbers::parseIntegerAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("leading blanks") << u"  42"_s << 42;
    QTest::newRow("plus sign") << u"+7"_s << 7;
    QTest::newRow("minus zero") << u"-0"_s << 0;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("leading zeros") << u"007"_s << 7;
    QTest::newRow("dollar hex") << u"$1F"_s << 31;
    QTest::newRow("x hex lower digits") << u"x1f"_s << 31;
    QTest::newRow("X hex") << u"X1F"_s << 31;
    QTest::newRow("0x hex") << u"0x1F"_s << 31;
    QTest::newRow("0X hex") << u"0X1F"_s << 31;
    QTest::newRow("negated hex") << u"-$10"_s << -16;
    QTest::newRow("blanks, sign and hex") << u"   +x10"_s << 16;
    QTest::newRow("hex all ones is -1") << u"$FFFFFFFF"_s << -1;
    QTest::newRow("hex top bit") << u"$80000000"_s << kMin;
    QTest::newRow("hex largest positive") << u"$7fffffff"_s << kMax;
    QTest::newRow("negated hex top bit wraps") << u"-$80000000"_s << kMin;
    QTest::newRow("negated hex all ones") << u"-$FFFFFFFF"_s << 1;
    QTest::newRow("nine hex digits with leading zero") << u"$000000001"_s << 1;
    QTest::newRow("hex zero") << u"$0"_s << 0;
    QTest::newRow("0x zero") << u"0x00"_s << 0;
    QTest::newRow("many zeros before eight hex digits")
        << (u"0x"_s + repeated(u'0', 100) + u"FFFFFFFF"_s) << -1;
    QTest::newRow("largest decimal") << u"2147483647"_s << kMax;
    QTest::newRow("smallest decimal") << u"-2147483648"_s << kMin;
    QTest::newRow("smallest decimal with zeros") << u"-0002147483648"_s << kMin;
}

void TestNumbers::parseIntegerAccepts()
{
    QFETCH(QString, text);
    QFETCH(qint32, expected);

    qint32 actual = 0;
    const QString error = errorOf([&] { actual = ParseInteger(text); });
    QCOMPARE(error, u"(no error)"_s);
    QCOMPARE(actual, expected);
}

void TestNumbers::parseIntegerRefuses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("blank only") << u" "_s;
    QTest::newRow("trailing blank") << u"42 "_s;
    QTest::newRow("blank after sign") << u"- 5"_s;
    QTest::newRow("two signs") << u"--5"_s;
    QTest::newRow("plus then minus") << u"+-1"_s;
    QTest::newRow("sign only") << u"+"_s;
    QTest::newRow("dollar only") << u"$"_s;
    QTest::newRow("x only") << u"x"_s;
    QTest::newRow("0x only") << u"0x"_s;
    QTest::newRow("nine significant hex digits") << u"$123456789"_s;
    QTest::newRow("sign after prefix") << u"0x-1"_s;
    QTest::newRow("blank after prefix") << u"$ 1"_s;
    QTest::newRow("zero before 0x prefix") << u"00x1"_s;
    QTest::newRow("two prefixes") << u"$x1"_s;
    QTest::newRow("hex letter beyond F") << u"$1G"_s;
    QTest::newRow("binary prefix") << u"0b101"_s;
    QTest::newRow("above largest decimal") << u"2147483648"_s;
    QTest::newRow("below smallest decimal") << u"-2147483649"_s;
    QTest::newRow("eleven significant digits") << u"10000000000"_s;
    QTest::newRow("exponent") << u"1e3"_s;
    QTest::newRow("letter after digits") << u"12a"_s;
    QTest::newRow("decimal point") << u"1.0"_s;
    QTest::newRow("tab before digit") << u"\t5"_s;
    QTest::newRow("no-break space before digit") << u"\u00A05"_s;
    QTest::newRow("fullwidth digit") << u"\uFF15"_s;
    QTest::newRow("Arabic-Indic digit") << u"\u0661"_s;
    QTest::newRow("Cyrillic letter O for zero") << u"\u041E"_s;
    QTest::newRow("emoji") << u"1\U0001F600"_s;
}

void TestNumbers::parseIntegerRefuses()
{
    QFETCH(QString, text);
    QCOMPARE(errorOf([&] { ParseInteger(text); }), invalidMessage(text));
}

void TestNumbers::parseIntegerMessageQuotesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << u"'' is not a valid integer value"_s;
    QTest::newRow("word") << u"abc"_s << u"'abc' is not a valid integer value"_s;
    QTest::newRow("placeholder in text") << u"%1x"_s << u"'%1x' is not a valid integer value"_s;
    QTest::newRow("two placeholders") << u"%2 %1"_s << u"'%2 %1' is not a valid integer value"_s;
    QTest::newRow("Cyrillic") << u"пять"_s << u"'пять' is not a valid integer value"_s;
    QTest::newRow("blanks kept") << u"  5 "_s << u"'  5 ' is not a valid integer value"_s;
}

void TestNumbers::parseIntegerMessageQuotesText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(errorOf([&] { ParseInteger(text); }), message);
}

void TestNumbers::parseIntegerLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint32>("expected");

    const qsizetype n = 1000000;
    QTest::newRow("zeros then 5") << (repeated(u'0', n) + u"5"_s) << true << 5;
    QTest::newRow("blanks then -7") << (repeated(u' ', n) + u"-7"_s) << true << -7;
    QTest::newRow("hex zeros then all ones")
        << (u"$"_s + repeated(u'0', n) + u"FFFFFFFF"_s) << true << -1;
    QTest::newRow("0x and only zeros") << (u"0x"_s + repeated(u'0', n)) << true << 0;
    QTest::newRow("zeros then smallest")
        << (u"-"_s + repeated(u'0', n) + u"2147483648"_s) << true << kMin;
    QTest::newRow("a million ones") << repeated(u'1', n) << false << 0;
    QTest::newRow("a million hex digits") << (u"$"_s + repeated(u'F', n)) << false << 0;
    QTest::newRow("zeros then trailing blank") << (repeated(u'0', n) + u"5 "_s) << false << 0;
    QTest::newRow("only blanks") << repeated(u' ', n) << false << 0;
}

void TestNumbers::parseIntegerLongTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(qint32, expected);

    QElapsedTimer timer;
    timer.start();
    qint32 actual = 0;
    const QString error = errorOf([&] { actual = ParseInteger(text); });
    QVERIFY2(timer.elapsed() < kLongTextBudgetMs, "not linear in the text's length");

    if (accepted) {
        QCOMPARE(error, u"(no error)"_s);
        QCOMPARE(actual, expected);
    } else {
        QCOMPARE(error, invalidMessage(text));
    }
}

void TestNumbers::intToDecimal_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("one digit") << 7 << u"7"_s;
    QTest::newRow("negative") << -7 << u"-7"_s;
    QTest::newRow("round number") << 1000000 << u"1000000"_s;
    QTest::newRow("largest") << kMax << u"2147483647"_s;
    QTest::newRow("smallest") << kMin << u"-2147483648"_s;
    QTest::newRow("minus one") << -1 << u"-1"_s;
}

void TestNumbers::intToDecimal()
{
    QFETCH(qint32, value);
    QFETCH(QString, expected);
    QCOMPARE(IntToDecimal(value), expected);
}

void TestNumbers::decimalRoundTrip_data()
{
    QTest::addColumn<qint32>("value");

    const qint32 values[] = { 0, 1, -1, 9, 10, -10, 99, 123456789, -987654321,
                              kMax, kMax - 1, kMin, kMin + 1, 1 << 30, -(1 << 30) };
    for (qint32 value : values)
        QTest::addRow("%d", value) << value;
}

void TestNumbers::decimalRoundTrip()
{
    QFETCH(qint32, value);
    const QString text = IntToDecimal(value);
    QCOMPARE(ParseInteger(text), value);
    // Also agrees with Qt's own conversion.
    QCOMPARE(text, QString::number(qlonglong(value)));
}

void TestNumbers::wrappingArithmetic_data()
{
    QTest::addColumn<qint32>("a");
    QTest::addColumn<qint32>("b");
    QTest::addColumn<qint32>("sum");
    QTest::addColumn<qint32>("difference");
    QTest::addColumn<qint32>("product");

    QTest::newRow("small") << 7 << 5 << 12 << 2 << 35;
    QTest::newRow("largest and one") << kMax << 1 << kMin << kMax - 1 << kMax;
    QTest::newRow("smallest and one") << kMin << 1 << kMin + 1 << kMax << kMin;
    QTest::newRow("smallest and minus one") << kMin << -1 << kMax << -kMax << kMin;
    QTest::newRow("smallest twice") << kMin << kMin << 0 << 0 << 0;
    QTest::newRow("largest twice") << kMax << kMax << -2 << 0 << 1;
    QTest::newRow("hundred thousand squared") << 100000 << 100000 << 200000 << 0 << 1410065408;
    QTest::newRow("two to the sixteenth squared") << 65536 << 65536 << 131072 << 0 << 0;
    QTest::newRow("minus ones") << -1 << -1 << -2 << 0 << 1;
}

void TestNumbers::wrappingArithmetic()
{
    QFETCH(qint32, a);
    QFETCH(qint32, b);
    QFETCH(qint32, sum);
    QFETCH(qint32, difference);
    QFETCH(qint32, product);

    QCOMPARE(wrappingAdd(a, b), sum);
    QCOMPARE(wrappingAdd(b, a), sum);
    QCOMPARE(wrappingSubtract(a, b), difference);
    QCOMPARE(wrappingMultiply(a, b), product);
    QCOMPARE(wrappingMultiply(b, a), product);
}

void TestNumbers::wrappingNegate_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("positive") << 5 << -5;
    QTest::newRow("negative") << -5 << 5;
    QTest::newRow("largest") << kMax << kMin + 1;
    QTest::newRow("smallest negates to itself") << kMin << kMin;
}

void TestNumbers::wrappingNegate()
{
    QFETCH(qint32, value);
    QFETCH(qint32, expected);
    QCOMPARE(::wrappingNegate(value), expected);
}

void TestNumbers::wrappingDivide_data()
{
    QTest::addColumn<qint32>("dividend");
    QTest::addColumn<qint32>("divisor");
    QTest::addColumn<qint32>("quotient");
    QTest::addColumn<QString>("error");

    const QString none;
    const QString byZero = u"Division by zero"_s;
    QTest::newRow("exact") << 8 << 2 << 4 << none;
    QTest::newRow("truncates") << 7 << 2 << 3 << none;
    QTest::newRow("negative dividend truncates toward zero") << -7 << 2 << -3 << none;
    QTest::newRow("negative divisor truncates toward zero") << 7 << -2 << -3 << none;
    QTest::newRow("both negative") << -7 << -2 << 3 << none;
    QTest::newRow("smaller than divisor") << 1 << 2 << 0 << none;
    QTest::newRow("zero dividend") << 0 << 5 << 0 << none;
    QTest::newRow("smallest by minus one wraps") << kMin << -1 << kMin << none;
    QTest::newRow("smallest by one") << kMin << 1 << kMin << none;
    QTest::newRow("largest by minus one") << kMax << -1 << -kMax << none;
    QTest::newRow("smallest by itself") << kMin << kMin << 1 << none;
    QTest::newRow("by zero") << 5 << 0 << 0 << byZero;
    QTest::newRow("zero by zero") << 0 << 0 << 0 << byZero;
    QTest::newRow("smallest by zero") << kMin << 0 << 0 << byZero;
}

void TestNumbers::wrappingDivide()
{
    QFETCH(qint32, dividend);
    QFETCH(qint32, divisor);
    QFETCH(qint32, quotient);
    QFETCH(QString, error);

    qint32 actual = 0;
    const QString thrown = errorOf([&] { actual = ::wrappingDivide(dividend, divisor); });
    if (error.isEmpty()) {
        QCOMPARE(thrown, u"(no error)"_s);
        QCOMPARE(actual, quotient);
    } else {
        QCOMPARE(thrown, error);
    }
}

void TestNumbers::placeValue_data()
{
    QTest::addColumn<qint32>("digit");
    QTest::addColumn<qint32>("position");
    QTest::addColumn<qint32>("base");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("last position is the digit") << 7 << 0 << 2 << 7;
    QTest::newRow("last position ignores the base") << 12 << 0 << 16 << 12;
    QTest::newRow("one position up") << 1 << 1 << 10 << 10;
    QTest::newRow("binary eight") << 1 << 3 << 2 << 8;
    QTest::newRow("octal") << 5 << 2 << 8 << 320;
    QTest::newRow("digit above the base") << 9 << 1 << 2 << 18;
    QTest::newRow("zero digit far up") << 0 << 40 << 9 << 0;
    QTest::newRow("top bit") << 1 << 31 << 2 << kMin;
    QTest::newRow("two at the top bit wraps to zero") << 2 << 31 << 2 << 0;
    QTest::newRow("beyond 32 bits") << 1 << 32 << 2 << 0;
    QTest::newRow("ternary wraps") << 3 << 21 << 3 << 1316288537;
    QTest::newRow("base nine wraps negative") << 9 << 15 << 9 << -501334399;
    QTest::newRow("base seven wraps") << 7 << 20 << 7 << 192061479;
}

void TestNumbers::placeValue()
{
    QFETCH(qint32, digit);
    QFETCH(qint32, position);
    QFETCH(qint32, base);
    QFETCH(qint32, expected);
    QCOMPARE(PlaceValue(digit, position, base), expected);
}

void TestNumbers::intToBase_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qint32>("base");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0 << 2 << u"0"_s;
    QTest::newRow("zero in base 36") << 0 << 36 << u"0"_s;
    QTest::newRow("one") << 1 << 2 << u"1"_s;
    QTest::newRow("ten in binary") << 10 << 2 << u"1010"_s;
    QTest::newRow("octal") << 255 << 8 << u"377"_s;
    QTest::newRow("single digit below base") << 5 << 7 << u"5"_s;
    QTest::newRow("value equal to base") << 7 << 7 << u"10"_s;
    QTest::newRow("decimal keeps inner zeros") << 100 << 10 << u"100"_s;
    QTest::newRow("largest in binary") << kMax << 2 << repeated(u'1', 31);
    QTest::newRow("hex letters") << 255 << 16 << u"FF"_s;
    QTest::newRow("ten in base eleven") << 10 << 11 << u"A"_s;
    QTest::newRow("last letter") << 35 << 36 << u"Z"_s;
    QTest::newRow("base 36 two letters") << 1295 << 36 << u"ZZ"_s;
    QTest::newRow("largest in hex") << kMax << 16 << u"7FFFFFFF"_s;
    QTest::newRow("largest in base 36") << kMax << 36 << u"ZIK0ZJ"_s;
    QTest::newRow("negative written with sign") << -255 << 16 << u"-FF"_s;
    QTest::newRow("smallest written with sign") << kMin << 16 << u"-80000000"_s;
}

void TestNumbers::intToBase()
{
    QFETCH(qint32, value);
    QFETCH(qint32, base);
    QFETCH(QString, expected);
    QCOMPARE(IntToBase(value, base), expected);
}

void TestNumbers::intToBaseReadsBackInEveryBase_data()
{
    QTest::addColumn<qint32>("base");
    for (qint32 base = 2; base <= 36; ++base)
        QTest::addRow("base %d", base) << base;
}

void TestNumbers::intToBaseReadsBackInEveryBase()
{
    QFETCH(qint32, base);

    const qint32 values[] = { 0, 1, base - 1, base, base * base - 1, base * base,
                              12345, 987654321, kMax - 1, kMax };
    for (qint32 value : values) {
        const QString text = IntToBase(value, base);
        bool ok = false;
        // Qt's own reader is an independent check of the digits.
        QCOMPARE(text.toLongLong(&ok, base), qlonglong(value));
        QVERIFY(ok);
        QCOMPARE(text, text.toUpper());
        QVERIFY2(value == 0 || !text.startsWith(u'0'), qPrintable(text));
    }
}

void TestNumbers::unsignedToBase_data()
{
    QTest::addColumn<quint32>("magnitude");
    QTest::addColumn<qint32>("base");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0u << 2 << u"0"_s;
    QTest::newRow("magnitude of the smallest in binary")
        << 2147483648u << 2 << (u"1"_s + repeated(u'0', 31));
    QTest::newRow("magnitude of the smallest in hex") << 2147483648u << 16 << u"80000000"_s;
    QTest::newRow("magnitude of the smallest in base 3")
        << 2147483648u << 3 << u"12112122212110202102"_s;
    QTest::newRow("all bits in binary") << 4294967295u << 2 << repeated(u'1', 32);
    QTest::newRow("all bits in hex") << 4294967295u << 16 << u"FFFFFFFF"_s;
    QTest::newRow("all bits in base 36") << 4294967295u << 36 << u"1Z141Z3"_s;
}

void TestNumbers::unsignedToBase()
{
    QFETCH(quint32, magnitude);
    QFETCH(qint32, base);
    QFETCH(QString, expected);

    const QString text = UnsignedToBase(magnitude, base);
    QCOMPARE(text, expected);
    bool ok = false;
    QCOMPARE(text.toULongLong(&ok, base), qulonglong(magnitude));
    QVERIFY(ok);
}

void TestNumbers::baseRefused_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qint32>("base");
    QTest::addColumn<QString>("message");

    const QString byZero = u"Division by zero"_s;
    const QString range = u"Заданная система счисления должна быть от 2 до 36"_s;
    QTest::newRow("base 0, value 0") << 0 << 0 << byZero;
    QTest::newRow("base 0, value 5") << 5 << 0 << byZero;
    QTest::newRow("base 0, smallest value") << kMin << 0 << byZero;
    QTest::newRow("base 1") << 5 << 1 << range;
    QTest::newRow("base 1, value 0") << 0 << 1 << range;
    QTest::newRow("base -1") << 5 << -1 << range;
    QTest::newRow("base -2") << 0 << -2 << range;
    QTest::newRow("base 37") << 5 << 37 << range;
    QTest::newRow("smallest base") << 5 << kMin << range;
    QTest::newRow("largest base") << 5 << kMax << range;
}

void TestNumbers::baseRefused()
{
    QFETCH(qint32, value);
    QFETCH(qint32, base);
    QFETCH(QString, message);

    QCOMPARE(baseRangeMessage(), u"Заданная система счисления должна быть от 2 до 36"_s);
    QCOMPARE(errorOf([&] { IntToBase(value, base); }), message);
    QCOMPARE(errorOf([&] { UnsignedToBase(quint32(value), base); }), message);
}

void TestNumbers::digitValue_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<qint32>("expected");
    QTest::addColumn<QString>("error");

    for (char16_t c = u'0'; c <= u'9'; ++c)
        QTest::addRow("digit %c", char(c)) << QString(QChar(c)) << qint32(c - u'0') << QString();
    const QString others[] = { u"$"_s, u" "_s, u"-"_s, u"+"_s, u"x"_s, u"A"_s, u"a"_s,
                               u"%"_s, u"\t"_s, u"\uFF15"_s, u"\u0663"_s };
    for (const QString &other : others)
        QTest::addRow("U+%04X", other.at(0).unicode()) << other << 0 << invalidMessage(other);
}

void TestNumbers::digitValue()
{
    QFETCH(QString, character);
    QFETCH(qint32, expected);
    QFETCH(QString, error);

    qint32 actual = -1;
    const QString thrown = errorOf([&] { actual = ::digitValue(character.at(0)); });
    if (error.isEmpty()) {
        QCOMPARE(thrown, u"(no error)"_s);
        QCOMPARE(actual, expected);
    } else {
        QCOMPARE(thrown, error);
    }
}

void TestNumbers::digitsValue_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<qint32>("base");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("binary five") << u"101"_s << 2 << 5;
    QTest::newRow("ternary five") << u"12"_s << 3 << 5;
    QTest::newRow("octal") << u"777"_s << 8 << 511;
    QTest::newRow("single zero") << u"0"_s << 5 << 0;
    QTest::newRow("only zeros") << u"0000"_s << 3 << 0;
    QTest::newRow("leading zeros") << u"000101"_s << 2 << 5;
    QTest::newRow("ten binary ones") << u"1111111111"_s << 2 << 1023;
    QTest::newRow("digit above the base") << u"29"_s << 2 << 13;
    QTest::newRow("all digits above the base") << u"99"_s << 2 << 27;
    QTest::newRow("top bit") << (u"1"_s + repeated(u'0', 31)) << 2 << kMin;
    QTest::newRow("bit beyond 32 wraps to zero") << (u"1"_s + repeated(u'0', 32)) << 2 << 0;
    QTest::newRow("33 ones wrap to -1") << repeated(u'1', 33) << 2 << -1;
    QTest::newRow("40 nines in base 9") << repeated(u'9', 40) << 9 << -1341583672;
    QTest::newRow("45 nines in base 2") << repeated(u'9', 45) << 2 << -9;
    QTest::newRow("42 eights in base 8") << repeated(u'8', 42) << 8 << 1227133512;
    QTest::newRow("60 fives in base 3") << repeated(u'5', 60) << 3 << 1865737784;
    QTest::newRow("50 mixed digits in base 7")
        << u"1234567890"_s.repeated(5) << 7 << -2034216369;
}

void TestNumbers::digitsValue()
{
    QFETCH(QString, digits);
    QFETCH(qint32, base);
    QFETCH(qint32, expected);

    QCOMPARE(DigitsValue(digits, base), expected);

    // Must agree with the place-value sum it stands for.
    qint32 sum = 0;
    const qsizetype length = digits.size();
    for (qsizetype i = 0; i < length; ++i) {
        const qint32 digit = digits.at(i).unicode() - u'0';
        sum = wrappingAdd(sum, PlaceValue(digit, qint32(length - 1 - i), base));
    }
    QCOMPARE(DigitsValue(digits, base), sum);
}

void TestNumbers::digitsValueLongAndInvalidTexts_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<qint32>("base");
    QTest::addColumn<qint32>("expected");
    QTest::addColumn<QString>("error");

    const qsizetype n = 1000000;
    QTest::newRow("zeros then binary five") << (repeated(u'0', n) + u"101"_s) << 2 << 5 << QString();
    QTest::newRow("a million ones wrap to -1") << repeated(u'1', n) << 2 << -1 << QString();
    QTest::newRow("non-digit at the end")
        << (repeated(u'0', n) + u"$"_s) << 2 << 0 << invalidMessage(u"$"_s);
    QTest::newRow("blank in front") << (u" "_s + repeated(u'1', 5)) << 2 << 0 << invalidMessage(u" "_s);
    QTest::newRow("minus in front") << u"-5"_s << 9 << 0 << invalidMessage(u"-"_s);
}

void TestNumbers::digitsValueLongAndInvalidTexts()
{
    QFETCH(QString, digits);
    QFETCH(qint32, base);
    QFETCH(qint32, expected);
    QFETCH(QString, error);

    QElapsedTimer timer;
    timer.start();
    qint32 actual = 0;
    const QString thrown = errorOf([&] { actual = DigitsValue(digits, base); });
    QVERIFY2(timer.elapsed() < kLongTextBudgetMs, "not linear in the text's length");
    if (error.isEmpty()) {
        QCOMPARE(thrown, u"(no error)"_s);
        QCOMPARE(actual, expected);
    } else {
        QCOMPARE(thrown, error);
    }
}

QTEST_APPLESS_MAIN(TestNumbers)

#include "tst_numbers.moc"
