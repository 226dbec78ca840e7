// The trainer played by keyboard alone (Enter, Tab, mnemonics): a hint, a
// diagnosed mistake, «Ещё раз», a slip of form, the solution beside the
// answer, a «Контрольная» of five tasks; the records as they go to the log
// and the log read back. The real window, offscreen, found by objectName.
#include "practice/trainer/ResultsLog.h"
#include "practice/trainer/Task.h"
#include "practice/window/ExamDialog.h"
#include "practice/window/PracticeWindow.h"
#include "practice/window/TrainerPage.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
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

QWidget *focused()
{
    // A window comes back to the front after a dialog only when the platform gets round to it.
    if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000))
        qFatal("no widget has the focus");
    return QApplication::focusWidget();
}

void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), key, modifiers);
}

// A mnemonic: Alt and the underlined letter, sent where the focus is. A
// button's mnemonic clicks it after a short animation, so that is waited for.
void alt(QChar letter)
{
    const Qt::Key key = Qt::Key(letter.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, focused(), key, QString(letter), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, focused(), key, QString(letter), Qt::AltModifier);
    QTest::qWait(250);
}

QString decimal(const QString &record, int base)
{
    mpz_class value;
    value.set_str(record.toStdString(), base);
    return QString::fromStdString(value.get_str(10));
}

} // namespace

class TestTrainerKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trainerByKeyboardAlone();
    void cancelledNameIsAskedAgain();
    void examOfFiveTasks();
    void examOfChosenKinds();

private:
    std::unique_ptr<QTemporaryDir> m_logDir;
    std::unique_ptr<PracticeWindow> m_window;
    QList<LogRecord> m_records;

    QString text(const QString &name) { return child<QLabel>(m_window.get(), name)->text(); }
    void startSeries(const QString &kind, const QString &level, const QString &seed);
};

void TestTrainerKeyboard::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_trainerkeyboard"));
}

void TestTrainerKeyboard::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("trainer/pupil"), QStringLiteral("Иванова Мария"));
    QSettings().setValue(QStringLiteral("trainer/class"), QStringLiteral("8А"));
    m_logDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_logDir->isValid());
    m_window = std::make_unique<PracticeWindow>(m_logDir->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The trainer is built when its tab is first chosen, as a pupil does.
    auto *tabs = child<QTabWidget>(m_window.get(), QStringLiteral("pageTabs"));
    tabs->setCurrentIndex(1);
    auto *page = m_window->trainerPage();
    QCOMPARE(tabs->currentWidget(), page);
    m_records.clear();
    connect(page, &TrainerPage::recorded, this, [this](const LogRecord &record) { m_records << record; });
}

void TestTrainerKeyboard::cleanup()
{
    m_window.reset();
    m_logDir.reset();
    QSettings().clear();
}

void TestTrainerKeyboard::startSeries(const QString &kind, const QString &level, const QString &seed)
{
    auto *kinds = child<QComboBox>(m_window.get(), QStringLiteral("trainerKindCombo"));
    kinds->setCurrentIndex(kinds->findData(kind));
    auto *levels = child<QComboBox>(m_window.get(), QStringLiteral("trainerLevelCombo"));
    levels->setCurrentIndex(levels->findData(level));
    child<QLineEdit>(m_window.get(), QStringLiteral("trainerSeedEdit"))->setText(seed);
    alt(QChar(u'н')); // «Начать»
}

