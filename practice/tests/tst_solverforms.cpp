// The forms of «Решение» in the real window, offscreen: the fields of the
// kind shown exist at once, the others once another kind is chosen, and
// they look and behave as if built together: one column, the focus going
// through them in order, every kind solving.
#include "practice/window/PracticeWindow.h"
#include "practice/window/SolverPage.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QStackedWidget>

#include <algorithm>
#include <memory>

using namespace practice;
using namespace practice::testing;

namespace {

// The inputs of a kind's form, top to bottom as a pupil sees them.
QList<QWidget *> inputsOf(QWidget *form)
{
    QList<QWidget *> inputs;
    for (QWidget *widget : form->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) || qobject_cast<QCheckBox *>(widget))
            inputs << widget;
    std::stable_sort(inputs.begin(), inputs.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    return inputs;
}

} // namespace

class TestSolverForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shownKindFirstOthersWhenChosen();
    void othersAtTheFirstChoice();
    void everyKindInOneColumn();
    void focusGoesThroughTheShownKind();
    void distinctLetters_data();
    void distinctLetters();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PracticeWindow> m_window;

    QComboBox *kinds() { return child<QComboBox>(m_window.get(), QStringLiteral("exerciseKindCombo")); }
    void show()
    {
        m_window->resize(1100, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QApplication::processEvents();
    }
};

void TestSolverForms::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_solverforms"));
}

void TestSolverForms::init()
{
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<PracticeWindow>(m_dir->path());
}

void TestSolverForms::cleanup()
{
    m_window.reset();
    m_dir.reset();
    QSettings().clear();
}

void TestSolverForms::shownKindFirstOthersWhenChosen()
{
    // Not shown yet: the conversion's fields only.
    QVERIFY(m_window->findChild<QLineEdit *>(QStringLiteral("numberEdit")));
    QVERIFY(!m_window->findChild<QLineEdit *>(QStringLiteral("operandAEdit")));
    QVERIFY(!m_window->findChild<QCheckBox *>(QStringLiteral("unknownBaseDistinct")));
    QCOMPARE(inputsOf(child<QWidget>(m_window.get(), QStringLiteral("ege5Fields"))).size(), 0);
    // Another kind chosen: its fields, and every other kind's, at once.
    choose(kinds(), QStringLiteral("column"));
    QVERIFY(m_window->findChild<QLineEdit *>(QStringLiteral("operandAEdit")));
    QVERIFY(m_window->findChild<QCheckBox *>(QStringLiteral("unknownBaseDistinct")));
    QCOMPARE(inputsOf(child<QWidget>(m_window.get(), QStringLiteral("ege5Fields"))).size(), 3);
    // The solve arguments come from the kind now shown.
    QCOMPARE(child<SolverPage>(m_window.get(), QStringLiteral("solverPage"))->arguments(),
             (QStringList{"add", "101", "11", "2"}));
}

void TestSolverForms::othersAtTheFirstChoice()
{
    // Painted and idle, the window holds no fields a pupil has not asked for.
    show();
    QApplication::processEvents();
    QVERIFY(!m_window->findChild<QLineEdit *>(QStringLiteral("operandAEdit")));
    QCOMPARE(inputsOf(child<QWidget>(m_window.get(), QStringLiteral("ege5Fields"))).size(), 0);
    choose(kinds(), QStringLiteral("unknown-base"));
    for (const char *name : {"operandAEdit", "codeNumberEdit", "baseWordEdit", "ege5ThresholdEdit", "onesNumberEdit"})
        QVERIFY2(m_window->findChild<QLineEdit *>(QString::fromLatin1(name)), name);
    QCOMPARE(kinds()->currentData().toString(), QStringLiteral("unknown-base"));
}

