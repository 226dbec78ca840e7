// The page «Решение» in the real window, offscreen, driven by object names:
// the working made off the GUI thread, what happens to it when the kind or
// the input changes, the fields' layout, copying, printing and PDF.
#include "VariantsTestSupport.h"
#include "practice/window/PracticeWindow.h"
#include "practice/window/Printing.h"
#include "practice/window/SolverPage.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gmpxx.h>

#include <functional>
#include <memory>

using namespace practice;
using namespace practice::testing;

namespace {

QString answerOf(QTextBrowser *view)
{
    static const QRegularExpression line(QStringLiteral("^[\\s\\x{00A0}]*Ответ: (\\S+)"),
                                         QRegularExpression::MultilineOption);
    return line.match(view->toPlainText()).captured(1);
}

QString upper(const mpz_class &value, int base)
{
    return QString::fromStdString(value.get_str(base)).toUpper();
}

} // namespace

class TestSolverPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedAsOnARussianKeyboard_data();
    void typedAsOnARussianKeyboard();
    void examFormsSolve_data();
    void examFormsSolve();
    void workingComesOffTheGuiThread();
    void longWorkingComesInPiecesMadeInThePool();
    void newerRequestSupersedesOlder();
    void changingTheKindClearsTheWorking();
    void tooLargeAWorkingIsRefused();
    void fieldsStayInOneColumn();
    void errorMovesNoField();
    void copyGivesCleanText();
    void readerWalksTheWorkingByLine();
    void savePdf();
    void printOpensItsDialog();
    void printWithoutItsModuleSaysSo();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PracticeWindow> m_window;

    SolverPage *page() { return child<SolverPage>(m_window.get(), QStringLiteral("solverPage")); }
    QTextBrowser *view() { return child<QTextBrowser>(m_window.get(), QStringLiteral("workingView")); }
    QLineEdit *edit(const QString &name) { return child<QLineEdit>(m_window.get(), name); }
    QPushButton *button(const QString &name) { return child<QPushButton>(m_window.get(), name); }
    void kind(const QString &value) { choose(child<QComboBox>(m_window.get(), QStringLiteral("exerciseKindCombo")), value); }
    void convert(const QString &number, const QString &from, const QString &to)
    {
        kind(QStringLiteral("convert"));
        edit(QStringLiteral("numberEdit"))->setText(number);
        edit(QStringLiteral("fromBaseEdit"))->setText(from);
        edit(QStringLiteral("toBaseEdit"))->setText(to);
    }
    bool solveAndWait()
    {
        QSignalSpy shown(page(), &SolverPage::workingShown);
        QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
        return shown.wait(kHangLimit) && shown.size() == 1;
    }
};

void TestSolverPage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_solverpage"));
    setPrintModulePath(QStringLiteral(PRACTICE_PRINT_MODULE));
}

void TestSolverPage::init()
{
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<PracticeWindow>(m_dir->path());
    m_window->resize(1100, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestSolverPage::cleanup()
{
    m_window.reset();
    m_dir.reset();
    QSettings().clear();
}

void TestSolverPage::typedAsOnARussianKeyboard_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("answer");
    // Cyrillic letters of a Russian keyboard read as the Latin digits, as
    // the trainer reads answers; blanks between groups of digits.
    QTest::newRow("Cyrillic А В С Е") << QStringLiteral("АВСЕ") << "16" << upper(mpz_class("ABCE", 16), 10);
    QTest::newRow("lower case") << QStringLiteral(" face") << "16" << upper(mpz_class("FACE", 16), 10);
    QTest::newRow("groups of three") << QStringLiteral("1 000 000") << "10" << "1000000";
    QTest::newRow("groups of bits") << QStringLiteral("1010 1111") << "2" << upper(mpz_class("10101111", 2), 10);
}

void TestSolverPage::typedAsOnARussianKeyboard()
{
    QFETCH(QString, number);
    QFETCH(QString, from);
    QFETCH(QString, answer);
    convert(number, from, QStringLiteral("10"));
    QVERIFY(solveAndWait());
    QCOMPARE(answerOf(view()), answer);
}

// Each exam form's own example and its known answer.
void TestSolverPage::examFormsSolve_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields"); // "name=text"; empty keeps the form's example
    QTest::addColumn<QString>("answer");
    // The greatest x ≤ 2030 leaving exactly 71 zeros in 7¹⁷⁰ + 7¹⁰⁰ − x, by brute force over x.
    QTest::newRow("parameter x") << "digits-x" << QStringList{} << "2029";
    // 51 − 3 = 48 = b·k with b > 3.
    QTest::newRow("bases") << "bases" << QStringList{} << "4,6,8,12,16,24,48";
    // 189 + 577 − 273.
    QTest::newRow("ОГЭ sum") << "oge-sum" << QStringList{} << "493";
    // 107, 106, 108.
    QTest::newRow("ОГЭ compare") << "oge-compare" << QStringList{} << "108";
    // 365 = 101101101₂.
    QTest::newRow("ones") << "ones" << QStringList{} << "6";
    // N = 33: 100001 → 1000010 → 10000100 = 132 > 130, while N = 32 gives 130.
    QTest::newRow("ЕГЭ 5") << "ege5" << QStringList{} << "33";
    QTest::newRow("bases of a length") << "bases" << QStringList{"basesNumberEdit=113", "basesEndingEdit=1", "basesLengthEdit=3"}
                                       << "7,8";
}

