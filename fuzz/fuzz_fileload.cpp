// The file load's byte handling on arbitrary bytes: line-break
// normalisation and the Windows-1251 decoding of the memo's text.

#include "FuzzSupport.h"

#include "content/FileLoad.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Windows-1251 0x80..0xFF. 0x98 is undefined in the code page; a decoder may
// give U+0098 or U+FFFD for it, so it is marked 0 and checked apart.
const char16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF are А..я in order.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

bool decodesAs(unsigned char byte, char16_t c)
{
    if (byte < 0x80)
        return c == byte;
    if (byte == 0x98)
        return c == 0x0098 || c == 0xFFFD;
    return c == kHighHalf[byte - 0x80];
}

bool isBreakByte(char c)
{
    return c == '\r' || c == '\n';
}

// Breaks as the input holds them, read pairwise: CR LF is one, any other CR
// or LF is one on its own (so LF CR is two).
std::string expectedNormalised(const QByteArray &bytes, qsizetype *breaks)
{
    std::string out;
    *breaks = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (!isBreakByte(c)) {
            out += c;
            ++i;
            continue;
        }
        ++*breaks;
        out += "\r\n";
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    }
    return out;
}

QByteArray withoutBreakBytes(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        if (!isBreakByte(c))
            out += c;
    }
    return out;
}

// decodeText on normalised bytes: one character per byte before the first
// NUL other than CR, each as Windows-1251 has it.
template<typename Where>
void checkDecoding(const QByteArray &normalised, const Where &where)
{
    const QString text = FileLoad::decodeText(normalised);
    const qsizetype nul = normalised.indexOf('\0');
    const QByteArray beforeNul = nul < 0 ? normalised : normalised.left(nul);
    QByteArray kept;
    for (const char c : beforeNul) {
        if (c != '\r')
            kept += c;
    }
    FUZZ_CHECK(text.size() == kept.size(),
               "decoded " + std::to_string(text.size()) + " characters from "
                   + std::to_string(kept.size()) + " bytes" + where());
    FUZZ_CHECK(!text.contains(QLatin1Char('\r')), "decoded text holds a CR" + where());
    FUZZ_CHECK(!text.contains(QChar(u'\0')), "decoded text holds a NUL" + where());
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const unsigned char byte = static_cast<unsigned char>(kept[k]);
        FUZZ_CHECK(decodesAs(byte, text.at(k).unicode()),
                   "byte " + std::to_string(byte) + " decoded as U+"
                       + std::to_string(text.at(k).unicode()) + where());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray once = FileLoad::normaliseLineBreaks(input);
    // Called only when a check fails: the input may be 64 KiB.
    const auto where = [&input] { return " for input " + Fuzz::showBytes(input); };

    // Every CR begins a CR LF and every LF ends one.
    qsizetype pairs = 0;
    for (qsizetype i = 0; i < once.size(); ++i) {
        if (once[i] == '\r') {
            FUZZ_CHECK(i + 1 < once.size() && once[i + 1] == '\n',
                       "lone CR at " + std::to_string(i) + where());
            ++pairs;
        } else if (once[i] == '\n') {
            FUZZ_CHECK(i > 0 && once[i - 1] == '\r', "lone LF at " + std::to_string(i) + where());
        }
    }

    FUZZ_CHECK(FileLoad::normaliseLineBreaks(once) == once,
               "normalising twice differs from once" + where());

    qsizetype breaks = 0;
    const std::string expected = expectedNormalised(input, &breaks);
    FUZZ_CHECK(pairs == breaks,
               std::to_string(pairs) + " CR LF pairs, input has " + std::to_string(breaks)
                   + " breaks" + where());
    FUZZ_CHECK(withoutBreakBytes(once) == withoutBreakBytes(input),
               "bytes other than CR and LF not kept in order" + where());
    // Together with the above this pins where each break lands.
    FUZZ_CHECK(once.toStdString() == expected,
               "normalised to " + Fuzz::showBytes(once) + ", expected "
                   + Fuzz::showBytes(QByteArray::fromStdString(expected)) + where());

    checkDecoding(once, where);
    // The file load decodes raw bytes in one pass; it must give the text of
    // the two steps.
    FUZZ_CHECK(FileLoad::memoText(input) == FileLoad::decodeText(once),
               "one-pass text differs from normalise-then-decode" + where());
    // Random bytes hold a NUL within a few hundred, which would keep every
    // decoded text short; the same bytes without their NULs decode whole.
    if (once.contains('\0')) {
        QByteArray withoutNul = once;
        withoutNul.replace(QByteArray(1, '\0'), QByteArray());
        checkDecoding(withoutNul, where);
    }
    return 0;
}
