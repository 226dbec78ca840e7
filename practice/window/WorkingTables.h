#pragma once

#include <QFont>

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

} // namespace practice
