// ParseInteger against a reference reading of the same grammar written here
// in another style: a table-free state machine over std::u16string with
// 64-bit arithmetic, no early refusal, no shared helpers.

#include "FuzzSupport.h"

#include "numbers/Integers.h"
#include "toolkit/Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace std::string_literals;

namespace {

// The first byte picks how the rest becomes text, so that arbitrary code
// units (lone surrogates, other scripts' digits) and dense grammar
// characters both turn up.
std::u16string textFromBytes(const uint8_t *data, size_t size)
{
    std::u16string text;
    if (size == 0)
        return text;
    const unsigned mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        // UTF-8; malformed sequences decode to U+FFFD.
        const char *bytes = reinterpret_cast<const char *>(data);
        text = Fuzz::units(QString::fromUtf8(bytes, qsizetype(size)));
    } else if (mode == 1) {
        // Raw UTF-16LE code units.
        for (size_t i = 0; i + 1 < size; i += 2)
            text.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    } else {
        // One byte per character from the grammar's alphabet and its look-alikes:
        // Arabic-Indic and fullwidth digits, Cyrillic "а" and "х", NBSP, tab.
        // A NUL and lone surrogates too; the "s" suffix keeps the NUL in.
        static const std::u16string alphabet =
            u" +-$xX0123456789abcdefABCDEF00\u0660\u0669\uFF10\uFF19\u0430\u0445"
            u"\u00A0\t\r\ngG\u2212\uFF0B\x0000\xD800\xDC00"s;
        for (size_t i = 0; i < size; ++i)
            text.push_back(alphabet[data[i] % alphabet.size()]);
    }
    return text;
}

enum class State {
    Blanks,    // only blanks so far
    Signed,    // a sign was read, nothing after it
    Zero,      // a lone "0": a decimal zero or the start of "0x"
    HexPrefix, // a hex prefix was read, no digit yet
    Hex,       // hex digits
    Decimal,   // decimal digits
    Refused,
};

int hexWorth(char16_t c)
{
    switch (c) {
    case u'0': case u'1': case u'2': case u'3': case u'4':
    case u'5': case u'6': case u'7': case u'8': case u'9':
        return c - u'0';
    case u'a': case u'b': case u'c': case u'd': case u'e': case u'f':
        return 10 + (c - u'a');
    case u'A': case u'B': case u'C': case u'D': case u'E': case u'F':
        return 10 + (c - u'A');
    default:
        return -1;
    }
}

bool isDecimal(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value the grammar gives the text, or nothing for a refusal.
std::optional<int64_t> referenceRead(const std::u16string &text)
{
    State state = State::Blanks;
    bool minus = false;
    uint64_t value = 0;
    int64_t significantHex = 0; // hex digits from the first non-zero one on
    bool decimalHuge = false;   // beyond 2^32; only its size matters then

    const auto startNumber = [&](char16_t c) {
        if (c == u'$' || c == u'x' || c == u'X')
            return State::HexPrefix;
        if (c == u'0')
            return State::Zero;
        if (isDecimal(c)) {
            value = uint64_t(c - u'0');
            return State::Decimal;
        }
        return State::Refused;
    };
    const auto addDecimal = [&](char16_t c) {
        value = value * 10 + uint64_t(c - u'0');
        if (value > (uint64_t(1) << 32)) {
            decimalHuge = true;
            value = 0;
        }
    };
    const auto addHex = [&](int worth) {
        if (significantHex > 0 || worth != 0)
            ++significantHex;
        if (significantHex <= 8)
            value = value * 16 + uint64_t(worth);
    };

    for (const char16_t c : text) {
        switch (state) {
        case State::Blanks:
            if (c == u' ')
                break;
            if (c == u'+' || c == u'-') {
                minus = c == u'-';
                state = State::Signed;
                break;
            }
            state = startNumber(c);
            break;
        case State::Signed:
            state = startNumber(c);
            break;
        case State::Zero:
            if (c == u'x' || c == u'X') {
                state = State::HexPrefix;
            } else if (isDecimal(c)) {
                state = State::Decimal;
                addDecimal(c);
            } else {
                state = State::Refused;
            }
            break;
        case State::HexPrefix:
        case State::Hex:
            if (hexWorth(c) < 0) {
                state = State::Refused;
            } else {
                state = State::Hex;
                addHex(hexWorth(c));
            }
            break;
        case State::Decimal:
            if (isDecimal(c))
                addDecimal(c);
            else
                state = State::Refused;
            break;
        case State::Refused:
            break;
        }
    }

    const int64_t twoTo32 = int64_t(1) << 32;
    switch (state) {
    case State::Zero:
        return 0;
    case State::Hex: {
        if (significantHex > 8)
            return std::nullopt;
        int64_t bits = int64_t(value); // below 2^32
        if (minus)
            bits = (twoTo32 - bits) % twoTo32;
        return bits >= twoTo32 / 2 ? bits - twoTo32 : bits;
    }
    case State::Decimal: {
        if (decimalHuge)
            return std::nullopt;
        const int64_t signedValue = minus ? -int64_t(value) : int64_t(value);
        if (signedValue < -2147483648LL || signedValue > 2147483647LL)
            return std::nullopt;
        return signedValue;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint32> tryRead(const QString &text)
{
    try {
        return ParseInteger(text);
    } catch (const Error &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::u16string text = textFromBytes(data, size);
    const std::optional<int64_t> expected = referenceRead(text);

    std::optional<qint32> got;
    std::optional<std::u16string> message;
    try {
        got = ParseInteger(Fuzz::qstring(text));
    } catch (const Error &error) {
        message = Fuzz::units(error.message());
    } catch (...) {
        Fuzz::fail("ParseInteger threw something other than Error on " + Fuzz::show(text));
    }

    if (expected) {
        FUZZ_CHECK(got.has_value(), "refused a valid text " + Fuzz::show(text) + " worth "
                                        + std::to_string(*expected) + " with "
                                        + Fuzz::show(*message));
        FUZZ_CHECK(int64_t(*got) == *expected,
                   "read " + Fuzz::show(text) + " as " + std::to_string(*got) + ", reference "
                       + std::to_string(*expected));
        // The value's plain decimal writing, which reads back to the value.
        const QString decimal = IntToDecimal(*got);
        FUZZ_CHECK(decimal.toStdString() == std::to_string(*got),
                   "IntToDecimal(" + std::to_string(*got) + ") gave " + Fuzz::show(decimal));
        FUZZ_CHECK(tryRead(decimal) == got,
                   "IntToDecimal(" + std::to_string(*got) + ") does not read back");
    } else {
        FUZZ_CHECK(message.has_value(), "accepted an invalid text " + Fuzz::show(text) + " as "
                                            + std::to_string(*got));
        const std::u16string wanted = u"'" + text + u"' is not a valid integer value";
        FUZZ_CHECK(*message == wanted,
                   "refusal of " + Fuzz::show(text) + " said " + Fuzz::show(*message));
    }
    return 0;
}
