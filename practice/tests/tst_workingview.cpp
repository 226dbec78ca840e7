// The working view taking a document parsed in a worker thread: laid out at
// its own width, as a document Qt parses on the GUI thread is (the
// independent path), its scroll bars covering the whole working, re-flowed
// when the view narrows, and back to an empty view when cleared. Parsed for
// the view's page, the worker tells whether it needs the vertical scroll bar,
// which the view then has from the start.

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/render/TextRenderer.h"
#include "practice/window/WorkingView.h"

#include <QAbstractTextDocumentLayout>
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
};

void WorkingViewTest::documentFromAThreadLaidOutAsParsedHere_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<bool>("toldByWorker");
    QTest::newRow("short conversion") << QStringList{"convert", "45", "10", "2"} << false << false;
    QTest::newRow("short addition") << QStringList{"add", "1011", "111", "2"} << false << false;
    QTest::newRow("200 decimal digits to base 2") << QStringList{"convert", QString(200, u'9'), "10", "2"} << true << false;
    QTest::newRow("500-digit subtraction, wide") << QStringList{"sub", "1" + QString(499, u'0'), "1", "10"} << true << false;
    QTest::newRow("130 digits by one, divided") << QStringList{"div", QString(130, u'7'), "3", "10"} << true << false;
    QTest::newRow("short conversion, told by the worker") << QStringList{"convert", "45", "10", "2"} << false << true;
    QTest::newRow("short addition, told by the worker") << QStringList{"add", "1011", "111", "2"} << false << true;
    QTest::newRow("200 decimal digits to base 2, told by the worker") << QStringList{"convert", QString(200, u'9'), "10", "2"} << true << true;
    QTest::newRow("500-digit subtraction, wide, told by the worker") << QStringList{"sub", "1" + QString(499, u'0'), "1", "10"} << true << true;
    QTest::newRow("130 digits by one, divided, told by the worker") << QStringList{"div", QString(130, u'7'), "3", "10"} << true << true;
    QTest::newRow("90 by 90 digits, multiplied, told by the worker") << QStringList{"mul", QString(90, u'7'), QString(90, u'9'), "10"} << true << true;
}

void WorkingViewTest::documentFromAThreadLaidOutAsParsedHere()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tall);
    QFETCH(bool, toldByWorker);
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

QTEST_MAIN(WorkingViewTest)
#include "tst_workingview.moc"
