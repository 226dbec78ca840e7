#pragma once

// The finders of the mistake catalogue, each the answers one mistake gives
// on a task, and what they share. Internal to the trainer.
#include "practice/trainer/Mistakes.h"

#include <gmpxx.h>

#include <optional>

namespace practice::mistakes {

using Guesses = QList<MistakeGuess>;

mpz_class power(int base, long exponent);

// The arguments of --solve convert: the source record and both bases.
struct Conversion
{
    QString record;
    int from = 0;
    int to = 0;
};

std::optional<Conversion> conversionOf(const Task &task);
// The value of a digits task's expression (--solve digits EXPRESSION …),
// within the solver's own size limit; none when it cannot be read.
std::optional<mpz_class> digitsExpressionValue(const Task &task);
bool isCode(const Task &task);
bool isInteger(const QString &record);
QString num(long value);

// Numbers with their base as a subscript, as task texts print them.
struct Written
{
    QString digits;
    int base;
};

QList<Written> writtenNumbers(const QString &text);
long firstNumberAfter(const QString &text, const QString &words);

// Every kind.
Guesses reversedDigits(const Task &task);
Guesses decimalValue(const Task &task);
Guesses sourceBase(const Task &task);
Guesses signLost(const Task &task);
Guesses fractionCut(const Task &task);
// Conversions, column arithmetic, signed codes.
Guesses groupsFromLeft(const Task &task);
Guesses groupsNotPadded(const Task &task);
Guesses placeValueOff(const Task &task);
Guesses carryForgotten(const Task &task);
Guesses borrowForgotten(const Task &task);
Guesses complementWithoutOne(const Task &task);
Guesses signBit(const Task &task);
Guesses otherCode(const Task &task);
// Exam tasks.
Guesses termAsDecimal(const Task &task);
Guesses otherExtreme(const Task &task);
Guesses countOffByOne(const Task &task);
Guesses borrowRun(const Task &task);
Guesses notAboveMisread(const Task &task);
Guesses xForQuotient(const Task &task);
Guesses otherX(const Task &task);
Guesses nForR(const Task &task);
Guesses otherBase(const Task &task);
bool basesIncomplete(const Task &task, const QList<qint64> &given);
bool basesExtra(const Task &task, const QList<qint64> &given);

} // namespace practice::mistakes
