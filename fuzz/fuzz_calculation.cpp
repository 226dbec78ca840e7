// The calculator's press on arbitrary field texts.
//
// Input layout: byte 0 picks the operation, bytes 1..4 are the stored result
// (little-endian), the rest is UTF-8 split at '\n' into edit1, edit2, edit3,
// edit4 and edit6; edit6 takes whatever follows the fourth '\n', further
// line feeds included. Missing pieces are empty.

#include "FuzzSupport.h"

#include "numbers/Calculation.h"
#include "numbers/Integers.h"
#include "numbers/Positional.h"
#include "toolkit/Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

const QString kDivisionByZero = QStringLiteral("Division by zero");
const QString kBaseRange = QStringLiteral("Заданная система счисления должна быть от 2 до 36");

QString refusal(const QString &text)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value");
}

std::optional<qint32> tryParse(const QString &text)
{
    try {
        return ParseInteger(text);
    } catch (const Error &) {
        return std::nullopt;
    }
}

PressInput inputFromBytes(const uint8_t *data, size_t size)
{
    PressInput in;
    const uint8_t opByte = size > 0 ? data[0] : 0;
    // Mostly -1..4 so the four operations come up often; the top bytes give
    // other negative indices.
    in.operation = opByte < 240 ? int(opByte % 6) - 1 : int(int8_t(opByte));
    quint32 bits = 0;
    for (size_t i = 1; i < 5 && i < size; ++i)
        bits |= quint32(data[i]) << (8 * (i - 1));
    in.storedResult = fromBits(bits);

    QString *const fields[] = { &in.edit1, &in.edit2, &in.edit3, &in.edit4, &in.edit6 };
    size_t start = size < 5 ? size : 5;
    for (int f = 0; f < 5; ++f) {
        size_t end = start;
        if (f < 4) {
            while (end < size && data[end] != '\n')
                ++end;
        } else {
            end = size;
        }
        *fields[f] = QString::fromUtf8(reinterpret_cast<const char *>(data + start),
                                       qsizetype(end - start));
        start = end < size ? end + 1 : size;
    }
    return in;
}

std::string describe(const PressInput &in)
{
    return "edit1=" + Fuzz::show(in.edit1) + " edit2=" + Fuzz::show(in.edit2)
        + " edit3=" + Fuzz::show(in.edit3) + " edit4=" + Fuzz::show(in.edit4)
        + " edit6=" + Fuzz::show(in.edit6) + " operation=" + std::to_string(in.operation)
        + " stored=" + std::to_string(in.storedResult);
}

std::string describe(const PressEffects &fx)
{
    const auto flag = [](const std::optional<bool> &f) {
        return f ? std::string(*f ? "true" : "false") : std::string("unset");
    };
    const auto text = [](const std::optional<QString> &t) {
        return t ? Fuzz::show(*t) : std::string("unset");
    };
    return "label8=" + flag(fx.label8Visible) + " label9=" + flag(fx.label9Visible)
        + " edit5=" + text(fx.edit5) + " edit7=" + text(fx.edit7)
        + " stored=" + std::to_string(fx.storedResult) + " error=" + text(fx.error);
}

// Magnitude and sign of a text of digits 0-9 A-Z in the base, read with
// 64-bit arithmetic; nothing for a text that is not such a plain writing
// (empty, a digit outside the base, a leading zero, "-0").
std::optional<int64_t> readInBase(const QString &text, int base)
{
    qsizetype i = 0;
    const bool minus = text.startsWith(QLatin1Char('-'));
    if (minus)
        i = 1;
    if (i == text.size() || text.size() - i > 33)
        return std::nullopt;
    if (text.at(i) == QLatin1Char('0') && text.size() - i > 1)
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'Z')
            digit = 10 + (c - u'A');
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
    }
    if (minus && value == 0)
        return std::nullopt;
    return minus ? -value : value;
}

// A text of decimal digits read in a base by Horner's rule, modulo 2^32.
quint32 digitsModulo(const QString &digits, qint32 base)
{
    quint32 value = 0;
    for (const QChar c : digits)
        value = value * quint32(base) + quint32(c.unicode() - u'0');
    return value;
}

bool anyDigitFrom(const QString &digits, qint32 base)
{
    for (const QChar c : digits) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9' && qint32(c.unicode() - u'0') >= base)
            return true;
    }
    return false;
}

// Two's complement reading of 32 bits, kept apart from the program's fromBits.
int64_t asSigned(uint64_t bits)
{
    bits &= 0xFFFFFFFFu;
    return bits >= 0x80000000u ? int64_t(bits) - (int64_t(1) << 32) : int64_t(bits);
}

