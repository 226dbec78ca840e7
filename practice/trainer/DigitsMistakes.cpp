// Mistakes of the ЕГЭ 14 question on the digits not above a value.
#include "practice/trainer/MistakeFinders.h"
#include "practice/engine/PowerRecord.h"

namespace practice::mistakes {

Guesses notAboveMisread(const Task &task)
{
    if (task.solve.size() != 4 || task.solve[0] != QLatin1String("digits")
        || !task.solve[3].startsWith(QLatin1String("le:")))
        return {};
    const int base = task.solve[2].toInt();
    bool ok = false;
    const int digit = task.solve[3].mid(3).toInt(&ok);
    if (!ok || base < 2 || digit < 0 || digit >= base)
        return {};
    const std::optional<mpz_class> value = digitsExpressionValue(task);
    if (!value)
        return {};
    const RunRecord record = recordOfValue(*value, base);
    const long above = record.countAbove(digit);
    const long below = record.length() - above - record.count(digit);
    Guesses guesses;
    // «Не превышает» read as «меньше»: the digit itself left out.
    if (record.count(digit) > 0)
        guesses.append(MistakeGuess(num(below), QStringLiteral("Посчитаны только цифры меньше %1, а цифра %1 тоже не превышает %1.")
                                        .arg(digit),
                        QStringLiteral("digits-at-most")));
    // The other side of the value: the digits that exceed it.
    guesses.append(MistakeGuess(num(above), QStringLiteral("Посчитаны цифры, превышающие %1, а спрашивают те, что не превышают %1.")
                                    .arg(digit),
                    QStringLiteral("digits-at-most")));
    return guesses;
}

} // namespace practice::mistakes
