#pragma once

// The exam tasks on unknown digits and an unknown base, as solve() reaches them.

#include "practice/engine/Solution.h"

#include <QStringList>

namespace practice::detail {

// unknown-digit EXPRESSION DIVISOR min|max: the quotient for the least or greatest x.
Solution solveUnknownDigit(const QStringList &arguments);
// equation "LEFT = RIGHT" min|max: the value of the sides for the x that balances them.
Solution solveEquation(const QStringList &arguments);
// equation-xy "LEFT = RIGHT" sum|product|value: the one pair (x, y) that balances them.
Solution solveDigitEquation(const QStringList &arguments);
// digit-pairs EXPRESSION DIVISOR QUESTION: all (x, y) with a positive multiple, then
// their product or sum, the quotient of one pair, or the x that fits every y.
Solution solveDigitPairs(const QStringList &arguments);
// unknown-base "LEFT = RIGHT" WORD: the word's value in the base p that makes the equality true.
Solution solveUnknownBase(const QStringList &arguments);

} // namespace practice::detail