// -2147483648 stays itself, as the program's negation wraps.
qint32 wrappedMagnitude(qint32 value)
{
    if (value >= 0)
        return value;
    const int64_t magnitude = -int64_t(value);
    return magnitude > INT32_MAX ? INT32_MIN : qint32(magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PressInput in = inputFromBytes(data, size);
    PressEffects fx;
    try {
        fx = computePress(in);
    } catch (...) {
        Fuzz::fail("computePress threw for " + describe(in));
    }
    const auto where = [&] {
        return "\n  input: " + describe(in) + "\n  effects: " + describe(fx);
    };

    // A field the first four cannot read ends the press before anything changes.
    for (const QString *field : { &in.edit1, &in.edit2, &in.edit3, &in.edit4 }) {
        if (tryParse(*field))
            continue;
        FUZZ_CHECK(fx.error == refusal(*field), "not the first field's refusal" + where());
        FUZZ_CHECK(!fx.label8Visible && !fx.label9Visible && !fx.edit5 && !fx.edit7,
                   "a refused field still changed the window" + where());
        FUZZ_CHECK(fx.storedResult == in.storedResult,
                   "a refused field still changed the stored result" + where());
        return 0;
    }

    const qint32 second = ParseInteger(in.edit3);
    const bool chosen = in.operation >= 0 && in.operation <= 3;
    const std::optional<qint32> target =
        in.edit6.isEmpty() ? std::nullopt : tryParse(in.edit6);

    // The labels are set before anything can fail.
    FUZZ_CHECK(fx.label8Visible.has_value() && fx.label9Visible.has_value(),
               "labels left unset" + where());

    if (fx.error) {
        const QString &error = *fx.error;
        bool known = false;
        if (error == kDivisionByZero)
            // Only a zero second number divides by zero: its decimal digits
            // read in a base 2..9 stay far below any wrap-around.
            known = (in.operation == 3 && second == 0) || target == 0;
        else if (error == kBaseRange)
            known = target && *target != 0 && (*target < 2 || *target > 36);
        else if (!in.edit6.isEmpty() && !target && error == refusal(in.edit6))
            known = true;
        else if (second < 0 && error == refusal(QStringLiteral("-")))
            known = true;
        else {
            // The digit check refuses a character of the first number's text.
            for (const QChar c : in.edit1) {
                const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
                if (!digit && error == refusal(QString(c))) {
                    known = true;
                    break;
                }
            }
        }
        FUZZ_CHECK(known, "an error the press cannot raise here" + where());
        FUZZ_CHECK(!fx.edit7, "an answer in the target base next to an error" + where());
        return 0;
    }

    // Went through, so the first number's text is all decimal digits and the
    // second is not negative: both operands follow from the texts.
    const qint32 first = ParseInteger(in.edit1);
    const qint32 firstBase = ParseInteger(in.edit2);
    const qint32 secondBase = ParseInteger(in.edit4);
    const QString secondDigits = QString::number(second);
    const bool outsideBase =
        anyDigitFrom(in.edit1, firstBase) || anyDigitFrom(secondDigits, secondBase);
    FUZZ_CHECK(*fx.label9Visible == outsideBase,
               "label9 does not show whether a digit is outside its base" + where());
    // Bases 2..9 re-read the digits, every other base takes the number as is.
    const quint32 a = firstBase >= 2 && firstBase <= 9 ? digitsModulo(in.edit1, firstBase)
                                                       : quint32(first);
    const quint32 b = secondBase >= 2 && secondBase <= 9 ? digitsModulo(secondDigits, secondBase)
                                                         : quint32(second);

    FUZZ_CHECK(*fx.label8Visible == !chosen,
               "label8 does not show whether an operation is chosen" + where());
    FUZZ_CHECK(fx.edit5.has_value() == chosen,
               "edit5 written without an operation or not with one" + where());

    // The value the answer is written from: this press's result, or the one kept.
    qint32 value = in.storedResult;
    if (fx.edit5) {
        const std::optional<qint32> shown = tryParse(*fx.edit5);
        FUZZ_CHECK(shown && fx.edit5->toStdString() == std::to_string(*shown),
                   "edit5 is not a plain decimal" + where());
        value = *shown;
        // The operation itself, in 64 bits and reduced modulo 2^32.
        const int64_t sa = asSigned(a), sb = asSigned(b);
        int64_t exact = 0;
        switch (in.operation) {
        case 0: exact = sa + sb; break;
        case 1: exact = sa - sb; break;
        case 2: exact = int64_t(uint64_t(a) * uint64_t(b) & 0xFFFFFFFFu); break;
        default: exact = sa / sb; break; // sb != 0: that press failed above
        }
        FUZZ_CHECK(value == asSigned(uint64_t(exact)),
                   "edit5 is not the operation's result on " + std::to_string(sa) + " and "
                       + std::to_string(sb) + where());
    }

    if (in.edit6.isEmpty()) {
        FUZZ_CHECK(!fx.edit7, "edit7 written with no target base" + where());
        FUZZ_CHECK(fx.storedResult == value,
                   "stored result is not the answer in edit5" + where());
        if (fx.edit5)
            FUZZ_CHECK(fx.edit5->toStdString() == std::to_string(fx.storedResult),
                       "edit5 is not the stored result" + where());
        return 0;
    }

    // A target base was given and the press went through: it is in range, the
    // answer is written in it, and the magnitude is what stays stored.
    FUZZ_CHECK(target && *target >= 2 && *target <= 36,
               "an unusable target base went through" + where());
    FUZZ_CHECK(fx.edit7.has_value(), "no answer in the target base" + where());
    const std::optional<int64_t> written = readInBase(*fx.edit7, *target);
    FUZZ_CHECK(written && *written == int64_t(value),
               "edit7 is not " + std::to_string(value) + " in base " + std::to_string(*target)
                   + where());
    FUZZ_CHECK(fx.storedResult == wrappedMagnitude(value),
               "stored result is not the magnitude of the answer" + where());
    return 0;
}