void TestTrainerKeyboard::trainerByKeyboardAlone()
{
    // A series whose second task is answered in a base other than 10.
    int seed = 400;
    while (generateTasks(QStringLiteral("convert-int"), QStringLiteral("basic"), seed, 2)[1].answerBase == 10)
        ++seed;
    startSeries(QStringLiteral("convert-int"), QStringLiteral("basic"), QString::number(seed));
    const QList<Task> tasks = generateTasks(QStringLiteral("convert-int"), QStringLiteral("basic"), seed, 4);
    auto *answer = child<QLineEdit>(m_window.get(), QStringLiteral("answerEdit"));
    auto *working = child<QTextBrowser>(m_window.get(), QStringLiteral("trainerWorkingView"));

    // Task 1: the focus waits in the answer field; Enter checks, Enter goes on.
    QCOMPARE(text(QStringLiteral("taskText")), tasks[0].text);
    QCOMPARE(focused(), answer);
    type(tasks[0].answer.toLower());
    press(Qt::Key_Return);
    QVERIFY2(text(QStringLiteral("verdictLabel")).contains(QStringLiteral("Верно")), qPrintable(text(QStringLiteral("verdictLabel"))));
    QVERIFY(text(QStringLiteral("verdictLabel")).contains(tasks[0].answer.toLower()));
    QCOMPARE(focused(), answer);
    press(Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("taskText")), tasks[1].text);
    QCOMPARE(focused(), answer);

    // Task 2: two steps of the working as a hint, then the answer in the wrong base.
    alt(QChar(u'з')); // «Подсказка»
    QVERIFY2(working->toPlainText().contains(QStringLiteral("шаг 1 из")), qPrintable(working->toPlainText()));
    QVERIFY(!working->toPlainText().contains(QStringLiteral("Ответ:")));
    // The answer is left for «Показать решение»: the hint stops before it.
    if (child<QPushButton>(m_window.get(), QStringLiteral("hintButton"))->isEnabled()) {
        alt(QChar(u'з'));
        QVERIFY(working->toPlainText().contains(QStringLiteral("шаг 2 из")));
    }
    QVERIFY(!working->toPlainText().contains(QStringLiteral("Ответ:")));
    // A reader hears the hint as the page shows it, a step a line.
    const auto readerText = [working] {
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(working)->textInterface();
        return text->text(0, text->characterCount());
    };
    QVERIFY2(readerText().startsWith(QStringLiteral("Подсказка: шаг ")), qPrintable(readerText()));
    QVERIFY(readerText().contains(QStringLiteral("\n1. ")) && !readerText().contains(QStringLiteral("Ответ:")));
    const int base = tasks[1].answerBase;
    const QString inDecimal = base == 10 ? QString() : decimal(tasks[1].answer, base);
    QVERIFY(!inDecimal.isEmpty());
    QCOMPARE(focused(), answer);
    type(inDecimal);
    press(Qt::Key_Return);
    const QString verdict = text(QStringLiteral("verdictLabel"));
    QVERIFY2(verdict.contains(QStringLiteral("десятичной")) && verdict.contains(inDecimal), qPrintable(verdict + " / " + answer->text()));
    QVERIFY(!child<QPushButton>(m_window.get(), QStringLiteral("retryButton"))->isHidden());

    // «Ещё раз» by its mnemonic: the same task, a second attempt.
    alt(QChar(u'р'));
    QCOMPARE(focused(), answer);
    QCOMPARE(text(QStringLiteral("taskText")), tasks[1].text);
    answer->clear();
    // A slip of form first: digit groups split by a blank are not counted.
    type(tasks[1].answer.left(1) + QLatin1Char(' ') + tasks[1].answer.mid(1));
    press(Qt::Key_Return);
    QVERIFY2(text(QStringLiteral("verdictLabel")).contains(QStringLiteral("без пробелов")), qPrintable(text(QStringLiteral("verdictLabel"))));
    QCOMPARE(m_records.size(), 2);
    answer->clear();
    type(tasks[1].answer);
    press(Qt::Key_Return);
    QVERIFY(text(QStringLiteral("verdictLabel")).contains(QStringLiteral("Попытка 2")));

    // «Показать решение»: the right answer beside the pupil's.
    alt(QChar(u'е'));
    QVERIFY(text(QStringLiteral("rightAnswerLabel")).contains(QStringLiteral("Верный ответ: <b>%1</b>").arg(tasks[1].answer)));
    QVERIFY(working->toPlainText().contains(QStringLiteral("Ответ: ") + tasks[1].answer));
    QVERIFY2(readerText().endsWith(QStringLiteral("\nОтвет: %1\n").arg(tasks[1].answer)), qPrintable(readerText()));
    QVERIFY(!readerText().contains(QChar(0xFDD0)) && readerText().contains(QStringLiteral("₁₀")));

    // Tab leaves the answer field for the buttons, Shift+Tab comes back.
    press(Qt::Key_Tab);
    QVERIFY(focused() != answer);
    QVERIFY(qobject_cast<QPushButton *>(focused()));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), answer);

    // Task 3 by Enter: a wrong answer, then the working, after which no retry.
    press(Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("taskText")), tasks[2].text);
    type(QStringLiteral("1"));
    press(Qt::Key_Return);
    alt(QChar(u'е'));
    QVERIFY(child<QLineEdit>(m_window.get(), QStringLiteral("answerEdit"))->isReadOnly());
    QVERIFY(child<QPushButton>(m_window.get(), QStringLiteral("retryButton"))->isHidden());
    // «Следующее задание» by its mnemonic.
    alt(QChar(u'д'));
    QCOMPARE(text(QStringLiteral("taskText")), tasks[3].text);

    // What the page sent to the log, and what the log holds.
    QCOMPARE(m_records.size(), 4);
    const struct
    {
        int number, attempt;
        bool right, hint;
        QString mistake, given;
    } expected[] = {
        {1, 1, true, false, {}, tasks[0].answer.toLower()},
        {2, 1, false, true, QStringLiteral("decimal-value"), inDecimal},
        {2, 2, true, true, {}, tasks[1].answer},
        {3, 1, false, false, {}, QStringLiteral("1")},
    };
    const QList<LogRecord> log = readLogFolder(m_logDir->path());
    QCOMPARE(log.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const LogRecord &r = m_records[i];
        QCOMPARE(r.number, expected[i].number);
        QCOMPARE(r.attempt, expected[i].attempt);
        QCOMPARE(r.right, expected[i].right);
        QCOMPARE(r.hint, expected[i].hint);
        QCOMPARE(r.mistake, expected[i].mistake);
        QCOMPARE(r.given, expected[i].given);
        QCOMPARE(r.pupilClass, QStringLiteral("8А"));
        QVERIFY(r.work.isEmpty());
        QCOMPARE(log[i].given, expected[i].given);
        QCOMPARE(log[i].right, expected[i].right);
        QCOMPARE(log[i].task, tasks[expected[i].number - 1].text);
        QCOMPARE(log[i].pupil, QStringLiteral("Иванова Мария"));
    }

    // The same series started again: its tasks are attempts, not new tasks.
    alt(QChar(u'н'));
    QCOMPARE(text(QStringLiteral("taskText")), tasks[0].text);
    type(tasks[0].answer);
    press(Qt::Key_Return);
    QVERIFY(text(QStringLiteral("verdictLabel")).contains(QStringLiteral("Попытка 2")));
    QCOMPARE(m_records.size(), 5);
    QCOMPARE(m_records[4].number, 1);
    QCOMPARE(m_records[4].attempt, 2);
}

