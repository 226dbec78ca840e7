// The test window: entry, mode change, the begin and results actions.
#include "TestSupport.h"

#include "content/FileLoad.h"
#include "toolkit/Locale.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QTest>

#include <cerrno>

namespace {

QStringList texts(const QList<QLineEdit *> &fields)
{
    QStringList result;
    for (const QLineEdit *field : fields)
        result << field->text();
    return result;
}

QList<QLineEdit *> answerFields()
{
    return {Form5->Edit1, Form5->Edit2, Form5->Edit3, Form5->Edit4, Form5->Edit5};
}

// The task numbers shown on the error line, e.g. "3 5".
QString shownTaskNumbers()
{
    QStringList shown;
    for (QLabel *label : {Form5->Label5, Form5->Label6, Form5->Label7, Form5->Label8, Form5->Label9}) {
        if (label->isVisible())
            shown << label->text();
    }
    return shown.join(QLatin1Char(' '));
}

// Everything a test entry resets, as one comparable text.
QString testWindowState()
{
    return QStringList{QString::number(Form5->RadioGroup1->itemIndex()),
                       Form5->Memo1->toPlainText(), texts(answerFields()).join(QLatin1Char('|')),
                       QString::number(Form5->Button1->isVisible()),
                       QString::number(Form5->Button2->isVisible()),
                       QString::number(Form5->Label2->isVisible()), Form5->Label3->text(),
                       QString::number(Form5->Label4->isVisible()), shownTaskNumbers()}
        .join(QLatin1Char(';'));
}

} // namespace

class TestWindowTest : public QObject
{
    Q_OBJECT

private:
    void enter(const char *mode)
    {
        const char *item = mode[0] == '1' ? "N12" : mode[0] == '2' ? "N13" : "N14";
        Form3->show();
        Form3->findChild<QAction *>(item)->trigger();
    }

    void answer(const QStringList &answers)
    {
        const QList<QLineEdit *> fields = answerFields();
        for (int i = 0; i < 5; ++i)
            fields[i]->setText(answers.value(i));
    }

private slots:
    void initTestCase() { Toolkit::installFontSubstitutions(); }

    void init()
    {
        m_world.setUp();
    }
    void cleanup() { m_world.tearDown(); }

    void layout()
    {
        const QStringList wrong = misplaced(Form5, {
            {"RadioGroup1", {24, 48, 185, 193}}, {"Memo1", {248, 56, 145, 185}},
            {"Edit1", {424, 56, 129, 21}},       {"Edit5", {424, 216, 129, 21}},
            {"Button1", {336, 264, 185, 33}},    {"Button2", {336, 312, 185, 33}},
        });
        QCOMPARE(wrong, QStringList());
        // The task numbers keep fixed places on the error line.
        QCOMPARE(Form5->Label5->pos(), QPoint(264, 368));
        QCOMPARE(Form5->Label9->pos(), QPoint(360, 368));
        QCOMPARE(Form5->Label3->font().pixelSize(), 21);
        QCOMPARE(Form5->Label5->font().pixelSize(), 12);
        QCOMPARE(Form5->Memo1->font().pixelSize(), 13);
        QVERIFY(!Form5->Memo1->isReadOnly());
        QVERIFY(Form5->Memo1->tabChangesFocus());
    }

    void entryFromEveryWindowGivesTheSameState()
    {
        const struct
        {
            Toolkit::Form *window;
            const char *item;
        } entries[] = {{Form2, "N27"}, {Form3, "N13"}, {Form4, "N27"}};
        QString first;
        for (const auto &entry : entries) {
            // Leave the test window in a marked state first.
            Form5->RadioGroup1->setItemIndex(2);
            Form5->Memo1->replaceText(QStringLiteral("sheet"));
            answer({"1", "2", "3", "4", "5"});
            Form5->Button2->show();
            Form5->Button2Click();
            Form5->hide();

            entry.window->show();
            entry.window->findChild<QAction *>(entry.item)->trigger();
            QCOMPARE(visibleForms(), QStringLiteral("Form5"));
            QCOMPARE(Form4->Label10->text(), QStringLiteral("2"));
            const QString state = testWindowState();
            QCOMPARE(state, QStringLiteral("-1;;||||;1;0;0;;0;"));
            if (first.isEmpty())
                first = state;
            QCOMPARE(state, first);
        }
        QVERIFY(m_world.log->messages().isEmpty());
    }