void TestSolverForms::everyKindInOneColumn()
{
    show();
    // Each kind's fields and captions: the fields start where the kind combo
    // box does, every caption as wide as the widest of all kinds'.
    const int left = kinds()->mapTo(m_window.get(), QPoint()).x();
    int widest = 0;
    QList<QLabel *> captions;
    for (int index = 0; index < kinds()->count(); ++index) {
        kinds()->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget *form = child<QStackedWidget>(m_window.get(), QStringLiteral("exerciseFieldsStack"))->widget(index);
        const QList<QWidget *> inputs = inputsOf(form);
        QVERIFY2(!inputs.isEmpty(), qPrintable(form->objectName()));
        for (QWidget *input : inputs)
            QVERIFY2(input->mapTo(m_window.get(), QPoint()).x() == left, qPrintable(input->objectName()));
        for (QLabel *label : form->findChildren<QLabel *>())
            if (!label->text().isEmpty() && label->buddy()) {
                captions << label;
                widest = std::max(widest, label->sizeHint().width());
            }
    }
    QVERIFY(widest > 0);
    for (QLabel *caption : std::as_const(captions))
        QVERIFY2(caption->minimumWidth() == widest, qPrintable(caption->text()));
}

void TestSolverForms::focusGoesThroughTheShownKind()
{
    show();
    // From the kind combo box, Tab walks the shown kind's fields top to
    // bottom, then the button: a kind built after the rest is no exception.
    for (int index = 0; index < kinds()->count(); ++index) {
        kinds()->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget *form = child<QStackedWidget>(m_window.get(), QStringLiteral("exerciseFieldsStack"))->widget(index);
        QList<QWidget *> expected = inputsOf(form);
        expected << child<QPushButton>(m_window.get(), QStringLiteral("solveButton"));
        kinds()->setFocus();
        QList<QWidget *> walked;
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QVERIFY2(walked == expected, qPrintable(form->objectName()));
    }
}

void TestSolverForms::distinctLetters_data()
{
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<QString>("answer");
    // K. Polyakov's collection 7990 (2025): y09x + yy7w = wzyzy, the number
    // xyzw at the least base, all letters different digits: 143521 (base 20).
    // Letters may repeat without the box: base 18, x = z = 16, y = 17, w = 1
    // (a brute force over bases and digits, in Python).
    QTest::newRow("different digits") << true << "143521";
    QTest::newRow("digits may repeat") << false << "99109";
}

void TestSolverForms::distinctLetters()
{
    QFETCH(bool, distinct);
    QFETCH(QString, answer);
    show();
    choose(kinds(), QStringLiteral("unknown-base"));
    child<QLineEdit>(m_window.get(), QStringLiteral("baseEqualityEdit"))->setText(QStringLiteral("y09x + yy7w = wzyzy"));
    child<QLineEdit>(m_window.get(), QStringLiteral("baseWordEdit"))->setText(QStringLiteral("xyzw"));
    choose(child<QComboBox>(m_window.get(), QStringLiteral("baseLeastCombo")), QStringLiteral("min"));
    auto *box = child<QCheckBox>(m_window.get(), QStringLiteral("unknownBaseDistinct"));
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    if (distinct)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    QCOMPARE(box->isChecked(), distinct);
    auto *page = child<SolverPage>(m_window.get(), QStringLiteral("solverPage"));
    QSignalSpy shown(page, &SolverPage::workingShown);
    QTest::mouseClick(child<QPushButton>(m_window.get(), QStringLiteral("solveButton")), Qt::LeftButton);
    QVERIFY(shown.wait(kHangLimit));
    QCOMPARE(shown.takeFirst().at(0).toBool(), true);
    static const QRegularExpression line(QStringLiteral("^[\\s\\x{00A0}]*Ответ: (\\S+)"),
                                         QRegularExpression::MultilineOption);
    const QString text = child<QTextBrowser>(m_window.get(), QStringLiteral("workingView"))->toPlainText();
    QCOMPARE(line.match(text).captured(1), answer);
}

QTEST_MAIN(TestSolverForms)
#include "tst_solverforms.moc"
