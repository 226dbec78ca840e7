// The calculator window driven through its widgets: presses, errors with
// their partial effects, Enter, and the clear action.
#include "TestSupport.h"

#include "toolkit/Locale.h"
#include "ui/Unit4.h"

#include <QRadioButton>
#include <QTest>

class CalculatorWindowTest : public QObject
{
    Q_OBJECT

private:
    void fill(const QString &first, const QString &firstBase, const QString &second,
              const QString &secondBase, int operation, const QString &target)
    {
        Form4->Edit1->setText(first);
        Form4->Edit2->setText(firstBase);
        Form4->Edit3->setText(second);
        Form4->Edit4->setText(secondBase);
        Form4->RadioGroup1->setItemIndex(operation);
        Form4->Edit6->setText(target);
    }

private slots:
    void initTestCase() { Toolkit::installFontSubstitutions(); }

    void init()
    {
        m_world.setUp();
        Form4->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
    }
    void cleanup() { m_world.tearDown(); }

    void layout()
    {
        const QStringList wrong = misplaced(Form4, {
            {"Edit1", {128, 56, 121, 21}},  {"Edit2", {520, 56, 49, 21}},
            {"Edit3", {128, 112, 121, 21}}, {"Edit4", {520, 112, 49, 21}},
            {"Edit5", {480, 200, 89, 21}},  {"Edit6", {480, 240, 89, 21}},
            {"Edit7", {480, 280, 89, 21}},  {"RadioGroup1", {24, 192, 185, 201}},
            {"Button1", {224, 352, 161, 33}}, {"Button2", {424, 352, 145, 33}},
        });
        QCOMPARE(wrong, QStringList());
        QCOMPARE(Form4->Label1->pos(), QPoint(24, 56));
        QCOMPARE(Form4->Label9->pos(), QPoint(24, 400));
        QVERIFY(Form4->Label8->isHidden());
        QVERIFY(Form4->Label9->isHidden());
        QVERIFY(Form4->Label10->isHidden());
        QCOMPARE(Form4->Label1->font().pixelSize(), 13);
        QCOMPARE(Form4->Edit1->font().pixelSize(), 11);
        QCOMPARE(Form4->RadioGroup1->itemIndex(), -1);
        QCOMPARE(Form4->Edit1->maxLength(), std::numeric_limits<int>::max());

        // Tab visits the fields, the operation group, the answers, then the buttons.
        Form4->Edit1->setFocus();
        QStringList order{Form4->focusWidget()->objectName()};
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "RadioButton1", "Edit5",
                                     "Edit6", "Edit7", "Button1", "Button2"}));
    }

    void pressAndRepeatWithoutOperation()
    {
        fill("12", "3", "10", "10", 1, "2");
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("-5"));
        QCOMPARE(Form4->Edit7->text(), QStringLiteral("-101"));

        Form4->RadioGroup1->setItemIndex(-1);
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QVERIFY(Form4->Label8->isVisible());
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("-5"));
        QCOMPARE(Form4->Edit7->text(), QStringLiteral("101"));
        QVERIFY(m_world.log->messages().isEmpty());
    }

    void errorKeepsEarlierEffects()
    {
        // The first number shows the digit warning, then the second fails.
        fill("29", "2", "-5", "10", 0, "");
        Form4->Edit5->setText(QStringLiteral("old"));
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QCOMPARE(m_world.log->messages(), QStringList{"'-' is not a valid integer value"});
        QCOMPARE(m_world.log->visibleWindows(), QStringList{"Form4"});
        QVERIFY(Form4->Label9->isVisible());
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("old"));

        // The window goes on working.
        m_world.log->clear();
        Form4->Edit3->setText(QStringLiteral("1"));
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QVERIFY(m_world.log->messages().isEmpty());
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("14"));
    }

    void divisionByZeroKeepsAnswers()
    {
        fill("7", "10", "2", "10", 3, "2");
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("3"));
        Form4->Edit3->setText(QStringLiteral("0"));
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QCOMPARE(m_world.log->messages(), QStringList{"Division by zero"});
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("3"));
        QCOMPARE(Form4->Edit7->text(), QStringLiteral("11"));
        QCOMPARE(Form4->storedResult(), 3);
    }

    void enterPressesCompute_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("first number") << "Edit1";
        QTest::newRow("answer in target base") << "Edit7";
        QTest::newRow("operation group") << "RadioButton2";
        QTest::newRow("compute button") << "Button1";
    }
    void enterPressesCompute()
    {
        QFETCH(QString, focus);
        fill("101", "2", "11", "2", 0, "");
        QWidget *widget = Form4->findChild<QWidget *>(focus);
        QVERIFY(widget);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("8"));
        QCOMPARE(Form4->Edit1->text(), QStringLiteral("101"));
    }

    void enterOnClearClears()
    {
        fill("101", "2", "11", "2", 0, "2");
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        Form4->Label9->show();
        Form4->Button2->setFocus();
        QTest::keyClick(Form4->Button2, Qt::Key_Enter);
        for (QLineEdit *field : Form4->findChildren<QLineEdit *>())
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        QCOMPARE(Form4->RadioGroup1->itemIndex(), -1);
        QVERIFY(Form4->Label9->isVisible());
        QCOMPARE(Form4->storedResult(), 8);

        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QCOMPARE(m_world.log->messages(), QStringList{"'' is not a valid integer value"});
    }

private:
    WindowsFixture m_world;
};

QTEST_MAIN(CalculatorWindowTest)
#include "tst_calculatorwindow.moc"
