// The lesson memo: where long lines break, reading with the keyboard, and
// the controls of the lesson and intro windows.
#include "TestSupport.h"

#include "toolkit/Locale.h"
#include "toolkit/Memo.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

namespace {

// Prose of ordinary words, several memo widths long.
QString proseLine(int words, int seed)
{
    static const QStringList vocabulary = {
        QStringLiteral("система"),  QStringLiteral("счисления"), QStringLiteral("основание"),
        QStringLiteral("цифра"),    QStringLiteral("разряд"),    QStringLiteral("число"),
        QStringLiteral("перевод"),  QStringLiteral("дробь"),     QStringLiteral("позиционная"),
        QStringLiteral("сложение"), QStringLiteral("10110"),     QStringLiteral("и"),
    };
    QStringList line;
    for (int i = 0; i < words; ++i)
        line << vocabulary.at((i * 7 + seed) % vocabulary.size());
    return line.join(QLatin1Char(' '));
}

// Where each visual line of a block starts, within the block.
QList<int> lineStarts(const QTextBlock &block)
{
    QList<int> starts;
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        starts << layout->lineAt(i).textStart();
    return starts;
}

// The line starts of every block, the layout forced as painting does.
QList<QList<int>> allLineStarts(Toolkit::Memo *memo)
{
    QList<QList<int>> all;
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        memo->document()->documentLayout()->blockBoundingRect(block);
        all << lineStarts(block);
    }
    return all;
}

} // namespace

class MemoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Toolkit::installFontSubstitutions(); }

    void init()
    {
        m_world.setUp();
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
    }
    void cleanup() { m_world.tearDown(); }

    void longRun_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isLong");
        const qsizetype limit = Toolkit::Memo::LongestWord;
        QTest::newRow("run at the limit") << QString(limit, u'а') << false;
        QTest::newRow("run past the limit") << QString(limit + 1, u'а') << true;
        QTest::newRow("short words") << proseLine(3000, 1) << false;
        QTest::newRow("long run after prose")
            << proseLine(200, 2) + QLatin1Char(' ') + QString(limit + 1, u'ж') << true;
        // No-break spaces join their neighbours into one run.
        QString joined;
        for (int i = 0; i < 1500; ++i)
            joined += QStringLiteral("а\u00a0");
        QTest::newRow("no-break spaces") << joined << true;
        QString spaced;
        for (int i = 0; i < 1500; ++i)
            spaced += QStringLiteral("а ");
        QTest::newRow("ordinary spaces") << spaced << false;
        QString tabs;
        for (int i = 0; i < 1500; ++i)
            tabs += QStringLiteral("а\t");
        QTest::newRow("tabs") << tabs << false;
        // A letter with combining marks is one unbreakable cluster after another.
        QString marks;
        for (int i = 0; i < 1000; ++i)
            marks += QStringLiteral("а\u0301\u0308");
        QTest::newRow("combining marks") << marks << true;
        // Ideographs may break between any two of them.
        QTest::newRow("CJK without spaces") << QString(5000, QChar(0x6F22)) << false;
        QTest::newRow("hyphenated") << QStringList(1500, QStringLiteral("аб")).join(u'-') << false;
    }
    void longRun()
    {
        QFETCH(QString, line);
        QFETCH(bool, isLong);
        QCOMPARE(Toolkit::Memo::hasLongRun(line), isLong);
    }

    void oneLongRunLeavesProseWrappingAtBlanks()
    {
        // Prose, one 3,000-character run, prose: the prose lines break at
        // blanks exactly as in the same text without the run.
        const QStringList prose = {proseLine(120, 1), proseLine(90, 5), proseLine(150, 3)};
        const QString run(3000, u'ы');
        const QString withRun = prose[0] + QLatin1Char('\n') + run + QLatin1Char('\n') + prose[1]
            + QLatin1Char('\n') + prose[2];
        const QString without = prose.join(QLatin1Char('\n'));

        Toolkit::Memo *memo = Form3->Memo1;
        memo->replaceText(without);
        const QList<QList<int>> plain = allLineStarts(memo);
        memo->replaceText(withRun);
        QCOMPARE(memo->toPlainText(), withRun); // nothing inserted
        const QList<QList<int>> mixed = allLineStarts(memo);
        QCOMPARE(mixed.size(), 4);
        QCOMPARE(mixed[0], plain[0]);
        QCOMPARE(mixed[2], plain[1]);
        QCOMPARE(mixed[3], plain[2]);
        for (int b : {0, 2, 3}) {
            const QString text = memo->document()->findBlockByNumber(b).text();
            QVERIFY(mixed[b].size() > 3);
            for (const int start : mixed[b].mid(1))
                QVERIFY2(text.at(start - 1) == QLatin1Char(' '), qPrintable(QString::number(start)));
        }
        // The run fills whole lines, broken inside the run.
        QVERIFY(mixed[1].size() > 10);
        const int perLine = mixed[1][1];
        QVERIFY(perLine > 20);
        for (int i = 1; i < mixed[1].size() - 1; ++i)
            QVERIFY(qAbs(mixed[1][i + 1] - mixed[1][i] - perLine) <= 2);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void runInsideAProseLineBreaksOnlyItself()
    {
        // One line: prose, a 3,000-letter run, prose. Outside the run every
        // visual line starts after a blank, and the prose before the run
        // breaks where it breaks alone.
        const QString before = proseLine(80, 2), after = proseLine(80, 6);
        const QString run(3000, u'ж');
        const QString line = before + QLatin1Char(' ') + run + QLatin1Char(' ') + after;
        Toolkit::Memo *memo = Form3->Memo1;
        memo->replaceText(before);
        const QList<int> alone = allLineStarts(memo).first();
        memo->replaceText(line);
        QCOMPARE(memo->toPlainText(), line);
        const QList<int> starts = allLineStarts(memo).first();
        const int runStart = int(before.size()) + 1, runEnd = runStart + int(run.size());
        int insideRun = 0;
        for (const int start : starts.mid(1)) {
            if (start > runStart && start < runEnd)
                ++insideRun;
            else
                QVERIFY2(line.at(start - 1) == QLatin1Char(' '), qPrintable(QString::number(start)));
        }
        QVERIFY(insideRun > 20);
        QVERIFY(starts.contains(runStart));
        QList<int> prose;
        for (const int start : starts) {
            if (start < runStart - 1)
                prose << start;
        }
        QCOMPARE(prose, alone);
        QVERIFY(starts.constLast() > runEnd); // the prose after it wraps too

        // Laid out again at another width, as one line among others.
        memo->replaceText(QStringLiteral("first\n") + line);
        memo->resize(400, memo->height());
        const QList<int> narrow = allLineStarts(memo).at(1);
        QVERIFY(narrow.size() > starts.size());
        for (const int start : narrow.mid(1)) {
            if (start <= runStart || start >= runEnd)
                QVERIFY2(line.at(start - 1) == QLatin1Char(' '), qPrintable(QString::number(start)));
        }
        memo->resize(553, 409);

        // The scroll bar knows the lines the run's line really has: its end
        // scrolls the text's end into view.
        memo->replaceText(proseLine(400, 3) + QLatin1Char('\n') + line);
        QCoreApplication::processEvents();
        QScrollBar *bar = memo->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        const QRect last = memo->cursorRect(end);
        QVERIFY2(last.top() >= 0 && last.bottom() <= memo->viewport()->height(),
                 qPrintable(QStringLiteral("%1..%2").arg(last.top()).arg(last.bottom())));
    }

    void longRunWrapsAfterResizeAndAfterNextDisplay()
    {
        // A one-line text: Qt lays a single line out as soon as it changes.
        Toolkit::Memo *memo = Form3->Memo1;
        m_world.dir->write(QStringLiteral("b.txt"), QByteArray(400000, '\xe0'));
        m_world.dir->write(QStringLiteral("c.txt"), cp1251(proseLine(300, 4)));
        Form3->findChild<QAction *>("N6")->trigger();
        QTextBlock block = memo->document()->firstBlock();
        QCOMPARE(block.length(), 400001);
        QCOMPARE(block.layout()->textOption().wrapMode(), QTextOption::WrapAnywhere);
        QVERIFY(block.layout()->lineCount() > 1000);

        // A narrower memo lays it out again, still anywhere.
        memo->resize(300, memo->height());
        block = memo->document()->firstBlock();
        memo->document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(block.layout()->textOption().wrapMode(), QTextOption::WrapAnywhere);
        memo->resize(553, 409);

        Form3->findChild<QAction *>("N29")->trigger();
        block = memo->document()->firstBlock();
        memo->document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(block.layout()->textOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QVERIFY(block.layout()->lineCount() > 5);
        QVERIFY(m_world.log->messages().isEmpty());
    }

    void keyboardMovesSelectsAndCopies()
    {
        Toolkit::Memo *memo = Form3->Memo1;
        m_world.dir->write(QStringLiteral("b.txt"), cp1251(QStringLiteral("Основание системы\nвторая")));
        Form3->findChild<QAction *>("N6")->trigger();
        memo->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Right);
        QCOMPARE(memo->textCursor().position(), 1);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("снование"));
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("снование"));
        QTest::keyClick(memo, Qt::Key_Down);
        QCOMPARE(memo->textCursor().blockNumber(), 1);

        // Nothing typed, pasted, cut or deleted changes the text.
        const QString before = memo->toPlainText();
        QTest::keyClicks(memo, QStringLiteral("abc"));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), before);
        QVERIFY(memo->isReadOnly());
    }

    void lessonAndIntroMemos()
    {
        Toolkit::Memo *lesson = Form3->Memo1;
        QCOMPARE(lesson->geometry(), QRect(16, 16, 553, 409));
        QCOMPARE(lesson->font().pixelSize(), 15);
        QVERIFY(lesson->isReadOnly());
        QVERIFY(lesson->isEnabled());
        QCOMPARE(lesson->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(lesson->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(lesson->focusPolicy() & Qt::TabFocus);
        QCOMPARE(lesson->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        Toolkit::Memo *intro = Form2->Memo1;
        QCOMPARE(intro->geometry(), QRect(40, 32, 513, 337));
        QCOMPARE(intro->font().pixelSize(), 19);
        QVERIFY(!intro->isEnabled());
        QCOMPARE(intro->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(intro->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(intro->textInteractionFlags() & Qt::TextSelectableByKeyboard, 0);
    }

private:
    WindowsFixture m_world;
};

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