void TestTrainerKeyboard::cancelledNameIsAskedAgain()
{
    QSettings().remove(QStringLiteral("trainer/pupil"));
    startSeries(QStringLiteral("codes"), QStringLiteral("basic"), QStringLiteral("5"));
    const QList<Task> tasks = generateTasks(QStringLiteral("codes"), QStringLiteral("basic"), 5, 2);
    int asked = 0;
    // Cancelled once, then given with blanks around and a class in small letters.
    std::function<void()> answerDialog = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(0, answerDialog);
            return;
        }
        QCOMPARE(modal->objectName(), QStringLiteral("pupilDialog"));
        if (++asked == 1) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        child<QLineEdit>(modal, QStringLiteral("pupilNameEdit"))->setText(QStringLiteral("  Пётр   Сидоров "));
        child<QLineEdit>(modal, QStringLiteral("pupilClassEdit"))->setText(QStringLiteral("8б"));
        QTest::keyClick(child<QLineEdit>(modal, QStringLiteral("pupilClassEdit")), Qt::Key_Return);
    };
    QTimer::singleShot(0, answerDialog);
    type(tasks[0].answer);
    press(Qt::Key_Return);
    QCOMPARE(asked, 1);
    QVERIFY(text(QStringLiteral("verdictLabel")).contains(QStringLiteral("Верно")));
    press(Qt::Key_Return);
    QTimer::singleShot(0, answerDialog);
    type(tasks[1].answer);
    press(Qt::Key_Return);
    QCOMPARE(asked, 2);
    QCOMPARE(m_records.size(), 2);
    QCOMPARE(m_records[0].pupil, QString());
    QCOMPARE(m_records[1].pupil, QStringLiteral("Пётр Сидоров"));
    QCOMPARE(m_records[1].pupilClass, QStringLiteral("8Б"));
    QCOMPARE(text(QStringLiteral("pupilLabel")), QStringLiteral("Пётр Сидоров, 8Б"));
    // The name is heard with the one control of its row, which «Ученик:» labels.
    auto *change = child<QPushButton>(m_window.get(), QStringLiteral("changePupilButton"));
    QCOMPARE(change->accessibleDescription(), QStringLiteral("Ученик: Пётр Сидоров, 8Б"));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(change);
    const auto labels = button->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.constFirst().first->text(QAccessible::Name), QStringLiteral("Ученик:"));
}

