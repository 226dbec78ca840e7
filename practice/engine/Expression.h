#pragma once

#include <QString>

#include <gmpxx.h>

namespace practice {

// The value of an integer expression with + − * ^, unary minus and round
// brackets over decimal numbers ("4^2013+2^2012-16"); ^ binds tightest and
// to the right. Throws InputError at argument, and refuses any value beyond
// maxBits bits rather than spend minutes and gigabytes on it.
mpz_class evaluateExpression(const QString &text, int argument, long maxBits);

} // namespace practice
