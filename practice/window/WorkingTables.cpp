#include "practice/window/WorkingTables.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

namespace practice {

namespace {

bool allColumnsFixed(const QTextTable *table)
{
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    if (widths.size() != table->columns())
        return false;
    for (const QTextLength &width : widths)
        if (width.type() != QTextLength::FixedLength)
            return false;
    return true;
}

// An empty cell that draws nothing: merged with its like, nothing changes.
bool bare(const QTextTableCell &cell)
{
    if (cell.rowSpan() != 1 || cell.firstPosition() != cell.lastPosition())
        return false;
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    return format.background().style() == Qt::NoBrush && format.topBorder() == 0 && format.bottomBorder() == 0
        && format.leftBorder() == 0 && format.rightBorder() == 0;
}

void mergeBareRuns(QTextTable *table)
{
    for (int row = 0; row < table->rows(); ++row) {
        int column = 0;
        while (column < table->columns()) {
            const QTextTableCell first = table->cellAt(row, column);
            int end = first.column() + first.columnSpan();
            if (bare(first)) {
                while (end < table->columns() && bare(table->cellAt(row, end))) {
                    const QTextTableCell next = table->cellAt(row, end);
                    end = next.column() + next.columnSpan();
                }
                if (end - first.column() > first.columnSpan())
                    table->mergeCells(row, first.column(), 1, end - first.column());
            }
            column = end;
        }
    }
}

void lighten(QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child); table && allColumnsFixed(table)) {
            QTextTableFormat format = table->format();
            // Wider than any table of a working: its columns stay as they are.
            format.setWidth(QTextLength(QTextLength::FixedLength, 1e7));
            table->setFormat(format);
            mergeBareRuns(table);
        }
        lighten(child);
    }
}

} // namespace

void lightenTables(QTextDocument *document)
{
    lighten(document->rootFrame());
}

int tallerThanPage(const QTextDocument *document, const WorkingPage &page)
{
    if (page.width <= 0 || page.height <= 0)
        return -1;
    // Surely taller, told without a layout: each line of text and each row
    // of a table is at least a line of the page's font high.
    const qreal line = QFontMetricsF(page.font).height();
    qreal least = 0;
    for (auto it = document->rootFrame()->begin(); !it.atEnd() && least <= page.height; ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
            least += table->rows() * line;
        else if (!it.currentFrame() && it.currentBlock().length() > 1)
            least += line;
    }
    if (least > page.height)
        return 1;
    // A copy, deleted on this thread: its text layouts hold this thread's fonts.
    const std::unique_ptr<QTextDocument> copy(document->clone());
    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // the view's
    copy->setDefaultTextOption(option);
    copy->setDefaultFont(page.font);
    copy->setPageSize(QSizeF(page.width, -1));
    QAbstractTextDocumentLayout *layout = copy->documentLayout();
    // Qt lays out up to each block asked for; a table on the way is laid out
    // whole. The last item of a frame is always a block.
    qreal bottom = 0;
    bool tables = false;
    for (auto it = copy->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            tables = tables || qobject_cast<QTextTable *>(frame);
            continue;
        }
        // The block's bottom margin aside: the working is at least this tall.
        bottom = layout->blockBoundingRect(it.currentBlock()).bottom() + copy->documentMargin();
        if (bottom > page.height)
            return 1;
        bottom += it.currentBlock().blockFormat().bottomMargin();
    }
    // Only a table can be wider than the page and bring the horizontal
    // scroll bar, which takes from the height; how wide, is not told here.
    if (bottom <= page.height - (tables ? page.scrollBarExtent : 0))
        return 0;
    return -1;
}

int pageFilledBy(const QTextDocument *document, const WorkingPage &page)
{
    if (page.height <= 0)
        return 0;
    const qreal line = QFontMetricsF(page.font).height();
    qreal least = 0;
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        int end = 0;
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame())) {
            least += table->rows() * line;
            end = table->lastPosition() + 1;
        } else if (!it.currentFrame()) {
            if (it.currentBlock().length() > 1)
                least += line;
            end = it.currentBlock().position() + it.currentBlock().length();
        }
        if (least > page.height)
            return end;
    }
    return document->characterCount();
}

QList<WorkingPiece> cutIntoPieces(QTextDocument *document, int positions, int firstEnd)
{
    // The last position before the document's closing paragraph mark.
    const int end = document->characterCount() - 1;
    QList<int> cuts;
    int last = 0;
    for (QTextFrame *child : document->rootFrame()->childFrames()) {
        // The block after a frame begins after its closing mark.
        const int cut = child->lastPosition() + 1;
        if (cut - last >= positions && end - cut >= positions && cut >= firstEnd) {
            cuts << cut;
            last = cut;
        }
    }
    QList<WorkingPiece> pieces;
    if (cuts.isEmpty())
        return pieces;
    cuts << end;
    QTextCursor cursor(document);
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        cursor.setPosition(cuts[i]);
        const QTextBlock block = cursor.block();
        cursor.setPosition(cuts[i + 1], QTextCursor::KeepAnchor);
        pieces << WorkingPiece{QTextDocumentFragment(cursor), block.blockFormat(), block.charFormat()};
    }
    cursor.setPosition(cuts.first());
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // Inserting a fragment makes parts of its own document that Qt makes
    // only when first asked (its root frame): done once here, the window's
    // thread never makes an object of this thread's document.
    QTextDocument scratch;
    QTextCursor into(&scratch);
    for (const WorkingPiece &piece : std::as_const(pieces))
        into.insertFragment(piece.fragment);
    return pieces;
}

void appendPiece(QTextDocument *document, const WorkingPiece &piece)
{
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.setBlockFormat(piece.blockFormat);
    cursor.setBlockCharFormat(piece.charFormat);
    cursor.insertFragment(piece.fragment);
}

} // namespace practice