void TestTrainerKeyboard::examOfFiveTasks()
{
    alt(QChar(u'к')); // «Контрольная…»
    auto *dialog = child<ExamDialog>(m_window.get(), QStringLiteral("examDialog"));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QList<LogRecord> records;
    connect(dialog, &ExamDialog::recorded, this, [&records](const LogRecord &r) { records << r; });

    // ЕГЭ, five tasks, variant 31: the kinds of the ЕГЭ, task i of kind i mod n.
    alt(QChar(u'е'));
    QVERIFY(child<QWidget>(dialog, QStringLiteral("examEgeRadio"))->hasFocus());
    alt(QChar(u'р')); // «Вариант»
    QCOMPARE(focused(), child<QLineEdit>(dialog, QStringLiteral("examSeedEdit")));
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("31"));
    alt(QChar(u'н'));
    QList<Task> expected;
    QList<TaskKind> ege;
    for (const TaskKind &kind : taskKinds())
        if (kind.id.startsWith(QLatin1String("ege")))
            ege << kind;
    QVERIFY(!ege.isEmpty());
    for (int i = 0; i < 5; ++i) {
        const TaskKind &kind = ege[i % ege.size()];
        expected << generateTasks(kind.id, kind.levels.contains("ege") ? QStringLiteral("ege") : kind.levels.last(), 31,
                                  i / int(ege.size()) + 1).last();
    }
    QVERIFY(!child<QLabel>(dialog, QStringLiteral("examTimeLabel"))->text().isEmpty());
    // Right, wrong, none, right, wrong; Enter goes from one answer to the next.
    const QStringList given{expected[0].answer, expected[1].answer + QStringLiteral("1"), QString(),
                            expected[3].answer, QStringLiteral("1")};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("examTaskText%1").arg(i + 1))->text(), expected[i].text);
        QCOMPARE(focused(), child<QLineEdit>(dialog, QStringLiteral("examAnswerEdit%1").arg(i + 1)));
        type(given[i]);
        if (i < 4)
            press(Qt::Key_Return);
    }
    // No verdict and no working until the end.
    QVERIFY(records.isEmpty());
    QVERIFY(child<QTextBrowser>(dialog, QStringLiteral("examResultView"))->toPlainText().isEmpty());
    alt(QChar(u'з')); // «Завершить»
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("examScoreLabel"))->text(), QStringLiteral("Результат: 2 из 5"));
    const QString result = child<QTextBrowser>(dialog, QStringLiteral("examResultView"))->toPlainText();
    for (const Task &task : expected)
        QVERIFY2(result.contains(QStringLiteral("Верный ответ: ") + task.answer), qPrintable(result));
    QVERIFY(result.contains(QStringLiteral("Нет ответа")));

    // One work in the log: five records with one work id.
    QCOMPARE(records.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(records[i].work, records[0].work);
        QCOMPARE(records[i].kind, expected[i].kind);
        QCOMPARE(records[i].number, expected[i].number);
        QCOMPARE(records[i].right, i == 0 || i == 3);
        QCOMPARE(records[i].given, given[i]);
    }
    QVERIFY(!records[0].work.isEmpty());
    const QList<LogRecord> log = readLogFolder(m_logDir->path());
    QCOMPARE(log.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(log[i].task, expected[i].text);
        QCOMPARE(log[i].right, i == 0 || i == 3);
    }
    alt(QChar(u'з')); // «Закрыть»
    QTRY_VERIFY(!m_window->findChild<ExamDialog *>(QStringLiteral("examDialog")));
}

void TestTrainerKeyboard::examOfChosenKinds()
{
    alt(QChar(u'к'));
    auto *dialog = child<ExamDialog>(m_window.get(), QStringLiteral("examDialog"));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *pages = child<QStackedWidget>(dialog, QStringLiteral("examPages"));
    // Chosen kinds, none ticked: the work does not start.
    alt(QChar(u'в'));
    alt(QChar(u'н'));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("examSetupPage"));
    QVERIFY(!child<QLabel>(dialog, QStringLiteral("examSetupError"))->text().isEmpty());
    // Two kinds ticked, seven tasks: they take turns, each series numbered on.
    auto *kinds = child<QListWidget>(dialog, QStringLiteral("examKindsList"));
    const QList<QPair<QString, QString>> chosen{{"codes", "advanced"}, {"convert-248", "basic"}};
    for (int i = 0; i < kinds->count(); ++i) {
        const QPair<QString, QString> item{kinds->item(i)->data(Qt::UserRole).toString(),
                                           kinds->item(i)->data(Qt::UserRole + 1).toString()};
        if (chosen.contains(item))
            kinds->item(i)->setCheckState(Qt::Checked);
    }
    child<QSpinBox>(dialog, QStringLiteral("examCountSpin"))->setValue(7);
    child<QLineEdit>(dialog, QStringLiteral("examSeedEdit"))->setText(QStringLiteral("12"));
    alt(QChar(u'н'));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("examWorkPage"));
    for (int i = 0; i < 7; ++i) {
        // In the list's order: convert-248 comes before codes.
        const auto &[kind, level] = chosen[1 - i % 2];
        const Task expected = generateTasks(kind, level, 12, i / 2 + 1).last();
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("examTaskText%1").arg(i + 1))->text(), expected.text);
    }
    // Closed in the middle, the work is marked and recorded, not lost.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("examResultPage"));
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("examScoreLabel"))->text(), QStringLiteral("Результат: 0 из 7"));
    QCOMPARE(readLogFolder(m_logDir->path()).size(), 7);
}

QTEST_MAIN(TestTrainerKeyboard)
#include "tst_trainerkeyboard.moc"
