// The working view taking a document parsed in a worker thread: laid out at
// its own width, as a document Qt parses on the GUI thread is (the
// independent path), its scroll bars covering the whole working, re-flowed
// when the view narrows, and back to an empty view when cleared. Parsed for
// the view's page, the worker tells whether it needs the vertical scroll bar,
// which the view then has from the start. A long working comes in pieces,
// appended between events: once all are in, it is the working Qt parses
// whole, to the pixel; a working cleared or replaced takes no piece of it.

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/render/TextRenderer.h"
#include "practice/window/WorkingView.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QThread>

using namespace practice;

namespace {

QTextDocument *parsedInAThread(const QString &html, const WorkingPage &page)
{
    QTextDocument *document = nullptr;
    QThread *parser = QThread::create([&] { document = WorkingView::parseWorking(html, page); });
    parser->start();
    parser->wait();
    delete parser;
    return document;
}

// What the view shows at the top, the middle and the bottom.
QList<QImage> shots(WorkingView &view)
{
    QList<QImage> images;
    QScrollBar *bar = view.verticalScrollBar();
    for (const int value : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        images << view.viewport()->grab().toImage();
    }
    return images;
}

QSizeF laidOut(WorkingView &view)
{
    const QSizeF size = view.document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    return size;
}

} // namespace

class WorkingViewTest : public QObject
{
    Q_OBJECT

private slots:
    void documentFromAThreadLaidOutAsParsedHere_data();
    void documentFromAThreadLaidOutAsParsedHere();
    void piecesOfOneWorkingNeverReachTheNext();
    void lastPieceWithoutTables();
};

void WorkingViewTest::documentFromAThreadLaidOutAsParsedHere_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<bool>("toldByWorker");
    QTest::addColumn<bool>("pieces");
    QTest::newRow("short conversion") << QStringList{"convert", "45", "10", "2"} << false << false << false;
    QTest::newRow("short addition") << QStringList{"add", "1011", "111", "2"} << false << false << false;
    QTest::newRow("200 decimal digits to base 2") << QStringList{"convert", QString(200, u'9'), "10", "2"} << true << false << true;
    QTest::newRow("500-digit subtraction, wide") << QStringList{"sub", "1" + QString(499, u'0'), "1", "10"} << true << false << true;
    QTest::newRow("130 digits by one, divided") << QStringList{"div", QString(130, u'7'), "3", "10"} << true << false << true;
    QTest::newRow("short conversion, told by the worker") << QStringList{"convert", "45", "10", "2"} << false << true << false;
    QTest::newRow("short addition, told by the worker") << QStringList{"add", "1011", "111", "2"} << false << true << false;
    QTest::newRow("200 decimal digits to base 2, told by the worker") << QStringList{"convert", QString(200, u'9'), "10", "2"} << true << true << true;
    QTest::newRow("500-digit subtraction, wide, told by the worker") << QStringList{"sub", "1" + QString(499, u'0'), "1", "10"} << true << true << false;
    QTest::newRow("130 digits by one, divided, told by the worker") << QStringList{"div", QString(130, u'7'), "3", "10"} << true << true << true;
    QTest::newRow("90 by 90 digits, multiplied, told by the worker") << QStringList{"mul", QString(90, u'7'), QString(90, u'9'), "10"} << true << true << true;
}