    void entryItemsWriteTheirMode_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("mode");
        QTest::newRow("intro binary") << "Form2" << "N26" << "1";
        QTest::newRow("intro hexadecimal") << "Form2" << "N28" << "3";
        QTest::newRow("lesson binary") << "Form3" << "N12" << "1";
        QTest::newRow("lesson hexadecimal") << "Form3" << "N14" << "3";
        QTest::newRow("calculator octal") << "Form4" << "N27" << "2";
        QTest::newRow("calculator hexadecimal") << "Form4" << "N28" << "3";
    }
    void entryItemsWriteTheirMode()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, mode);
        QWidget *source = windowNamed(window);
        QVERIFY(source);
        source->show();
        source->findChild<QAction *>(item)->trigger();
        QCOMPARE(visibleForms(), QStringLiteral("Form5"));
        QCOMPARE(Form4->Label10->text(), mode);
    }

    void modeChangeKeepsAnswersAndResults()
    {
        enter("1");
        Form5->RadioGroup1->setItemIndex(0);
        m_world.dir->write(QStringLiteral("o.txt"), "tasks");
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        answer({"110011", "x", "110111", "", "1000111"});
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        const QStringList answers = texts(answerFields());

        Form5->findChild<QAction *>("N28")->trigger();
        QCOMPARE(Form4->Label10->text(), QStringLiteral("3"));
        QCOMPARE(Form5->RadioGroup1->itemIndex(), -1);
        QCOMPARE(Form5->Memo1->toPlainText(), QString());
        QCOMPARE(texts(answerFields()), answers);
        QCOMPARE(Form5->Label3->text(), QStringLiteral("2"));
        QCOMPARE(shownTaskNumbers(), QStringLiteral("2 4"));
        QVERIFY(Form5->Label4->isVisible());
        QVERIFY(Form5->Button2->isVisible());

        // With no operation chosen nothing is marked.
        answer({"a", "b", "c", "d", "e"});
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        QCOMPARE(texts(answerFields()), (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(Form5->Label3->text(), QStringLiteral("0"));
        QVERIFY(!Form5->Label4->isVisible());
        QCOMPARE(shownTaskNumbers(), QString());

        // The same mode again still releases the choice and empties the sheet.
        Form5->RadioGroup1->setItemIndex(1);
        Form5->Memo1->replaceText(QStringLiteral("sheet"));
        Form5->findChild<QAction *>("N28")->trigger();
        QCOMPARE(Form5->RadioGroup1->itemIndex(), -1);
        QCOMPARE(Form5->Memo1->toPlainText(), QString());
    }

    void beginWithoutOperationPrompts()
    {
        enter("2");
        Form5->Memo1->replaceText(QStringLiteral("kept"));
        answer({"1", "2", "3", "4", "5"});
        Form5->Button2->show();
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        QVERIFY(Form5->Label1->isVisible());
        QVERIFY(!Form5->Button2->isVisible());
        QCOMPARE(Form5->Memo1->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(texts(answerFields()), QStringList(5, QString()));

        // The prompt survives leaving the window and coming back.
        m_world.dir->write(QStringLiteral("b.txt"), "topic");
        Form5->findChild<QAction *>("N6")->trigger();
        Form3->findChild<QAction *>("N13")->trigger();
        QVERIFY(Form5->Label1->isVisible());
    }

    void beginLoadsTheSheetAgain()
    {
        enter("1");
        Form5->RadioGroup1->setItemIndex(2);
        m_world.dir->write(QStringLiteral("q.txt"), "first");
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        QCOMPARE(Form5->Memo1->toPlainText(), QStringLiteral("first"));
        QVERIFY(Form5->Button2->isVisible());
        QVERIFY(!Form5->Label1->isVisible());

        answer({"1", "2", "3", "4", "5"});
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        m_world.dir->write(QStringLiteral("q.txt"), "second");
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        QCOMPARE(Form5->Memo1->toPlainText(), QStringLiteral("second"));
        QCOMPARE(texts(answerFields()), QStringList(5, QString()));
        QVERIFY(!Form5->Label2->isVisible());
        QCOMPARE(Form5->Label3->text(), QString());
        QCOMPARE(shownTaskNumbers(), QString());
    }

    void enterAndEscapeInAFieldPressNoButton()
    {
        // Neither button is a default or cancel button.
        enter("1");
        Form5->RadioGroup1->setItemIndex(0);
        Form5->Memo1->replaceText(QStringLiteral("sheet"));
        Form5->Button2->show();
        answer({"1", "2", "3", "4", "5"});
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        for (QLineEdit *field : {Form5->Edit1, Form5->Edit5}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            QTest::keyClick(field, Qt::Key_Escape);
        }
        QCOMPARE(texts(answerFields()), (QStringList{"1", "2", "3", "4", "5"}));
        QVERIFY(!Form5->Label2->isVisible());
        QCOMPARE(Form5->Memo1->toPlainText(), QStringLiteral("sheet"));
        QVERIFY(Form5->isVisible());
    }

    void missingSheetKeepsEarlierSteps_data()
    {
        QTest::addColumn<bool>("resultsShown");
        QTest::newRow("\"Результаты\" hidden") << false;
        QTest::newRow("\"Результаты\" shown") << true;
    }
    void missingSheetKeepsEarlierSteps()
    {
        QFETCH(bool, resultsShown);
        enter("1");
        Form5->Label1->show();
        Form5->RadioGroup1->setItemIndex(2);
        Form5->Memo1->replaceText(QStringLiteral("old sheet"));
        answer({"1", "2", "3", "4", "5"});
        Form5->Button2->setVisible(resultsShown);
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        QCOMPARE(m_world.log->messages(),
                 QStringList{FileLoad::openFailureMessage(QStringLiteral("q.txt"), ENOENT)});
        QCOMPARE(m_world.log->visibleWindows(), QStringList{QStringLiteral("Form5")});
        QCOMPARE(Form5->Memo1->toPlainText(), QString());
        QCOMPARE(texts(answerFields()), QStringList(5, QString()));
        QVERIFY(!Form5->Label1->isVisible());
        // The step that shows it never ran; the button keeps what it had.
        QCOMPARE(Form5->Button2->isVisible(), resultsShown);
    }

    void resultsLeaveSheetChoicePromptAndButton_data()
    {
        QTest::addColumn<bool>("prompt");
        QTest::newRow("prompt hidden") << false;
        QTest::newRow("prompt shown") << true;
    }
    void resultsLeaveSheetChoicePromptAndButton()
    {
        QFETCH(bool, prompt);
        enter("1");
        Form5->RadioGroup1->setItemIndex(1);
        Form5->Memo1->replaceText(QStringLiteral("any sheet"));
        Form5->Label1->setVisible(prompt);
        Form5->Button2->show();
        answer({"1", "", "", "", ""});
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        QCOMPARE(Form5->Label3->text(), QStringLiteral("5"));
        QCOMPARE(Form5->Memo1->toPlainText(), QStringLiteral("any sheet"));
        QCOMPARE(Form5->RadioGroup1->itemIndex(), 1);
        QCOMPARE(Form5->Label1->isVisible(), prompt);
        QVERIFY(Form5->Button2->isVisible());
    }

    void marking_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QStringList>("left");

        const QStringList binarySum{"110011", "101000", "110111", "100110", "1000111"};
        QTest::newRow("all right") << "1" << 0 << binarySum << "0" << "" << binarySum;
        QTest::newRow("leading zero and empty")
            << "1" << 0 << QStringList{"110011", "101000", "0110111", "100110", ""} << "2"
            << "3 5" << QStringList{"110011", "101000", "", "100110", ""};
        QTest::newRow("blanks count")
            << "1" << 3 << QStringList{" 101", "10 ", "101", "1", "111"} << "2" << "1 2"
            << QStringList{"", "", "101", "1", "111"};
        QTest::newRow("other operation's key")
            << "1" << 1 << binarySum << "5" << "1 2 3 4 5" << QStringList(5, QString());
        QTest::newRow("octal multiplication")
            << "2" << 2 << QStringList{"422100", "5322", "5270", "10066", "45664"} << "0" << ""
            << QStringList{"422100", "5322", "5270", "10066", "45664"};
        QTest::newRow("octal division, one wrong")
            << "2" << 3 << QStringList{"12", "3", "353", "3", "3"} << "1" << "4"
            << QStringList{"12", "3", "353", "", "3"};
        QTest::newRow("hexadecimal, all empty")
            << "3" << 0 << QStringList(5, QString()) << "5" << "1 2 3 4 5"
            << QStringList(5, QString());
        QTest::newRow("binary answers compared exactly")
            << "1" << 3 << QStringList{"101", "10", "101", "1", "111"} << "0" << ""
            << QStringList{"101", "10", "101", "1", "111"};
    }
    void marking()
    {
        QFETCH(QString, mode);
        QFETCH(int, operation);
        QFETCH(QStringList, answers);
        QFETCH(QString, count);
        QFETCH(QString, numbers);
        QFETCH(QStringList, left);
        enter(mode.toLatin1().constData());
        Form5->RadioGroup1->setItemIndex(operation);
        Form5->Button2->show();
        answer(answers);
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        QCOMPARE(Form5->Label3->text(), count);
        QCOMPARE(shownTaskNumbers(), numbers);
        QCOMPARE(texts(answerFields()), left);
        QCOMPARE(Form5->Label4->isVisible(), count != QLatin1String("0"));
        QVERIFY(Form5->Label2->isVisible());
        // The count is never clipped.
        QVERIFY(Form5->Label3->width() >= Form5->Label3->sizeHint().width());
    }

    void remarkingCountsAfresh()
    {
        enter("1");
        Form5->RadioGroup1->setItemIndex(0);
        Form5->Button2->show();
        answer({"110011", "101000", "0110111", "100110", ""});
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        QCOMPARE(Form5->Label3->text(), QStringLiteral("2"));
        QCOMPARE(shownTaskNumbers(), QStringLiteral("3 5"));
        Form5->Edit3->setText(QStringLiteral("110111"));
        Form5->Edit5->setText(QStringLiteral("1000111"));
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        QCOMPARE(Form5->Label3->text(), QStringLiteral("0"));
        QCOMPARE(shownTaskNumbers(), QString());
        QVERIFY(!Form5->Label4->isVisible());
    }

    void leavingAndReenteringStartsAfresh()
    {
        enter("1");
        Form5->RadioGroup1->setItemIndex(0);
        Form5->Button2->show();
        answer({"110011", "", "", "", ""});
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
        m_world.dir->write(QStringLiteral("c.txt"), "topic");
        Form5->findChild<QAction *>("N8")->trigger();
        QCOMPARE(visibleForms(), QStringLiteral("Form3"));
        enter("1");
        QCOMPARE(testWindowState(), QStringLiteral("-1;;||||;1;0;0;;0;"));
    }

private:
    WindowsFixture m_world;
};

QTEST_MAIN(TestWindowTest)
#include "tst_testwindow.moc"
