#include "practice/window/WorkingView.h"

#include "practice/window/WorkingTables.h"
#include "practice/window/WorkingViewAccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QTimer>

#include <algorithm>

namespace practice {

namespace {

// Set by the worker on a document: taller than the page, and that page.
const char *const kTall = "workingTall";
const char *const kPage = "workingPage";

// Document positions per piece of a long working: laid out in a few
// milliseconds (a table on the way is laid out whole).
constexpr int kPiecePositions = 1500;
constexpr qint64 kPieceSliceMs = 8;

// The pieces cut off a document in the worker, carried with it.
const char *const kPieces = "workingPieces";
class CutPieces : public QObject
{
public:
    explicit CutPieces(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(kPieces)); }
    QList<WorkingPiece> pieces;
};

QString shifted(const QString &text, QTextCharFormat::VerticalAlignment alignment)
{
    static const QString digits = QStringLiteral("0123456789-−+");
    static const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁻⁻⁺");
    static const QString lowered = QStringLiteral("₀₁₂₃₄₅₆₇₈₉₋₋₊");
    if (alignment != QTextCharFormat::AlignSuperScript && alignment != QTextCharFormat::AlignSubScript)
        return text;
    const QString &to = alignment == QTextCharFormat::AlignSuperScript ? raised : lowered;
    QString out;
    for (const QChar c : text) {
        const qsizetype index = digits.indexOf(c);
        if (index < 0)
            return (alignment == QTextCharFormat::AlignSuperScript ? QStringLiteral("^(") : QStringLiteral("_("))
                + text + u')';
        out += to[index];
    }
    return out;
}

} // namespace

WorkingView::WorkingView(QWidget *parent) : QTextBrowser(parent)
{
    installWorkingViewAccessible();
    // Reached by Tab like any field, so that a reader can walk the steps.
    setFocusPolicy(Qt::StrongFocus);
    m_pieceTimer = new QTimer(this);
    m_pieceTimer->setSingleShot(true);
    m_pieceTimer->setInterval(0);
    connect(m_pieceTimer, &QTimer::timeout, this, &WorkingView::appendNextPiece);
}

void WorkingView::appendNextPiece()
{
    // As many pieces as fit in a slice of a frame, each laid out as it comes.
    QElapsedTimer slice;
    slice.start();
    while (!m_pieces.isEmpty() && slice.elapsed() < kPieceSliceMs)
        appendPiece(document(), m_pieces.takeFirst());
    if (!m_pieces.isEmpty())
        m_pieceTimer->start();
    else
        emit piecesAppended();
}

void WorkingView::appendAllPieces()
{
    m_pieceTimer->stop();
    if (m_pieces.isEmpty())
        return;
    while (!m_pieces.isEmpty())
        appendPiece(document(), m_pieces.takeFirst());
    emit piecesAppended();
}

void WorkingView::dropPieces()
{
    m_pieceTimer->stop();
    m_pieces.clear();
}

