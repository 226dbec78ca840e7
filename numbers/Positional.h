#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// Positional notation as the calculator works it: digits are 0-9 then the
// Latin capitals A-Z, so bases 2..36 can be written.

// What a digit is worth at a position (0 = last digit) in a base:
// digit * base^position, every product wrapping modulo 2^32.
// The position is expected to be >= 0.
qint32 PlaceValue(qint32 digit, qint32 position, qint32 base);

// Digits of the value in the base, most significant first; 0 gives "0".
// A negative value is written as "-" and its magnitude.
// Base 0 throws Error("Division by zero"); base 1, negative bases and bases
// above 36 throw Error(baseRangeMessage()).
QString IntToBase(qint32 value, qint32 base);

// Same for an unsigned magnitude, so 2147483648 can be written too.
QString UnsignedToBase(quint32 magnitude, qint32 base);

// The worth of one character of a digit text: '0'..'9' give 0..9, any other
// character throws the same Error ParseInteger gives for it as a text.
qint32 digitValue(QChar character);

// The worth of a text of decimal digits read in a base: the wrapping sum of
// PlaceValue(digit, position, base) over its characters, computed in one
// pass. Digits may exceed the base ("29" in base 2 is 2*2 + 9 = 13).
// A character other than '0'..'9' throws as digitValue does.
qint32 DigitsValue(const QString &digits, qint32 base);

// "Заданная система счисления должна быть от 2 до 36"
QString baseRangeMessage();