void TestSolverPage::examFormsSolve()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    QFETCH(QString, answer);
    this->kind(kind);
    for (const QString &field : fields)
        edit(field.section(QLatin1Char('='), 0, 0))->setText(field.section(QLatin1Char('='), 1));
    QVERIFY(solveAndWait());
    QCOMPARE(answerOf(view()), answer);
}

void TestSolverPage::longWorkingComesInPiecesMadeInThePool()
{
    // Its pieces are made in the pool's threads, which live on: the window's
    // thread must make no object of theirs (Qt would leave it unowned).
    QTest::failOnWarning(QRegularExpression(QStringLiteral("different thread")));
    const QString number(200, u'9');
    convert(number, QStringLiteral("10"), QStringLiteral("2"));
    QVERIFY(solveAndWait());
    QCOMPARE(answerOf(view()), upper(mpz_class(number.toStdString()), 2));
}

void TestSolverPage::workingComesOffTheGuiThread()
{
    // The largest division shown: the click returns before the working is
    // there, and it arrives by the event loop.
    kind(QStringLiteral("column"));
    choose(child<QComboBox>(m_window.get(), QStringLiteral("operationCombo")), QStringLiteral("div"));
    const QString dividend(130, u'7');
    edit(QStringLiteral("operandAEdit"))->setText(dividend);
    edit(QStringLiteral("operandBEdit"))->setText(QStringLiteral("3"));
    edit(QStringLiteral("columnBaseEdit"))->setText(QStringLiteral("10"));
    QSignalSpy shown(page(), &SolverPage::workingShown);
    QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
    QCOMPARE(shown.size(), 0);
    QVERIFY(view()->toPlainText().isEmpty());
    QVERIFY(shown.wait(kHangLimit));
    QCOMPARE(shown.takeFirst().value(0).toBool(), true);
    QCOMPARE(answerOf(view()), upper(mpz_class(dividend.toStdString()) / 3, 10) + QLatin1Char(','));
    // Parsed in the worker, the document has the view's font: it looks as one parsed here.
    QCOMPARE(view()->document()->defaultFont(), view()->font());
}

void TestSolverPage::newerRequestSupersedesOlder()
{
    convert(QString(200, u'9'), QStringLiteral("10"), QStringLiteral("2"));
    QSignalSpy shown(page(), &SolverPage::workingShown);
    QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
    // Asked again before the first working could come back.
    edit(QStringLiteral("numberEdit"))->setText(QStringLiteral("255"));
    edit(QStringLiteral("toBaseEdit"))->setText(QStringLiteral("16"));
    QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
    QVERIFY(shown.wait(kHangLimit));
    // Whatever was under way for the first is dropped, now and later.
    QTest::qWait(300);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(answerOf(view()), QStringLiteral("FF"));
}

void TestSolverPage::changingTheKindClearsTheWorking()
{
    convert(QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("2"));
    QVERIFY(solveAndWait());
    QCOMPARE(answerOf(view()), QStringLiteral("1111000"));
    QVERIFY(button(QStringLiteral("copyWorkingButton"))->isEnabled());
    kind(QStringLiteral("code"));
    QVERIFY(view()->toPlainText().isEmpty());
    for (const char *name : {"copyWorkingButton", "printWorkingButton", "saveWorkingPdfButton"})
        QVERIFY2(!button(QString::fromLatin1(name))->isEnabled(), name);

    // A working asked for and the kind changed before it came: it never shows.
    convert(QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("2"));
    QSignalSpy shown(page(), &SolverPage::workingShown);
    QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
    kind(QStringLiteral("digits"));
    QTest::qWait(500);
    QCOMPARE(shown.size(), 0);
    QVERIFY(view()->toPlainText().isEmpty());
}

