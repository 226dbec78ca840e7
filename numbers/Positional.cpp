#include "numbers/Positional.h"

#include "numbers/Integers.h"
#include "toolkit/Error.h"

namespace {

QChar digitCharacter(quint32 value)
{
    return value < 10 ? QChar(char16_t(u'0' + value)) : QChar(char16_t(u'A' + (value - 10)));
}

void checkBase(qint32 base)
{
    // Base 0 keeps its historical outcome: the first division is by zero.
    if (base == 0)
        throw Error(QStringLiteral("Division by zero"));
    if (base < 2 || base > 36)
        throw Error(baseRangeMessage());
}

} // namespace

QString baseRangeMessage()
{
    return QStringLiteral("Заданная система счисления должна быть от 2 до 36");
}

qint32 PlaceValue(qint32 digit, qint32 position, qint32 base)
{
    if (position == 0)
        return digit;
    qint32 power = base;
    for (qint32 i = 1; i < position; ++i)
        power = wrappingMultiply(power, base);
    return wrappingMultiply(digit, power);
}

QString UnsignedToBase(quint32 magnitude, qint32 base)
{
    checkBase(base);
    const quint32 radix = quint32(base);
    // 32 binary digits is the longest possible text.
    QChar buffer[32];
    int start = 32;
    while (magnitude >= radix) {
        buffer[--start] = digitCharacter(magnitude % radix);
        magnitude /= radix;
    }
    buffer[--start] = digitCharacter(magnitude);
    return QString(buffer + start, 32 - start);
}

QString IntToBase(qint32 value, qint32 base)
{
    if (value < 0)
        return QLatin1Char('-') + UnsignedToBase(0u - quint32(value), base);
    return UnsignedToBase(quint32(value), base);
}

qint32 digitValue(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return qint32(c - u'0');
    // Throws: no other one-character text is an integer.
    return ParseInteger(QString(character));
}

qint32 DigitsValue(const QString &digits, qint32 base)
{
    // Horner's rule: equal modulo 2^32 to the sum of PlaceValue terms, but
    // linear in the length of the text.
    quint32 value = 0;
    const quint32 radix = quint32(base);
    for (const QChar character : digits)
        value = value * radix + quint32(digitValue(character));
    return fromBits(value);
}
