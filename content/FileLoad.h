#pragma once

#include <QByteArray>
#include <QString>

namespace Toolkit {
class Memo;
}

namespace FileLoad {

// Every line break (CR LF, a lone CR, a lone LF) becomes CR LF; an LF followed
// by a CR is two breaks. Every other byte is kept.
QByteArray normaliseLineBreaks(const QByteArray &bytes);

// One Windows-1251 character.
char16_t windows1251(unsigned char byte);

// The memo's text for normalised Windows-1251 bytes: everything before the
// first NUL, decoded, with '\n' between lines.
QString decodeText(const QByteArray &normalised);

// The same as decodeText(normaliseLineBreaks(bytes)) in one pass, for the
// file load: lesson files may be many megabytes.
QString memoText(const QByteArray &bytes);

// The system's text for an error without trailing blanks, line breaks, other
// control characters and periods.
QString trimmedReason(QString reason);

// "Cannot open file "<working directory>/<name>". <the system's reason>"
QString openFailureMessage(const QString &name, int errorCode);

// Reads a file by its bare name from the working directory, whole. When no
// file has exactly that name, one that differs only in letter case is taken.
// Raises the open-failure error, or the capacity error for a text that no
// memo could hold.
QByteArray readFile(const QString &name);

// readFile, normalised and decoded.
QString readText(const QString &name);

// Replaces the memo's whole text by the file's text; a memo that already
// shows exactly that text is not touched.
void loadFile(Toolkit::Memo *memo, const QString &name);

} // namespace FileLoad