void TestSolverPage::tooLargeAWorkingIsRefused()
{
    // A window narrower than the message.
    m_window->resize(700, 700);
    kind(QStringLiteral("column"));
    choose(child<QComboBox>(m_window.get(), QStringLiteral("operationCombo")), QStringLiteral("div"));
    edit(QStringLiteral("operandAEdit"))->setText(QString(500, u'7'));
    edit(QStringLiteral("operandBEdit"))->setText(QStringLiteral("3"));
    edit(QStringLiteral("columnBaseEdit"))->setText(QStringLiteral("10"));
    QSignalSpy shown(page(), &SolverPage::workingShown);
    QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
    QVERIFY(shown.wait(kHangLimit));
    QCOMPARE(shown.takeFirst().value(0).toBool(), false);
    auto *error = child<QLabel>(m_window.get(), QStringLiteral("operandAError"));
    QVERIFY(!error->isHidden());
    QVERIFY2(error->text().contains(QStringLiteral("клеток")), qPrintable(error->text()));
    // The whole message stays readable where the line is too short for it:
    // in its tooltip and in the empty place of the working.
    QCOMPARE(error->toolTip(), error->text());
    QVERIFY(view()->toPlainText().isEmpty());
    QVERIFY(error->fontMetrics().horizontalAdvance(error->text()) > error->width());
    QCOMPARE(view()->placeholderText(), error->text());
}

void TestSolverPage::fieldsStayInOneColumn()
{
    // The first field of every kind starts at one x, whichever is shown.
    const QList<std::pair<QString, QString>> firsts{{"convert", "numberEdit"},
                                                     {"column", "operandAEdit"},
                                                     {"code", "codeNumberEdit"},
                                                     {"digits", "expressionEdit"}};
    QList<int> lefts;
    for (const auto &[value, name] : firsts) {
        kind(value);
        QApplication::processEvents();
        lefts << edit(name)->mapTo(m_window.get(), QPoint()).x();
    }
    const int kindLeft = child<QComboBox>(m_window.get(), QStringLiteral("exerciseKindCombo"))
                             ->mapTo(m_window.get(), QPoint())
                             .x();
    for (int left : std::as_const(lefts))
        QCOMPARE(left, kindLeft);
}

void TestSolverPage::errorMovesNoField()
{
    convert(QStringLiteral("129"), QStringLiteral("8"), QStringLiteral("2"));
    QApplication::processEvents();
    const auto tops = [this] {
        QList<int> y;
        for (const char *name : {"numberEdit", "fromBaseEdit", "toBaseEdit"})
            y << edit(QString::fromLatin1(name))->mapTo(m_window.get(), QPoint()).y();
        y << button(QStringLiteral("solveButton"))->mapTo(m_window.get(), QPoint()).y();
        return y;
    };
    const QList<int> before = tops();
    QVERIFY(solveAndWait());
    QVERIFY(!child<QLabel>(m_window.get(), QStringLiteral("numberError"))->isHidden());
    QApplication::processEvents();
    QCOMPARE(tops(), before);
    // Nor does a message too long for its line.
    edit(QStringLiteral("numberEdit"))->setText(QString(1000, u'7'));
    QVERIFY(solveAndWait());
    QApplication::processEvents();
    QCOMPARE(tops(), before);
}

void TestSolverPage::copyGivesCleanText()
{
    convert(QStringLiteral("1111000"), QStringLiteral("2"), QStringLiteral("10"));
    QVERIFY(solveAndWait());
    QApplication::clipboard()->clear();
    QTest::mouseClick(button(QStringLiteral("copyWorkingButton")), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    // 1·2⁶ with its power raised, the base lowered, no markup left.
    QVERIFY2(copied.contains(QStringLiteral("1111000₂ = 1·2⁶ + 1·2⁵ + 1·2⁴ + 1·2³")), qPrintable(copied));
    QVERIFY(!copied.contains(QStringLiteral("^{")) && !copied.contains(u'<'));
    QVERIFY(copied.endsWith(QStringLiteral("Ответ: 120\n")));

    // A selection copied from the page keeps its powers too (2⁶, not "26").
    view()->selectAll();
    QApplication::clipboard()->clear();
    view()->copy();
    const QString selected = QApplication::clipboard()->text();
    QVERIFY2(selected.contains(QStringLiteral("1·2⁶ + 1·2⁵")), qPrintable(selected));
    QVERIFY(!selected.contains(QStringLiteral("1·26")));
}

void TestSolverPage::readerWalksTheWorkingByLine()
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(view());
    QVERIFY(reader && reader->textInterface());
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Решение"));
    QAccessibleTextInterface *text = reader->textInterface();
    // Before any working, what stands in its place.
    QCOMPARE(text->characterCount(), 0);
    QCOMPARE(reader->text(QAccessible::Description), view()->placeholderText());

    convert(QStringLiteral("1111000"), QStringLiteral("2"), QStringLiteral("10"));
    QVERIFY(solveAndWait());
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QVERIFY(reader->state().readOnly && reader->state().multiLine && reader->state().focusable);
    const QString all = text->text(0, text->characterCount());
    // Powers raised and bases lowered as Unicode digits, no layout tables.
    QVERIFY2(all.contains(QStringLiteral("1111000₂ = 1·2⁶ + 1·2⁵")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("₁₀")), qPrintable(all));
    QVERIFY(!all.contains(QChar(0xFDD0)) && !all.contains(QChar(0xFDD1)) && !all.contains(u'<'));
    // Line by line from the start, the lines of the text; the last the answer.
    const QStringList lines = all.split(u'\n', Qt::SkipEmptyParts);
    QStringList walked;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0, end = 0;
        const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY(end > offset);
        if (!line.trimmed().isEmpty())
            walked << QString(line).remove(u'\n');
        offset = end;
    }
    QCOMPARE(walked, lines);
    QCOMPARE(walked.constLast(), QStringLiteral("Ответ: 120"));

    // Tab from the buttons above reaches it; the arrow keys move its caret by line.
    button(QStringLiteral("saveWorkingPdfButton"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), view());
    QCOMPARE(text->cursorPosition(), 0);
    QTest::keyClick(view(), Qt::Key_Down);
    QCOMPARE(text->cursorPosition(), int(all.indexOf(u'\n')) + 1);
    QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    QTest::keyClick(view(), Qt::Key_Up);
    QCOMPARE(text->cursorPosition(), int(all.lastIndexOf(u'\n', all.size() - 2)) + 1);
    // Home on the first line stays there; Up from the second line reaches the first.
    QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_Home);
    QCOMPARE(text->cursorPosition(), 0);
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Up);
    QCOMPARE(text->cursorPosition(), 0);
    // A new exercise starts the caret again at its first line.
    convert(QStringLiteral("255"), QStringLiteral("10"), QStringLiteral("16"));
    QVERIFY(solveAndWait());
    QCOMPARE(text->cursorPosition(), 0);
    QVERIFY(text->text(0, text->characterCount()).contains(QStringLiteral("255₁₀")));
}

