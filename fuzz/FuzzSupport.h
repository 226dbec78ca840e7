#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

// Shared by the fuzz targets: a broken property prints what was seen and
// aborts, so libFuzzer keeps the input as a crash artifact.

namespace Fuzz {

// Reports show this much of a text; the crash artifact holds all of it.
constexpr size_t kShown = 160;

inline std::string lengthNote(size_t size)
{
    return size > kShown ? "... (" + std::to_string(size) + " in all)" : std::string();
}

// Code units as text: printable ASCII as is, everything else escaped, so
// blanks, NULs and lone surrogates are visible in the report.
inline std::string show(const std::u16string &text)
{
    std::string out = "\"";
    char buffer[16];
    for (const char16_t c : text.substr(0, kShown)) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
            out += buffer;
        }
    }
    out += '"';
    return out + lengthNote(text.size());
}

inline std::u16string units(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

inline QString qstring(const std::u16string &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

inline std::string show(const QString &text)
{
    return show(units(text));
}

inline std::string showBytes(const QByteArray &bytes)
{
    std::string out = "\"";
    char buffer[8];
    for (const char c : bytes.left(qsizetype(kShown))) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out += char(b);
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(b));
            out += buffer;
        }
    }
    out += '"';
    return out + lengthNote(size_t(bytes.size()));
}

[[noreturn]] inline void fail(const std::string &what)
{
    std::fprintf(stderr, "\n*** property broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace Fuzz

// A macro so the report, which may copy long texts, is built only on failure.
#define FUZZ_CHECK(condition, report)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::Fuzz::fail(std::string(#condition) + ": " + (report));                               \
    } while (false)
