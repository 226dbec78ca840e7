#pragma once

// Operands of the exam tasks on unknown digits: records such as 82934x2_21
// whose lower-case letters stand for digits not yet known.

#include "practice/engine/Solution.h"

#include <QList>
#include <QMap>
#include <QString>

#include <gmpxx.h>

namespace practice::detail {

// The largest base an operand may carry; digits above 35 are written only by
// an unknown letter.
constexpr int kMaxOperandBase = 99;
// Digits of one record and records of one sum: the exam's are a few of each,
// and each digit is written out in the working.
constexpr int kMaxOperandDigits = 40;
constexpr int kMaxOperands = 20;

struct Operand
{
    int sign = 1;   // +1 or −1 in a sum
    QString record; // digits 0-9 A-Z and the unknown letters
    int base = 10;  // 0 while the base is itself unknown
};

// A value linear in the unknowns: a + bx·x + by·y.
struct Linear
{
    mpz_class a, bx, by;
};

// Reads "82934x2_21 + 2924xx7_21 − 67564x8_21" (also "₂₁" subscripts, "−").
// letters are the unknowns the records may hold. Throws InputError at argument.
QList<Operand> parseSum(const QString &text, const QString &letters, int argument);

// The operand as a + bx·x + by·y in decimal.
Linear linearValue(const Operand &operand);
// The value with the unknowns given.
mpz_class valueAt(const Linear &value, long x, long y = 0);

// The digits x may take: below every base of an operand holding it, and not 0
// where it leads a record of more than one digit. Empty when the letter occurs nowhere.
QList<long> admissibleDigits(const QList<Operand> &operands, QChar letter);

// "82934x2_{21}" in formula markup.
QString operandFormula(const Operand &operand);
// The sum as the task writes it: "a_{21} + b_{21} − c_{21}".
QString sumFormula(const QList<Operand> &operands);
// "8·21^{6} + 2·21^{5} + x·21^{4} + … + 2".
QString expandedFormula(const QString &record, const QString &base);
// "1234 + 56·x − 7·y", with the terms that vanish left out.
QString linearFormula(const Linear &value);
// "x" or "x, y" of the letters that occur.
QString lettersIn(const QList<Operand> &operands);

// The step "each operand as a + b·x" and the step of their sum; returns the sum.
Linear linearSteps(const QList<Operand> &operands, Solution &solution, const QString &caption,
                   const QString &totalCaption);

// The step "which digits each letter may take" for letters "x" or "x, y".
void rangeStep(Solution &solution, const QList<Operand> &operands, const QString &letters);

// Reads "min" or "max".
bool parseLeast(const QString &text, int argument);
// Reads a divisor ≥ 2.
mpz_class parseDivisor(const QString &text, int argument);

// a mod d in 0 … d − 1 for d > 0.
mpz_class remainderOf(const mpz_class &a, const mpz_class &d);

} // namespace practice::detail
