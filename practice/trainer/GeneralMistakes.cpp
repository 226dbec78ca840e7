// Mistakes of every kind, from a task's fields alone, and what the finders share.
#include "practice/trainer/MistakeFinders.h"
#include "practice/trainer/Numbers.h"
#include "practice/engine/Expression.h"
#include "practice/engine/InputError.h"

#include <QRegularExpression>

#include <algorithm>

namespace practice::mistakes {

mpz_class power(int base, long exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), static_cast<unsigned long>(exponent));
    return result;
}

std::optional<Conversion> conversionOf(const Task &task)
{
    if (task.solve.size() != 4 || task.solve[0] != QLatin1String("convert"))
        return std::nullopt;
    Conversion c{task.solve[1].toUpper().replace(QLatin1Char('.'), QLatin1Char(',')), task.solve[2].toInt(),
                 task.solve[3].toInt()};
    if (c.from < 2 || c.to < 2 || !recordValue(c.record, c.from))
        return std::nullopt;
    return c;
}

std::optional<mpz_class> digitsExpressionValue(const Task &task)
{
    if (task.solve.size() != 4 || task.solve[0] != QLatin1String("digits"))
        return std::nullopt;
    try {
        return evaluateExpression(task.solve[1], 1, 4000000);
    } catch (const InputError &) {
        return std::nullopt;
    }
}

bool isCode(const Task &task) { return task.solve.value(0) == QLatin1String("code"); }

bool isInteger(const QString &record) { return !record.contains(QLatin1Char(',')); }

QString num(long value) { return QString::number(value); }

QList<Written> writtenNumbers(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("([0-9A-Za-z]+)([₀₁₂₃₄₅₆₇₈₉]+)"));
    QList<Written> numbers;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        int base = 0;
        for (QChar c : m.captured(2))
            base = base * 10 + (c.unicode() - u'₀');
        numbers << Written{m.captured(1), base};
    }
    return numbers;
}

long firstNumberAfter(const QString &text, const QString &words)
{
    const QRegularExpression pattern(words + QStringLiteral("\\s+(\\d+)"));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}


// --- mistakes of every kind ----------------------------------------------

Guesses reversedDigits(const Task &task)
{
    if (isCode(task))
        return {};
    // Into decimal the source digits are read backwards; out of it, the remainders.
    if (task.answerBase == 10) {
        const auto c = conversionOf(task);
        if (!c || c->from == 10 || !isInteger(c->record) || c->record.startsWith(QLatin1Char('-')))
            return {};
        QString reversed = c->record;
        std::reverse(reversed.begin(), reversed.end());
        if (reversed == c->record)
            return {};
        return {{integerRecord(digitsValue(reversed, c->from), 10),
                 QStringLiteral("Цифры числа прочитаны в обратном порядке: разряды нумеруют справа налево, "
                                "у последней цифры степень 0."),
                 QStringLiteral("expand|horner")}};
    }
    QString digits = task.answer;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    if (!isInteger(digits) || digits.size() < 2)
        return {};
    QString reversed = digits;
    std::reverse(reversed.begin(), reversed.end());
    if (reversed == digits)
        return {};
    return {{(negative ? QStringLiteral("-") : QString()) + reversed,
             QStringLiteral("Цифры записаны в обратном порядке: остатки от деления выписывают снизу вверх, "
                            "начиная с последнего."),
             QStringLiteral("ladder")}};
}

Guesses decimalValue(const Task &task)
{
    if (task.answerBase == 10 || isCode(task))
        return {};
    const auto value = recordValue(task.answer, task.answerBase);
    if (!value)
        return {};
    return {{rationalRecord(*value, 10),
             QStringLiteral("Ответ записан в десятичной системе, а его нужно записать в системе с основанием %1.")
                 .arg(task.answerBase),
             QStringLiteral("ladder|multiply|groups")}};
}

Guesses sourceBase(const Task &task)
{
    const auto c = conversionOf(task);
    if (!c)
        return {};
    return {{c->record,
             QStringLiteral("Число переписано в системе с основанием %1, а его нужно перевести в систему "
                            "с основанием %2.").arg(c->from).arg(c->to)}};
}

Guesses signLost(const Task &task)
{
    if (!task.answer.startsWith(QLatin1Char('-')))
        return {};
    return {{task.answer.mid(1), {}, QStringLiteral("sign|sub")}};
}

Guesses fractionCut(const Task &task)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?[0-9A-Z]+),([0-9A-Z]*)\\(([0-9A-Z]+)\\)$"));
    const QRegularExpressionMatch m = pattern.match(task.answer);
    if (!m.hasMatch())
        return {};
    const QString fixed = m.captured(2), period = m.captured(3);
    // Cut before the period shows twice; written out further it is a slip of form.
    const int longest = int(fixed.size() + 2 * period.size() - 1);
    QString digits = fixed;
    while (digits.size() < longest)
        digits += period;
    Guesses guesses;
    for (int places = 1; places <= longest; ++places)
        guesses << MistakeGuess{m.captured(1) + QLatin1Char(',') + digits.left(places), {},
                                QStringLiteral("multiply|periodic")};
    return guesses;
}


} // namespace practice::mistakes