void WorkingView::expectHeight(const QString &readerText, const QTextDocument *document)
{
    // A working taller than the view gets its scroll bar before it is laid
    // out: one appearing after the layout narrows the view and has Qt lay the
    // whole working out again. Told by the worker for the page as it is now,
    // or else surely tall by its lines.
    const WorkingPage now = page();
    const QVariant told = document ? document->property(kTall) : QVariant();
    bool tall = false;
    if (told.isValid() && document->property(kPage).toSize() == QSize(now.width, now.height))
        tall = told.toBool();
    else
        tall = (readerText.count(u'\n') + 1) * fontMetrics().lineSpacing() > 2 * viewport()->height();
    setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

WorkingPage WorkingView::page() const
{
    WorkingPage page;
    page.font = font();
    const QScrollBar *down = verticalScrollBar();
    const QScrollBar *across = horizontalScrollBar();
    // The room with neither scroll bar shown.
    page.width = viewport()->width() + (down->isVisible() ? down->width() : 0);
    page.height = viewport()->height() + (across->isVisible() ? across->height() : 0);
    page.scrollBarExtent = across->sizeHint().height();
    return page;
}

void WorkingView::showWorking(const QString &html, const QString &readerText)
{
    dropPieces();
    expectHeight(readerText);
    setHtml(html);
    setReaderText(readerText);
}

void WorkingView::showDocument(QTextDocument *document, const QString &readerText)
{
    dropPieces();
    QTextDocument *previous = this->document();
    // The first document is the control's, which deletes it; a document of
    // ours (the view its parent) goes when the next one comes.
    const bool ours = previous->parent() == this;
    expectHeight(readerText, document);
    // Laid out once, at the view's width when the view takes it: an empty
    // page stops Qt laying it out before (unbounded, or at the old width
    // only to be thrown away).
    document->setPageSize(QSizeF(0, 0));
    document->setParent(this);
    setDocument(document);
    if (ours)
        delete previous;
    setReaderText(readerText);
    if (auto *cut = static_cast<CutPieces *>(
            document->findChild<QObject *>(QLatin1String(kPieces), Qt::FindDirectChildrenOnly))) {
        m_pieces = std::move(cut->pieces);
        delete cut;
        if (!m_pieces.isEmpty())
            m_pieceTimer->start();
    }
}

void WorkingView::clearWorking()
{
    dropPieces();
    clear();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setReaderText(QString());
}

QTextDocument *WorkingView::parseWorking(const QString &html, const QFont &font)
{
    WorkingPage page;
    page.font = font;
    return parseWorking(html, page);
}

QTextDocument *WorkingView::parseWorking(const QString &html, const WorkingPage &page)
{
    auto *document = new QTextDocument;
    document->setDefaultFont(page.font);
    document->setUndoRedoEnabled(false);
    document->setHtml(html);
    lightenTables(document);
    if (const int tall = tallerThanPage(document, page); tall >= 0) {
        document->setProperty(kTall, tall > 0);
        document->setProperty(kPage, QSize(page.width, page.height));
    }
    // Cut after the height is told: that needs the whole working.
    if (QList<WorkingPiece> pieces = cutIntoPieces(document, kPiecePositions, pageFilledBy(document, page)); !pieces.isEmpty())
        (new CutPieces(document))->pieces = std::move(pieces);
    document->moveToThread(QCoreApplication::instance()->thread());
    return document;
}

void WorkingView::setReaderText(const QString &text)
{
    const QString previous = m_readerText;
    m_readerText = text;
    m_readerCaret = 0;
    if (QAccessible::isActive() && previous != text) {
        QAccessibleTextUpdateEvent changed(this, 0, previous, text);
        QAccessible::updateAccessibility(&changed);
    }
}

void WorkingView::setReaderCaret(int offset)
{
    offset = std::clamp(offset, 0, int(m_readerText.size()));
    if (offset == m_readerCaret)
        return;
    m_readerCaret = offset;
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, offset);
        QAccessible::updateAccessibility(&moved);
    }
}

void WorkingView::keyPressEvent(QKeyEvent *event)
{
    // The reader's caret walks the plain-text form; the page scrolls as before.
    const QString &text = m_readerText;
    const int at = m_readerCaret;
    // (lastIndexOf from -1 would search from the end.)
    const auto lineStart = [&text](int offset) {
        return offset <= 0 ? 0 : int(text.lastIndexOf(u'\n', offset - 1)) + 1;
    };
    const auto lineEnd = [&text](int offset) {
        const qsizetype end = text.indexOf(u'\n', offset);
        return int(end < 0 ? text.size() : end);
    };
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Down:
        if (lineEnd(at) < text.size())
            setReaderCaret(lineEnd(at) + 1);
        break;
    case Qt::Key_Up:
        if (lineStart(at) > 0)
            setReaderCaret(lineStart(lineStart(at) - 1));
        break;
    case Qt::Key_Home:
        setReaderCaret(control ? 0 : lineStart(at));
        break;
    case Qt::Key_End:
        setReaderCaret(control ? int(text.size()) : lineEnd(at));
        break;
    case Qt::Key_Left:
        setReaderCaret(at - 1);
        break;
    case Qt::Key_Right:
        setReaderCaret(at + 1);
        break;
    default:
        break;
    }
    QTextBrowser::keyPressEvent(event);
}

QString WorkingView::selectedPlainText() const
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return QString();
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    // The selected part of each block, fragment by fragment with each one's
    // vertical alignment; the cells of a table row joined by blanks.
    QString out;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        if (!out.isEmpty()) {
            const QTextCursor at(block);
            const QTextTable *table = at.currentTable();
            bool sameRow = false;
            if (table && block.position() > 0) {
                const QTextTableCell here = table->cellAt(block.position());
                const QTextTableCell before = table->cellAt(block.position() - 1);
                sameRow = here.isValid() && before.isValid() && here.row() == before.row();
            }
            out += sameRow ? QStringLiteral(" ") : QStringLiteral("\n");
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            out += shifted(fragment.text().mid(from - fragment.position(), to - from),
                           fragment.charFormat().verticalAlignment());
        }
    }
    out.replace(QChar::Nbsp, u' ');
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

QMimeData *WorkingView::createMimeDataFromSelection() const
{
    // Qt's own data would write its plain text when first read, over ours.
    auto *data = new QMimeData;
    data->setHtml(textCursor().selection().toHtml());
    data->setText(selectedPlainText());
    return data;
}

} // namespace practice
