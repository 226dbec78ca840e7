#pragma once

#include <QString>
#include <QtGlobal>

// The program's integers are 32-bit two's complement values. Arithmetic on
// them wraps modulo 2^32 and never reports overflow, as the calculator has
// always behaved.

// Reads an integer the way every input field of the program does: leading
// blanks (code 32 only), at most one sign, then either decimal digits or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" (up to eight
// significant hex digits, read as 32-bit two's complement). Nothing may
// follow. Any other text throws Error("'<text>' is not a valid integer value").
qint32 ParseInteger(const QString &text);

// Decimal text: "-" and the magnitude for negatives, no "+", no leading zeros.
QString IntToDecimal(qint32 value);

// Reads 32 bits as a two's complement value.
qint32 fromBits(quint32 bits);

qint32 wrappingAdd(qint32 a, qint32 b);
qint32 wrappingSubtract(qint32 a, qint32 b);
qint32 wrappingMultiply(qint32 a, qint32 b);
// -(-2147483648) is -2147483648.
qint32 wrappingNegate(qint32 value);
// Truncates toward zero; -2147483648 / -1 wraps to -2147483648.
// A zero divisor throws Error("Division by zero").
qint32 wrappingDivide(qint32 dividend, qint32 divisor);
