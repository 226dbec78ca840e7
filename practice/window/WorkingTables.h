#pragma once

#include <QFont>
#include <QList>
#include <QTextDocumentFragment>
#include <QTextFormat>

class QTextDocument;

namespace practice {

// What a worker thread needs to know of the view to prepare a working for it.
struct WorkingPage
{
    QFont font;
    int width = 0;          // the viewport's width without the vertical scroll bar
    int height = 0;         // its height without the horizontal one
    int scrollBarExtent = 0; // the horizontal scroll bar's height
};

// Makes a parsed working's tables cheaper for Qt to lay out, the pixels the
// same: a table whose every column has a fixed width gets a table width
// it cannot overflow, so that Qt does not measure its cells a second time
// to wrap them anywhere (its cells never wrap), and the empty cells Qt adds
// to fill short rows are merged, run by run, into one cell each.
void lightenTables(QTextDocument *document);

// Whether the working is taller than the page, so needs the vertical scroll
// bar: laid out on a copy, only as far as the page's height. -1 when that
// cannot be told without knowing the table widths (or no page is given).
int tallerThanPage(const QTextDocument *document, const WorkingPage &page);

// A part of a long working cut off its document, to be appended to it
// later: with the block format the document's last block takes first.
struct WorkingPiece
{
    QTextDocumentFragment fragment;
    QTextBlockFormat blockFormat;
    QTextCharFormat charFormat;
};

// Cuts a working longer than about two pieces of `positions` document
// positions after top-level tables, leaving the first piece in the
// document: Qt lays a pending document out in steps that double in size,
// so a long one's last steps stood the window still; appended piece by
// piece, each is laid out in about the same time.
// The first piece reaches at least to firstEnd (see pageFilledBy()).
QList<WorkingPiece> cutIntoPieces(QTextDocument *document, int positions, int firstEnd = 0);
// A position by which the working surely fills the page, told without a
// layout (each line and table row at least a line of the page's font): the
// first piece reaches it, so that the first paint shows a full page.
int pageFilledBy(const QTextDocument *document, const WorkingPage &page);
// Appends a piece where the document ends.
void appendPiece(QTextDocument *document, const WorkingPiece &piece);

} // namespace practice
