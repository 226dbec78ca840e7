// The working view taking a document parsed in a worker thread: laid out at
// its own width, as a document Qt parses on the GUI thread is (the
// independent path), its scroll bars covering the whole working, re-flowed
// when the view narrows, and back to an empty view when cleared.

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

QTextDocument *parsedInAThread(const QString &html, const QFont &font)
{
    QTextDocument *document = nullptr;
    QThread *parser = QThread::create([&] { document = WorkingView::parseWorking(html, font); });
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
    QTest::newRow("short conversion") << QStringList{"convert", "45", "10", "2"} << false;
    QTest::newRow("short addition") << QStringList{"add", "1011", "111", "2"} << false;
    QTest::newRow("200 decimal digits to base 2") << QStringList{"convert", QString(200, u'9'), "10", "2"} << true;
    QTest::newRow("500-digit subtraction, wide") << QStringList{"sub", "1" + QString(499, u'0'), "1", "10"} << true;
    QTest::newRow("130 digits by one, divided") << QStringList{"div", QString(130, u'7'), "3", "10"} << true;
}

void WorkingViewTest::documentFromAThreadLaidOutAsParsedHere()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, tall);
    const Solution solution = solve(arguments);
    const QString html = renderHtml(solution), text = renderText(solution);

    WorkingView view, reference;
    for (WorkingView *each : {&view, &reference}) {
        each->resize(900, 600);
        each->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showDocument(parsedInAThread(html, view.font()), text);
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
