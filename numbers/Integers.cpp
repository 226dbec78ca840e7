#include "numbers/Integers.h"

#include "toolkit/Error.h"

#include <limits>

namespace {

[[noreturn]] void refuse(const QString &text)
{
    // Built by concatenation: the text may itself contain "%1".
    QString message = QStringLiteral("'");
    message += text;
    message += QStringLiteral("' is not a valid integer value");
    throw Error(message);
}

// Only ASCII digits count; QChar::isDigit would also take other scripts'.
int decimalDigitValue(char16_t c)
{
    return (c >= u'0' && c <= u'9') ? int(c - u'0') : -1;
}

int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return int(c - u'0');
    if (c >= u'A' && c <= u'F')
        return int(c - u'A') + 10;
    if (c >= u'a' && c <= u'f')
        return int(c - u'a') + 10;
    return -1;
}

} // namespace

qint32 fromBits(quint32 bits)
{
    // Spelled out so no implementation-defined narrowing is involved.
    if (bits <= quint32(std::numeric_limits<qint32>::max()))
        return qint32(bits);
    return qint32(bits - 0x80000000u) + std::numeric_limits<qint32>::min();
}

qint32 ParseInteger(const QString &text)
{
    const qsizetype size = text.size();
    const auto at = [&text](qsizetype i) { return text.at(i).unicode(); };
    qsizetype i = 0;

    while (i < size && at(i) == u' ')
        ++i;

    bool negative = false;
    if (i < size && (at(i) == u'+' || at(i) == u'-')) {
        negative = at(i) == u'-';
        ++i;
    }

    bool hex = false;
    if (i < size && (at(i) == u'$' || at(i) == u'x' || at(i) == u'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < size && at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
        hex = true;
        i += 2;
    }

    const qsizetype digitsStart = i;
    // Leading zeros never change the value, so they are skipped without
    // counting toward the digit limit.
    while (i < size && at(i) == u'0')
        ++i;
    const qsizetype significantStart = i;

    if (hex) {
        quint32 bits = 0;
        for (; i < size; ++i) {
            const int digit = hexDigitValue(at(i));
            if (digit < 0 || i - significantStart >= 8)
                refuse(text);
            bits = (bits << 4) | quint32(digit);
        }
        if (i == digitsStart)
            refuse(text);
        return fromBits(negative ? 0u - bits : bits);
    }

    // Ten significant digits fit in 64 bits with room to spare.
    quint64 magnitude = 0;
    for (; i < size; ++i) {
        const int digit = decimalDigitValue(at(i));
        if (digit < 0 || i - significantStart >= 10)
            refuse(text);
        magnitude = magnitude * 10 + quint64(digit);
    }
    if (i == digitsStart)
        refuse(text);
    const quint64 limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit)
        refuse(text);
    const quint32 bits = quint32(magnitude);
    return fromBits(negative ? 0u - bits : bits);
}

QString IntToDecimal(qint32 value)
{
    const quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    QString text = QString::number(magnitude);
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

qint32 wrappingAdd(qint32 a, qint32 b)
{
    return fromBits(quint32(a) + quint32(b));
}

qint32 wrappingSubtract(qint32 a, qint32 b)
{
    return fromBits(quint32(a) - quint32(b));
}

qint32 wrappingMultiply(qint32 a, qint32 b)
{
    return fromBits(quint32(a) * quint32(b));
}

qint32 wrappingNegate(qint32 value)
{
    return fromBits(0u - quint32(value));
}

qint32 wrappingDivide(qint32 dividend, qint32 divisor)
{
    if (divisor == 0)
        throw Error(QStringLiteral("Division by zero"));
    // The one quotient that does not fit; plain '/' would be undefined.
    if (divisor == -1)
        return wrappingNegate(dividend);
    return dividend / divisor;
}