void TestSolverPage::savePdf()
{
    if (!testing::havePoppler())
        QSKIP("pdftotext is not installed");
    kind(QStringLiteral("column"));
    choose(child<QComboBox>(m_window.get(), QStringLiteral("operationCombo")), QStringLiteral("div"));
    edit(QStringLiteral("operandAEdit"))->setText(QStringLiteral("-17"));
    edit(QStringLiteral("operandBEdit"))->setText(QStringLiteral("5"));
    edit(QStringLiteral("columnBaseEdit"))->setText(QStringLiteral("10"));
    QVERIFY(solveAndWait());
    const QString path = m_dir->filePath(QStringLiteral("решение.pdf"));
    QString opened;
    whenModal([&opened, &path](QWidget *modal) {
        opened = modal->objectName();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(button(QStringLiteral("saveWorkingPdfButton")), Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("saveWorkingPdfDialog"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read back by poppler, not by Qt: the task, the check, the answer.
    const QString text = testing::poppler(QStringLiteral("pdftotext"), file.readAll());
    QVERIFY2(text.contains(QStringLiteral("(−17) : 5")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("(−17) = 5 · (−4) + 3")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ответ: -4, остаток 3")), qPrintable(text));
}

void TestSolverPage::printOpensItsDialog()
{
    convert(QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("2"));
    QVERIFY(solveAndWait());
    QString opened;
    whenModal([&opened](QWidget *modal) {
        opened = modal->objectName();
        qobject_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(button(QStringLiteral("printWorkingButton")), Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("printWorkingDialog"));
    // The page goes on working after the dialog.
    QCOMPARE(answerOf(view()), QStringLiteral("1111000"));
}

void TestSolverPage::printWithoutItsModuleSaysSo()
{
    convert(QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("2"));
    QVERIFY(solveAndWait());
    // Once a module is loaded it stays, so a missing one is tried in a process of its own.
    if (qEnvironmentVariableIsEmpty("PRACTICE_MISSING_PRINT_MODULE")) {
        QProcess child;
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        auto environment = child.processEnvironment();
        environment.insert(QStringLiteral("PRACTICE_MISSING_PRINT_MODULE"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("printWithoutItsModuleSaysSo")});
        QVERIFY(child.waitForFinished(kHangLimit));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardOutput().constData());
        return;
    }
    const QString missing = QDir(m_dir->path()).filePath(QStringLiteral("нет-модуля.so"));
    setPrintModulePath(missing);
    QString title, text;
    whenModal([&](QWidget *modal) {
        title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        qobject_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(button(QStringLiteral("printWorkingButton")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Печать"));
    QVERIFY2(text.startsWith(QStringLiteral("Не удалось напечатать решение: не открывается модуль печати"))
                 && text.contains(QDir::toNativeSeparators(missing)),
             qPrintable(text));
    QCOMPARE(answerOf(view()), QStringLiteral("1111000"));
}

QTEST_MAIN(TestSolverPage)
#include "tst_solverpage.moc"
