#pragma once

#include "practice/teacher/SetWorkings.h"
#include "practice/teacher/VariantSet.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace practice {

enum class Parts { Variants, Key, VariantsAndKey };

// The printed set on A4: each variant with its number, lines for the
// pupil's name and class and the date on every page, the numbered tasks
// with room to write sized to each kind, broken between tasks only; two
// variants to a sheet when the settings ask, each that fits a half. The key: the
// seed in words, then a table of the answers (variants down, tasks across)
// or, with the working, each task's working kept on one page.
// The workings, when given, are those of this set rendered ahead.
void printSet(const VariantSet &set, QPagedPaintDevice *device, Parts parts, const SetWorkings *workings = nullptr);
// A4 at 300 dpi, fonts embedded.
QByteArray setPdf(const VariantSet &set, Parts parts, const SetWorkings *workings = nullptr);

// Web pages: the variants, one a printed page, and the key.
QString variantsHtml(const VariantSet &set);
QString keyHtml(const VariantSet &set, const SetWorkings *workings = nullptr);

// A task's text for print: powers raised, bases lowered at a readable size,
// the minus sign «−».
QString taskHtml(const QString &text);
// Millimetres of room to write under a task of this kind and level.
qreal roomToWrite(const Task &task);

// Lays out Print-flavoured HTML on A4 pages of the device (a QPrinter or a
// QPdfWriter), such as one working from «Решение».
void printHtml(const QString &html, QPagedPaintDevice *device);
// A4 at 300 dpi, fonts embedded.
QByteArray pdfFromHtml(const QString &html, const QString &title);

// The command line that gives the same variants and key.
QString variantsCommandLine(const VariantSettings &settings);

} // namespace practice
