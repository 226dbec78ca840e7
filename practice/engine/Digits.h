#pragma once

// Pieces of the digits working shared by the exercises on records of
// expressions (how many digits, the parameter x).

#include "practice/engine/Expression.h"
#include "practice/engine/PowerRecord.h"
#include "practice/engine/Solution.h"

namespace practice {

// Records are counted in bases 2–64; digits above 35 have no letter.
constexpr int kMaxRecordBase = 64;

// What is counted: every digit, one digit, the digits above a value, or
// those not above it.
struct DigitQuestion
{
    enum Kind { All, Digit, Above, AtMost } kind = All;
    int digit = -1;
};

int parseRecordBase(const QString &text, int argument);
// A digit as "7", "A", or by its value "48", "[48]" (the value form in bases above 36).
int parseRecordDigit(const QString &text, int base, int argument);
// A digit, "gt:D" for the digits above D, or "le:D" for those not above D.
DigitQuestion parseDigitQuestion(const QString &text, int base, int argument);
long countAsked(const RunRecord &record, const DigitQuestion &question);
// «Сколько цифр 6», «Сколько значащих нулей», …
QString questionText(const DigitQuestion &question, int base);

// The expression as typed, in formula markup: 4^{2013} + 2^{2012} − 16.
QString expressionMarkup(const QString &typed);

// The steps from the expression to its record: terms as c·q^k in order of
// degree, the record place by place, as runs (or in full with GMP, said so,
// when the expression is no sum of powers of q).
RunRecord workRecord(const ExpressionNode &expression, const QString &shown, int base, Solution &solution);
void addRunsStep(const RunRecord &record, const QString &shown, Solution &solution);
void addCountStep(const RunRecord &record, const DigitQuestion &question, Solution &solution);

} // namespace practice
