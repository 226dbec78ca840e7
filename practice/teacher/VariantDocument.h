#pragma once

#include "practice/teacher/VariantSet.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace practice {

enum class HtmlFlavour {
    Print, // for QTextDocument: pages for a printer or a PDF
    Web,   // a whole page for a browser, one variant per printed page
};

// Each variant on its own page: a header with the variant's number, lines
// for the pupil's name and class, the date, then the numbered tasks with
// space to write.
QString variantsHtml(const VariantSet &set, HtmlFlavour flavour);
// Per variant the answers, and the working when the settings ask for it;
// the seed and the command that makes the same set again.
QString keyHtml(const VariantSet &set, HtmlFlavour flavour);
// The variants, then the key on pages of its own.
QString variantsAndKeyHtml(const VariantSet &set);

// The command line that gives the same variants and key.
QString variantsCommandLine(const VariantSettings &settings);

// Lays out Print-flavoured HTML on A4 pages of the device (a QPrinter or a
// QPdfWriter), with page numbers.
void printHtml(const QString &html, QPagedPaintDevice *device);
// A4 at 300 dpi, fonts embedded.
QByteArray pdfFromHtml(const QString &html, const QString &title);

} // namespace practice
