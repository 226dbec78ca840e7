#pragma once

#include <QString>

#include <gmpxx.h>

namespace practice {

constexpr int kMinBase = 2;
constexpr int kMaxBase = 36;

// A number as the pupil wrote it in some base: sign, integer digits, the
// digits after the comma and the period in brackets (upper-case digits).
struct Numeral
{
    bool negative = false;
    QString integer;  // at least "0", leading zeros removed
    QString fraction; // digits before the period
    QString period;   // digits in brackets
    int base = 10;

    bool hasFraction() const { return !fraction.isEmpty() || !period.isEmpty(); }
};

// The worth of a digit character 0-9, A-Z, a-z, or -1.
int digitValue(QChar c);
QChar digitChar(int value);

// Reads a base 2..36 given as decimal text. Throws InputError at argument.
int parseBase(const QString &text, int argument);
// Reads a number in base; a fraction and a period only when allowFraction.
Numeral parseNumeral(const QString &text, int base, int argument, bool allowFraction);
// Reads a digit string already checked by parseNumeral.
mpz_class digitsValue(const QString &digits, int base);
// The exact value of the digits after the comma (period included).
mpq_class fractionValue(const Numeral &numeral);

QString decimal(const mpz_class &value);
QString rational(const mpq_class &value); // "n/d", or "n" for an integer
// A fraction written as a decimal when it is one ("1,6"), else "n/d".
QString decimalOrFraction(const mpq_class &value);
// "text_{base}" in formula markup.
QString inBase(const QString &digits, int base);
QString signText(bool negative);

} // namespace practice