void WorkingViewTest::documentFromAThreadLaidOutAsParsedHere()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tall);
    QFETCH(bool, toldByWorker);
    QFETCH(bool, pieces);
    const Solution solution = solve(arguments);
    const QString html = renderHtml(solution), text = renderText(solution);

    WorkingView view, reference;
    for (WorkingView *each : {&view, &reference}) {
        each->resize(900, 600);
        each->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    WorkingPage page = view.page();
    if (!toldByWorker)
        page = WorkingPage{view.font()};
    view.showDocument(parsedInAThread(html, page), text);
    QCOMPARE(view.piecesPending(), pieces);
    QTRY_VERIFY_WITH_TIMEOUT(!view.piecesPending(), 120000);
    if (toldByWorker)
        QCOMPARE(view.verticalScrollBarPolicy(), tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    reference.setHtml(html);
    const QSizeF size = laidOut(view);
    QCOMPARE(size, laidOut(reference));
    QCOMPARE(view.document()->pageSize().width(), qreal(view.viewport()->width()));
    QCOMPARE(view.readerText(), text);
    // The scroll bars reach the whole working, and stand where Qt's own would.
    QCOMPARE(view.verticalScrollBar()->isVisible(), reference.verticalScrollBar()->isVisible());
    QCOMPARE(view.verticalScrollBar()->isVisible(), tall);
    QCOMPARE(view.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
    QCOMPARE(view.horizontalScrollBar()->maximum(), reference.horizontalScrollBar()->maximum());
    if (tall)
        QCOMPARE(view.verticalScrollBar()->maximum(), qRound(size.height()) - view.viewport()->height());
    QCOMPARE(view.document()->toPlainText(), reference.document()->toPlainText());
    QVERIFY(shots(view) == shots(reference));

    // Narrowed, the working re-flows at the new width, as Qt's own does.
    view.resize(500, 600);
    reference.resize(500, 600);
    QCoreApplication::processEvents();
    QCOMPARE(view.document()->pageSize().width(), qreal(view.viewport()->width()));
    QCOMPARE(laidOut(view), laidOut(reference));

    view.clearWorking();
    QCoreApplication::processEvents();
    QVERIFY(view.document()->isEmpty());
    QVERIFY(view.readerText().isEmpty());
    QVERIFY(!view.verticalScrollBar()->isVisible());
}

void WorkingViewTest::piecesOfOneWorkingNeverReachTheNext()
{
    const Solution longOne = solve({"mul", QString(90, u'7'), QString(90, u'9'), "10"});
    const Solution shortOne = solve({"add", "1011", "111", "2"});
    WorkingView view;
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.showDocument(parsedInAThread(renderHtml(longOne), view.page()), renderText(longOne));
    QVERIFY(view.piecesPending());
    view.showDocument(parsedInAThread(renderHtml(shortOne), view.page()), renderText(shortOne));
    QVERIFY(!view.piecesPending());
    QTest::qWait(200);
    WorkingView reference;
    reference.setHtml(renderHtml(shortOne));
    QCOMPARE(view.document()->toPlainText(), reference.document()->toPlainText());

    view.showDocument(parsedInAThread(renderHtml(longOne), view.page()), renderText(longOne));
    QVERIFY(view.piecesPending());
    view.clearWorking();
    QVERIFY(!view.piecesPending());
    QTest::qWait(200);
    QVERIFY(view.document()->isEmpty());
}

void WorkingViewTest::lastPieceWithoutTables()
{
    // Tables, then a long closing text: the last piece holds no table.
    QString html;
    for (int t = 0; t < 8; ++t) {
        html += QStringLiteral("<p>Шаг %1</p><table>").arg(t + 1);
        for (int r = 0; r < 12; ++r)
            html += QStringLiteral("<tr>") + QStringLiteral("<td>1</td><td>0</td>").repeated(10) + QStringLiteral("</tr>");
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("<p>%1</p><p>Ответ: %1</p>").arg(QString(1200, u'1'));
    WorkingView view, reference;
    for (WorkingView *each : {&view, &reference}) {
        each->resize(900, 600);
        each->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showDocument(parsedInAThread(html, WorkingPage{view.font()}), QStringLiteral("…"));
    QVERIFY(view.piecesPending());
    QTRY_VERIFY_WITH_TIMEOUT(!view.piecesPending(), 120000);
    reference.setHtml(html);
    QCOMPARE(view.document()->toPlainText(), reference.document()->toPlainText());
    QVERIFY(shots(view) == shots(reference));
}

QTEST_MAIN(WorkingViewTest)
#include "tst_workingview.moc"
