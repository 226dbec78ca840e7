#pragma once

#include "practice/window/WorkingTables.h"

#include <QTextBrowser>

class QTimer;

namespace practice {

// The working on a page: a copied selection keeps its raised and lowered
// digits as Unicode ones (2·3², not "2·32") and its minus signs. A screen
// reader reads the working's plain-text form instead of the page's layout
// tables, line by line with the arrow keys (WorkingViewAccessible).
class WorkingView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit WorkingView(QWidget *parent = nullptr);

    // Shows a working: its HTML for the eye, its plain-text form for a reader.
    void showWorking(const QString &html, const QString &readerText);
    // The same with the HTML already parsed (in a worker thread, see
    // parseWorking()); the view takes the document over.
    void showDocument(QTextDocument *document, const QString &readerText);
    void clearWorking();
    // Whether a long working's later pieces are still to come (they are
    // appended one an event-loop turn after the working is shown), and
    // appending them all at once.
    bool piecesPending() const { return !m_pieces.isEmpty(); }
    void appendAllPieces();

    // The document the view would make of html, for a thread without widgets:
    // the view's own font, no parent, moved to the GUI thread when done.
    static QTextDocument *parseWorking(const QString &html, const QFont &font);
    // The same, told as well whether it is taller than the page, so that the
    // view lays it out once, with or without its scroll bar.
    static QTextDocument *parseWorking(const QString &html, const WorkingPage &page);
    // The view's font and its room for a working, as they are now.
    WorkingPage page() const;

    // What a screen reader reads, and the reader's caret in it.
    QString readerText() const { return m_readerText; }
    int readerCaret() const { return m_readerCaret; }
    void setReaderCaret(int offset);

    // The selection as plain text, raised and lowered digits kept.
    QString selectedPlainText() const;

signals:
    // The last piece of a long working is in.
    void piecesAppended();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setReaderText(const QString &text);
    void expectHeight(const QString &readerText, const QTextDocument *document = nullptr);

    void appendNextPiece();
    void dropPieces();

    QString m_readerText;
    int m_readerCaret = 0;
    QList<WorkingPiece> m_pieces;
    QTimer *m_pieceTimer = nullptr;
};

} // namespace practice
