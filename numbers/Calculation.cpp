#include "numbers/Calculation.h"

#include "numbers/Integers.h"
#include "numbers/Positional.h"
#include "toolkit/Error.h"

namespace {

// Checks every digit of the text against the base (a digit that does not
// belong to it only raises the warning label) and gives the operand.
qint32 checkedOperand(const QString &digitText, qint32 number, qint32 base,
                      PressEffects &effects)
{
    for (const QChar character : digitText) {
        if (digitValue(character) >= base)
            effects.label9Visible = true;
    }
    // Only bases below ten re-read the digits; others take the number as is.
    if (base >= 2 && base <= 9)
        return DigitsValue(digitText, base);
    return number;
}

bool isOperation(int index)
{
    return index >= 0 && index <= 3;
}

qint32 apply(int operation, qint32 a, qint32 b)
{
    switch (operation) {
    case 0:
        return wrappingAdd(a, b);
    case 1:
        return wrappingSubtract(a, b);
    case 2:
        return wrappingMultiply(a, b);
    default:
        return wrappingDivide(a, b);
    }
}

// Writes into effects as it goes, so whatever happened before an Error
// stays recorded.
void runPress(const PressInput &input, PressEffects &effects)
{
    const qint32 first = ParseInteger(input.edit1);
    const qint32 firstBase = ParseInteger(input.edit2);
    const qint32 second = ParseInteger(input.edit3);
    const qint32 secondBase = ParseInteger(input.edit4);

    effects.label9Visible = false;
    effects.label8Visible = false;

    // The first number is checked as typed, the second as its decimal text.
    const qint32 a = checkedOperand(input.edit1, first, firstBase, effects);
    const qint32 b = checkedOperand(IntToDecimal(second), second, secondBase, effects);

    const bool chosen = isOperation(input.operation);
    effects.label8Visible = !chosen;
    if (chosen) {
        const qint32 result = apply(input.operation, a, b);
        effects.storedResult = result;
        effects.edit5 = IntToDecimal(result);
    }

    if (input.edit6.isEmpty())
        return;
    const qint32 target = ParseInteger(input.edit6);
    // Refused before anything below changes; base 0 instead keeps its old
    // order, the negation first and then the division by zero.
    if (target != 0 && (target < 2 || target > 36))
        throw Error(baseRangeMessage());

    if (effects.storedResult < 0) {
        effects.storedResult = wrappingNegate(effects.storedResult);
        // -2147483648 negates to itself; its bits still hold the magnitude.
        effects.edit7 = QLatin1Char('-') + UnsignedToBase(quint32(effects.storedResult), target);
    } else {
        effects.edit7 = IntToBase(effects.storedResult, target);
    }
}

} // namespace

PressEffects computePress(const PressInput &input)
{
    PressEffects effects;
    effects.storedResult = input.storedResult;
    try {
        runPress(input, effects);
    } catch (const Error &error) {
        effects.error = error.message();
    }
    return effects;
}
