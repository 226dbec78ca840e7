// The «Практикум» window as a pupil and a teacher use it: the real window,
// offscreen, its controls looked up by objectName.
#include "UnknownDigitsBruteForce.h"
#include "practice/trainer/LogFormat.h"
#include "practice/trainer/ResultsLog.h"
#include "practice/trainer/Task.h"
#include "practice/window/JournalPage.h"
#include "practice/window/JournalViews.h"
#include "practice/window/PracticeWindow.h"
#include "practice/window/ShareChart.h"
#include "practice/window/SolverPage.h"
#include "WindowTestSupport.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <tuple>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gmpxx.h>

#include <functional>
#include <sys/stat.h>
#include <memory>

using namespace practice;
using namespace practice::testing;

namespace {

// "name=value" pairs: a line edit gets the text, a combo box the item.
void fill(QWidget *root, const QStringList &fields)
{
    for (const QString &field : fields) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        const QString value = field.section(QLatin1Char('='), 1);
        if (auto *combo = root->findChild<QComboBox *>(name))
            choose(combo, value);
        else
            child<QLineEdit>(root, name)->setText(value);
    }
}

// The answer line of the working as a reader sees it, and the remainder.
QStringList shownAnswer(QTextBrowser *view)
{
    static const QRegularExpression line(QStringLiteral("^[\\s\\x{00A0}]*Ответ: (.+?)(?:, остаток (.+))?$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(view->toPlainText());
    if (!match.hasMatch())
        return {};
    return {match.captured(1).trimmed(), match.captured(2).trimmed()};
}

QString upper(const mpz_class &value, int base)
{
    return QString::fromStdString(value.get_str(base)).toUpper();
}

QString titleOf(const QString &id)
{
    for (const TaskKind &kind : taskKinds())
        if (kind.id == id)
            return kind.title;
    qFatal("no kind %s", qPrintable(id));
}

} // namespace

class TestPracticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void solverShowsWorking_data();
    void solverShowsWorking();
    void badInputShownBesideItsField_data();
    void badInputShownBesideItsField();
    void enterSolves();

    void trainerSessionIsLoggedAndSummarized();
    void wrongAnswerThenRetryOrWorking();
    void examKindsShowTheirWorking_data();
    void examKindsShowTheirWorking();
    void enterChecksThenMovesOn();
    void pupilIsAskedOnceAndKept();
    void unwritableLogIsReportedOnceAndTrainingGoesOn();
    void sameSeedGivesSameTasks();

    void journalReadsEveryFileOfTheFolder();
    void journalReadsOnlyWhenShownAndNamesFilesLeftOut();
    void namesFromTheLogNeitherWidenNorFormat();
    void folderChangedWhileReading();
    void variantsDialogOpensModal();
    void logFolderComesFromArgumentsThenSettings();
    void logFolderChosenInTheWindowIsUsedAndKept();
    void unreadableSettingsAreSetAside_data();
    void unreadableSettingsAreSetAside();

private:
    std::unique_ptr<QTemporaryDir> m_logDir;
    std::unique_ptr<PracticeWindow> m_window;

    void makeWindow(const QString &folder);
    QTabWidget *tabs() { return child<QTabWidget>(m_window.get(), QStringLiteral("pageTabs")); }
    void showPage(const QString &name)
    {
        // Each page is built at the first choice of its tab.
        tabs()->setCurrentIndex(QStringList{QStringLiteral("solverPage"), QStringLiteral("trainerPage"),
                                            QStringLiteral("journalPage")}
                                    .indexOf(name));
        QCOMPARE(tabs()->currentWidget()->objectName(), name);
        if (name == QLatin1String("journalPage"))
            waitForJournal();
    }
    // The journal reads in a worker thread; its figures are there once it is done.
    void waitForJournal()
    {
        auto *journal = m_window->journalPage();
        QTRY_VERIFY_WITH_TIMEOUT(!journal->isReading(), 60000);
    }
    QString seed() { return child<QLineEdit>(m_window.get(), QStringLiteral("trainerSeedEdit"))->text(); }
    void startTrainer(const QString &kind, const QString &level, const QString &seed);
    void answer(const QString &text);
    QPushButton *button(const QString &name) { return child<QPushButton>(m_window.get(), name); }
    // Clicks «Решить» (or runs trigger) and waits for the working, which is
    // made off the GUI thread, or for the error.
    void solveAndWait(const std::function<void()> &trigger = {})
    {
        QSignalSpy shown(child<SolverPage>(m_window.get(), QStringLiteral("solverPage")), &SolverPage::workingShown);
        if (trigger)
            trigger();
        else
            QTest::mouseClick(button(QStringLiteral("solveButton")), Qt::LeftButton);
        QVERIFY(shown.wait(kHangLimit));
    }
};

void TestPracticeWindow::initTestCase()
{
    // Settings and data folders of the test's own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_practicewindow"));
}

void TestPracticeWindow::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("trainer/pupil"), QStringLiteral("Иванова Мария"));
    m_logDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_logDir->isValid());
    makeWindow(m_logDir->path());
}

void TestPracticeWindow::cleanup()
{
    m_window.reset();
    m_logDir.reset();
    QSettings().clear();
}

void TestPracticeWindow::makeWindow(const QString &folder)
{
    m_window.reset();
    m_window = std::make_unique<PracticeWindow>(folder);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPracticeWindow::startTrainer(const QString &kind, const QString &level, const QString &seed)
{
    showPage(QStringLiteral("trainerPage"));
    choose(child<QComboBox>(m_window.get(), QStringLiteral("trainerKindCombo")), kind);
    choose(child<QComboBox>(m_window.get(), QStringLiteral("trainerLevelCombo")), level);
    child<QLineEdit>(m_window.get(), QStringLiteral("trainerSeedEdit"))->setText(seed);
    QTest::mouseClick(button(QStringLiteral("trainerStartButton")), Qt::LeftButton);
}

void TestPracticeWindow::answer(const QString &text)
{
    auto *edit = child<QLineEdit>(m_window.get(), QStringLiteral("answerEdit"));
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::mouseClick(button(QStringLiteral("checkButton")), Qt::LeftButton);
}

void TestPracticeWindow::solverShowsWorking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("remainder");

    QTest::newRow("integer 10 to 2")
        << "convert" << QStringList{"numberEdit=120", "fromBaseEdit=10", "toBaseEdit=2"}
        << upper(120, 2) << QString();
    QTest::newRow("integer 16 to 36")
        << "convert" << QStringList{"numberEdit=3f6a9b", "fromBaseEdit=16", "toBaseEdit=36"}
        << upper(mpz_class("3f6a9b", 16), 36) << QString();
    // Textbook: 0,1 has the period 0011 in binary.
    QTest::newRow("fraction 10 to 2")
        << "convert" << QStringList{"numberEdit=0,1", "fromBaseEdit=10", "toBaseEdit=2"} << "0,0(0011)"
        << QString();
    QTest::newRow("periodic to decimal")
        << "convert" << QStringList{"numberEdit=0,(3)", "fromBaseEdit=10", "toBaseEdit=10"} << "0,(3)"
        << QString();
    QTest::newRow("add")
        << "column"
        << QStringList{"operationCombo=add", "operandAEdit=101", "operandBEdit=11", "columnBaseEdit=2"}
        << upper(mpz_class("101", 2) + mpz_class("11", 2), 2) << QString();
    QTest::newRow("subtract to negative")
        << "column"
        << QStringList{"operationCombo=sub", "operandAEdit=11", "operandBEdit=1010000", "columnBaseEdit=2"}
        << upper(mpz_class("11", 2) - mpz_class("1010000", 2), 2) << QString();
    QTest::newRow("multiply in 7")
        << "column"
        << QStringList{"operationCombo=mul", "operandAEdit=2546", "operandBEdit=36", "columnBaseEdit=7"}
        << upper(mpz_class("2546", 7) * mpz_class("36", 7), 7) << QString();
    QTest::newRow("divide in 16 with remainder")
        << "column"
        << QStringList{"operationCombo=div", "operandAEdit=3F7", "operandBEdit=6", "columnBaseEdit=16"}
        << upper(mpz_class("3F7", 16) / 6, 16) << upper(mpz_class("3F7", 16) % 6, 16);
    QTest::newRow("complement code")
        << "code" << QStringList{"codeNumberEdit=-5", "bitsCombo=8", "codeFormCombo=complement"}
        << upper(256 - 5, 2) << QString();
    QTest::newRow("inverse code in 16 bits")
        << "code" << QStringList{"codeNumberEdit=-300", "bitsCombo=16", "codeFormCombo=inverse"}
        << upper(65535 - 300, 2) << QString();
    QTest::newRow("code back to a number")
        << "code" << QStringList{"codeNumberEdit=11111011", "bitsCombo=8", "codeFormCombo=complement"} << "-5"
        << QString();

    mpz_class power4, power2;
    mpz_ui_pow_ui(power4.get_mpz_t(), 4, 2013);
    mpz_ui_pow_ui(power2.get_mpz_t(), 2, 2012);
    const std::string binary = mpz_class(power4 + power2 - 16).get_str(2);
    QTest::newRow("ones of an exam expression")
        << "digits" << QStringList{"expressionEdit=4^2013+2^2012-16", "digitsBaseEdit=2", "digitEdit=1"}
        << QString::number(std::count(binary.begin(), binary.end(), '1')) << QString();
    // Pasted from a task's text: superscripts, the minus sign, base 49 and gt:9.
    mpz_class v49 = 0, p;
    for (const auto &[c, b, e] : {std::tuple{6, 2401, 1525}, {5, 343, 1524}, {-4, 49, 1523}, {3, 49, 1522}, {-2, 7, 1521}}) {
        mpz_ui_pow_ui(p.get_mpz_t(), ulong(b), ulong(e));
        v49 += c * p;
    }
    v49 -= 21;
    int above9 = 0;
    for (mpz_class v = v49; v != 0;)
        above9 += mpz_fdiv_q_ui(v.get_mpz_t(), v.get_mpz_t(), 49) > 9;
    QTest::newRow("digits above 9 in base 49")
        << "digits"
        << QStringList{"expressionEdit=6·2401¹⁵²⁵ + 5·343¹⁵²⁴ − 4·49¹⁵²³ + 3·49¹⁵²² − 2·7¹⁵²¹ − 21", "digitsBaseEdit=49",
                       "digitEdit=gt:9"}
        << QString::number(above9) << QString();
    mpz_class power3;
    mpz_ui_pow_ui(power3.get_mpz_t(), 3, 500);
    QTest::newRow("all digits")
        << "digits" << QStringList{"expressionEdit=3^500", "digitsBaseEdit=7", "digitEdit="}
        << QString::number(power3.get_str(7).size()) << QString();

    // The tasks on unknown digits and bases, their answers by the brute force.
    const QString difference = QStringLiteral("8x121_13 - 7x575_13");
    QTest::newRow("unknown digit")
        << "unknown-digit" << QStringList{"unknownSumEdit=" + difference, "unknownDivisorEdit=19", "unknownLeastCombo=max"}
        << QString::fromStdString(brute::unknownDigit(brute::numbers(difference), 19, false)->value.get_str()) << QString();
    QTest::newRow("equality with x")
        << "equation" << QStringList{"equationEdit=19x61_12 + 3393x_17 = 60x05_15", "equationLeastCombo=min"}
        << QString::fromStdString(brute::equation(brute::numbers("19x61_12 + 3393x_17"), brute::numbers("60x05_15"), true)->value.get_str())
        << QString();
    const QString pairs = QStringLiteral("67xx3_12 + 2x9x_14 + 44xx3_15 - 2xy7_18");
    QTest::newRow("digit pairs")
        << "digit-pairs" << QStringList{"pairsSumEdit=" + pairs, "pairsDivisorEdit=77", "pairsCombineCombo=sum"}
        << QString::fromStdString(brute::digitPairs(brute::numbers(pairs), 77, false).result.get_str()) << QString();
    QTest::newRow("unknown base")
        << "unknown-base" << QStringList{"baseEqualityEdit=75*87 = 1xy2", "baseWordEdit=xy", "baseLeastCombo=min"}
        << QString::fromStdString(brute::unknownBase("75*87 = 1xy2", "xy", true)->value.get_str()) << QString();
}

void TestPracticeWindow::solverShowsWorking()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    QFETCH(QString, answer);
    QFETCH(QString, remainder);

    choose(child<QComboBox>(m_window.get(), QStringLiteral("exerciseKindCombo")), kind);
    fill(m_window.get(), fields);
    solveAndWait();

    auto *view = child<QTextBrowser>(m_window.get(), QStringLiteral("workingView"));
    QCOMPARE(shownAnswer(view), (QStringList{answer, remainder}));
    // The working is more than the answer, and the pupil can copy it.
    QVERIFY(view->toPlainText().size() > answer.size() + 40);
    QVERIFY(view->isReadOnly());
    QVERIFY(view->textInteractionFlags() & Qt::TextSelectableByMouse);
    for (QLabel *error : m_window->findChildren<QLabel *>(QRegularExpression(QStringLiteral("Error$"))))
        QVERIFY2(error->isHidden(), qPrintable(error->objectName()));
}

void TestPracticeWindow::badInputShownBesideItsField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("errorLabel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("fix");

    QTest::newRow("digit outside the base")
        << "convert" << QStringList{"numberEdit=129", "fromBaseEdit=8", "toBaseEdit=2"} << "numberError"
        << "Цифра 9 не существует в системе с основанием 8" << QStringList{"numberEdit=127"};
    QTest::newRow("empty number")
        << "convert" << QStringList{"numberEdit=", "fromBaseEdit=8", "toBaseEdit=2"} << "numberError"
        << "Пустое поле" << QStringList{"numberEdit=7"};
    QTest::newRow("empty base")
        << "convert" << QStringList{"numberEdit=12", "fromBaseEdit=", "toBaseEdit=2"} << "fromBaseError"
        << "Пустое поле" << QStringList{"fromBaseEdit=10"};
    QTest::newRow("base over 36")
        << "convert" << QStringList{"numberEdit=12", "fromBaseEdit=10", "toBaseEdit=37"} << "toBaseError"
        << "от 2 до 36" << QStringList{"toBaseEdit=36"};
    QTest::newRow("too long for its working")
        << "convert" << QStringList{"numberEdit=" + QString(10000, QLatin1Char('7')), "fromBaseEdit=10", "toBaseEdit=3"}
        << "numberError" << "слишком длинное" << QStringList{"numberEdit=77"};
    QTest::newRow("digit outside the column's base")
        << "column"
        << QStringList{"operationCombo=add", "operandAEdit=101", "operandBEdit=12", "columnBaseEdit=2"}
        << "operandBError" << "Цифра 2 не существует в системе с основанием 2" << QStringList{"operandBEdit=11"};
    QTest::newRow("division by zero")
        << "column"
        << QStringList{"operationCombo=div", "operandAEdit=101", "operandBEdit=0", "columnBaseEdit=2"}
        << "operandBError" << "на ноль" << QStringList{"operandBEdit=10"};
    QTest::newRow("base of 1")
        << "column" << QStringList{"operationCombo=mul", "operandAEdit=1", "operandBEdit=1", "columnBaseEdit=1"}
        << "columnBaseError" << "от 2 до 36" << QStringList{"columnBaseEdit=3"};
    QTest::newRow("code not a number")
        << "code" << QStringList{"codeNumberEdit=-5x", "bitsCombo=8", "codeFormCombo=direct"} << "codeNumberError"
        << "" << QStringList{"codeNumberEdit=-5"};
    QTest::newRow("code overflow")
        << "code" << QStringList{"codeNumberEdit=-300", "bitsCombo=8", "codeFormCombo=complement"}
        << "codeNumberError" << "Переполнение" << QStringList{"bitsCombo=16"};
    QTest::newRow("broken expression")
        << "digits" << QStringList{"expressionEdit=4^^2", "digitsBaseEdit=2", "digitEdit="} << "expressionError"
        << "" << QStringList{"expressionEdit=4^2"};
    QTest::newRow("digit for the count outside the base")
        << "digits" << QStringList{"expressionEdit=4^20", "digitsBaseEdit=2", "digitEdit=5"} << "digitError"
        << "" << QStringList{"digitEdit=0"};
    QTest::newRow("operand without its base")
        << "unknown-digit" << QStringList{"unknownSumEdit=12x4 + 1x2_15", "unknownDivisorEdit=14", "unknownLeastCombo=min"}
        << "unknownSumError" << "нет основания" << QStringList{"unknownSumEdit=12x4_15 + 1x2_15"};
    QTest::newRow("word of letters not in the equality")
        << "unknown-base" << QStringList{"baseEqualityEdit=75*87 = 1xy2", "baseWordEdit=yz", "baseLeastCombo=min"}
        << "baseWordError" << "букв равенства" << QStringList{"baseWordEdit=yx"};
}

void TestPracticeWindow::badInputShownBesideItsField()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    QFETCH(QString, errorLabel);
    QFETCH(QString, message);
    QFETCH(QStringList, fix);

    auto *view = child<QTextBrowser>(m_window.get(), QStringLiteral("workingView"));
    choose(child<QComboBox>(m_window.get(), QStringLiteral("exerciseKindCombo")), kind);
    // A solution shown before stays no longer than the input it belonged to.
    solveAndWait();
    fill(m_window.get(), fields);
    solveAndWait();

    auto *error = child<QLabel>(m_window.get(), errorLabel);
    QVERIFY(!error->isHidden());
    QVERIFY2(!error->text().isEmpty(), "an error with no message");
    QVERIFY2(error->text().contains(message), qPrintable(error->text()));
    QVERIFY(view->toPlainText().isEmpty());
    // Only the field at fault is marked.
    for (QLabel *other : m_window->findChildren<QLabel *>(QRegularExpression(QStringLiteral("Error$"))))
        if (other != error)
            QVERIFY2(other->isHidden(), qPrintable(other->objectName()));

    // The window goes on working once the field is put right.
    fill(m_window.get(), fix);
    solveAndWait();
    QVERIFY(error->isHidden());
    QVERIFY(!shownAnswer(view).isEmpty());
}

void TestPracticeWindow::enterSolves()
{
    choose(child<QComboBox>(m_window.get(), QStringLiteral("exerciseKindCombo")), QStringLiteral("convert"));
    fill(m_window.get(), {"numberEdit=255", "fromBaseEdit=10", "toBaseEdit=16"});
    solveAndWait([this] { QTest::keyClick(child<QLineEdit>(m_window.get(), QStringLiteral("toBaseEdit")), Qt::Key_Return); });
    QCOMPARE(shownAnswer(child<QTextBrowser>(m_window.get(), QStringLiteral("workingView"))).value(0),
             QStringLiteral("FF"));
}

void TestPracticeWindow::trainerSessionIsLoggedAndSummarized()
{
    // Six tasks of one kind, four of another; every other answer wrong.
    struct Played
    {
        Task task;
        QString given;
        bool right;
    };
    QList<Played> played;
    const QList<QPair<QString, int>> plan{{QStringLiteral("arithmetic"), 6}, {QStringLiteral("convert-int"), 4}};
    for (const auto &[kind, count] : plan) {
        startTrainer(kind, QStringLiteral("basic"), QStringLiteral("2024"));
        const QList<Task> tasks = generateTasks(kind, QStringLiteral("basic"), 2024, count);
        for (const Task &task : tasks) {
            QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text(), task.text);
            const bool right = played.size() % 2 == 0;
            // A wrong answer: the right one with a digit more.
            const QString given = right ? task.answer.toLower() : task.answer + QLatin1Char('1');
            answer(given);
            played.append({task, given, right});
            const QString verdict = child<QLabel>(m_window.get(), QStringLiteral("verdictLabel"))->text();
            QVERIFY2(verdict.contains(right ? QStringLiteral("Верно") : QStringLiteral("Неверно")),
                     qPrintable(verdict));
            QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
        }
    }
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("scoreLabel"))->text(),
             QStringLiteral("За эту сессию: ответов 10, верных 5"));
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("logErrorLabel"))->isHidden());

    // The log file holds one record per marked answer, in order.
    const ResultsLog log(m_logDir->path());
    QVERIFY(QFile::exists(log.filePath()));
    const QList<LogRecord> records = readLogFolder(m_logDir->path());
    QCOMPARE(records.size(), played.size());
    for (int i = 0; i < records.size(); ++i) {
        const LogRecord &record = records[i];
        QCOMPARE(record.pupil, QStringLiteral("Иванова Мария"));
        QCOMPARE(record.kind, played[i].task.kind);
        QCOMPARE(record.level, QStringLiteral("basic"));
        QCOMPARE(record.seed, quint64(2024));
        QCOMPARE(record.task, played[i].task.text);
        QCOMPARE(record.given, played[i].given);
        QCOMPARE(record.right, played[i].right);
        QVERIFY(record.seconds >= 0 && record.seconds < 300);
        QVERIFY(record.time.isValid());
    }

    // The journal: the pupil's row with a cell per kind, the class's totals
    // below, and the chart's bars from the same figures.
    showPage(QStringLiteral("journalPage"));
    auto *table = child<QTableView>(m_window.get(), QStringLiteral("journalTable"));
    QAbstractItemModel *model = table->model();
    QCOMPARE(model->rowCount(), 2);
    QStringList header, cells;
    for (int column = 0; column < model->columnCount(); ++column) {
        header << model->headerData(column, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
        cells << model->index(0, column).data().toString();
    }
    const QString arithmetic = titleOf(QStringLiteral("arithmetic"));
    const QString convert = titleOf(QStringLiteral("convert-int"));
    QCOMPARE(header.mid(0, 5), (QStringList{"Класс", "Ученик", arithmetic + " (базовый)", convert + " (базовый)", "Всего"}));
    QCOMPARE(cells.mid(1, 4), (QStringList{"Иванова Мария", "50 % (6)", "50 % (4)", "50 % (10)"}));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Все ученики"));
    const QList<ShareChart::Bar> bars = child<ShareChart>(m_window.get(), QStringLiteral("shareChart"))->bars();
    QCOMPARE(bars.size(), 2);
    QVERIFY(bars[0].label.startsWith(arithmetic));
    QCOMPARE(bars[0].tried, 6);
    QCOMPARE(bars[0].right, 3);
    QVERIFY(bars[1].label.startsWith(convert));
    QCOMPARE(bars[1].tried, 4);
    QCOMPARE(bars[1].right, 2);
}

void TestPracticeWindow::wrongAnswerThenRetryOrWorking()
{
    startTrainer(QStringLiteral("arithmetic"), QStringLiteral("basic"), QStringLiteral("77"));
    const QList<Task> tasks = generateTasks(QStringLiteral("arithmetic"), QStringLiteral("basic"), 77, 2);
    auto *retry = button(QStringLiteral("retryButton"));
    auto *solution = button(QStringLiteral("showSolutionButton"));
    auto *check = button(QStringLiteral("checkButton"));
    auto *working = child<QTextBrowser>(m_window.get(), QStringLiteral("trainerWorkingView"));
    QVERIFY(retry->isHidden());
    QVERIFY(solution->isHidden());

    // An empty answer is not marked.
    answer(QString());
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("verdictLabel"))->text().contains("Введите ответ"));
    QVERIFY(check->isEnabled());

    answer(QStringLiteral("0"));
    QVERIFY(!retry->isHidden());
    QVERIFY(!solution->isHidden());
    QVERIFY(!check->isEnabled());
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(check->isEnabled());
    QVERIFY(retry->isHidden());
    // Blanks around the answer do not count.
    answer(QStringLiteral("  ") + tasks[0].answer + QStringLiteral(" "));
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("verdictLabel"))->text().contains("Верно"));
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("scoreLabel"))->text(),
             QStringLiteral("За эту сессию: ответов 2, верных 1"));

    // The next task: wrong, then the working, after which it takes no answer.
    QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text(), tasks[1].text);
    QVERIFY(working->toPlainText().isEmpty());
    answer(tasks[1].answer + QStringLiteral("0"));
    QTest::mouseClick(solution, Qt::LeftButton);
    QVERIFY(!tasks[1].solve.isEmpty());
    const QString shown = working->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("Ответ: ") + tasks[1].answer), qPrintable(shown));
    QVERIFY(shown.size() > 100);
    QVERIFY(!check->isEnabled());
    QVERIFY(retry->isHidden());
    QVERIFY(child<QLineEdit>(m_window.get(), QStringLiteral("answerEdit"))->isReadOnly());

    // An ОГЭ sum shows each term in expanded form, then the decimal sum.
    startTrainer(QStringLiteral("oge10-sum"), QStringLiteral("oge"), QStringLiteral("3"));
    const Task sum = generateTasks(QStringLiteral("oge10-sum"), QStringLiteral("oge"), 3, 1).constFirst();
    QCOMPARE(sum.solve.first(), QStringLiteral("oge-sum"));
    answer(sum.answer + QStringLiteral("7"));
    QTest::mouseClick(solution, Qt::LeftButton);
    const QString sumWorking = working->toPlainText();
    QCOMPARE(sumWorking.count(QStringLiteral("развёрнутая форма")), 3);
    QVERIFY2(sumWorking.contains(QStringLiteral("= ") + sum.answer), qPrintable(sumWorking));
    QVERIFY(sumWorking.trimmed().endsWith(QStringLiteral("Ответ: ") + sum.answer));

    const QList<LogRecord> records = readLogFolder(m_logDir->path());
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[0].right, false);
    QCOMPARE(records[1].right, true);
    QCOMPARE(records[1].given, tasks[0].answer);
    QCOMPARE(records[2].right, false);
}

void TestPracticeWindow::examKindsShowTheirWorking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("method"); // a phrase of the working's own method
    QTest::newRow("ОГЭ sum") << "oge10-sum" << "oge" << "развёрнутая форма";
    QTest::newRow("ОГЭ compare") << "oge10-compare" << "oge" << "Сравниваем";
    QTest::newRow("ОГЭ ones") << "oge10-ones" << "oge" << "Считаем единицы";
    QTest::newRow("ЕГЭ 5") << "ege5" << "ege" << "Почему подходит именно эта строка";
}

// After a wrong answer «Показать решение» gives the exam's method and ends in
// the answer box. NUMSYS_SHOT_DIR, when set, keeps a picture of each.
void TestPracticeWindow::examKindsShowTheirWorking()
{
    QFETCH(QString, kind);
    QFETCH(QString, level);
    QFETCH(QString, method);
    m_window->resize(1100, 900);
    startTrainer(kind, level, QStringLiteral("12"));
    const Task task = generateTasks(kind, level, 12, 1).constFirst();
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text(), task.text);
    answer(task.answer + QStringLiteral("1"));
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("verdictLabel"))->text().contains(QStringLiteral("Неверно")));
    QTest::mouseClick(button(QStringLiteral("showSolutionButton")), Qt::LeftButton);
    auto *working = child<QTextBrowser>(m_window.get(), QStringLiteral("trainerWorkingView"));
    const QString shown = working->toPlainText();
    QVERIFY2(shown.contains(method), qPrintable(shown));
    QVERIFY2(shown.trimmed().endsWith(QStringLiteral("Ответ: ") + task.answer), qPrintable(shown));
    if (kind == QLatin1String("ege5"))
        QVERIFY(working->toHtml().contains(QStringLiteral("#ffd8a8"), Qt::CaseInsensitive));
    const QString folder = qEnvironmentVariable("NUMSYS_SHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(m_window->grab().save(folder + QLatin1Char('/') + kind + QStringLiteral(".png")));
}

void TestPracticeWindow::enterChecksThenMovesOn()
{
    startTrainer(QStringLiteral("convert-248"), QStringLiteral("advanced"), QStringLiteral("8"));
    const QList<Task> tasks = generateTasks(QStringLiteral("convert-248"), QStringLiteral("advanced"), 8, 2);
    auto *edit = child<QLineEdit>(m_window.get(), QStringLiteral("answerEdit"));
    QTest::keyClicks(edit, tasks[0].answer);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("verdictLabel"))->text().contains("Верно"));
    // A second Enter on the marked answer does not mark it again but moves on.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text(), tasks[1].text);
    QCOMPARE(readLogFolder(m_logDir->path()).size(), 1);
}

void TestPracticeWindow::pupilIsAskedOnceAndKept()
{
    QSettings().remove(QStringLiteral("trainer/pupil"));
    makeWindow(m_logDir->path());
    startTrainer(QStringLiteral("codes"), QStringLiteral("basic"), QStringLiteral("5"));
    const QList<Task> tasks = generateTasks(QStringLiteral("codes"), QStringLiteral("basic"), 5, 3);

    int asked = 0;
    QString dialogName;
    whenModal([&](QWidget *modal) {
        ++asked;
        dialogName = modal->objectName();
        child<QLineEdit>(modal, QStringLiteral("pupilNameEdit"))->setText(QStringLiteral("  Пётр   Сидоров "));
        child<QLineEdit>(modal, QStringLiteral("pupilClassEdit"))->setText(QStringLiteral(" 8б "));
        qobject_cast<QDialog *>(modal)->accept();
    });
    answer(tasks[0].answer);
    QCOMPARE(asked, 1);
    QCOMPARE(dialogName, QStringLiteral("pupilDialog"));
    QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
    // A second dialog would hang here; a timer would only hide that.
    answer(tasks[1].answer);
    QCOMPARE(asked, 1);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("pupilLabel"))->text(), QStringLiteral("Пётр Сидоров, 8Б"));

    const QList<LogRecord> records = readLogFolder(m_logDir->path());
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].pupil, QStringLiteral("Пётр Сидоров"));
    QCOMPARE(records[1].pupil, QStringLiteral("Пётр Сидоров"));

    // The next start of the program knows the name and does not ask.
    makeWindow(m_logDir->path());
    showPage(QStringLiteral("trainerPage"));
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("pupilLabel"))->text(), QStringLiteral("Пётр Сидоров, 8Б"));
    startTrainer(QStringLiteral("codes"), QStringLiteral("basic"), QStringLiteral("5"));
    answer(tasks[0].answer);
    QCOMPARE(readLogFolder(m_logDir->path()).size(), 3);

    // Another pupil at the same machine gives their name with «Сменить…».
    QString offered;
    whenModal([&offered](QWidget *modal) {
        auto *name = child<QLineEdit>(modal, QStringLiteral("pupilNameEdit"));
        offered = name->text();
        name->setText(QStringLiteral("Анна Белова"));
        qobject_cast<QDialog *>(modal)->accept();
    });
    QTest::mouseClick(button(QStringLiteral("changePupilButton")), Qt::LeftButton);
    QCOMPARE(offered, QStringLiteral("Пётр Сидоров"));
    QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
    answer(tasks[1].answer);
    QCOMPARE(readLogFolder(m_logDir->path()).constLast().pupil, QStringLiteral("Анна Белова"));
    QCOMPARE(QSettings().value(QStringLiteral("trainer/pupil")).toString(), QStringLiteral("Анна Белова"));
}

void TestPracticeWindow::unwritableLogIsReportedOnceAndTrainingGoesOn()
{
    // A file where the folder should be: no user, root included, can write there.
    const QString blocked = m_logDir->filePath(QStringLiteral("not-a-folder"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    makeWindow(blocked + QStringLiteral("/log"));
    startTrainer(QStringLiteral("convert-int"), QStringLiteral("basic"), QStringLiteral("9"));
    const QList<Task> tasks = generateTasks(QStringLiteral("convert-int"), QStringLiteral("basic"), 9, 3);

    auto *message = child<QLabel>(m_window.get(), QStringLiteral("logErrorLabel"));
    QVERIFY(message->isHidden());
    answer(tasks[0].answer);
    QVERIFY(!message->isHidden());
    QVERIFY2(message->text().contains(QStringLiteral("журнал")), qPrintable(message->text()));
    const QString first = message->text();
    for (int i = 1; i < 3; ++i) {
        QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
        QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text(), tasks[i].text);
        answer(tasks[i].answer);
        QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("verdictLabel"))->text().contains("Верно"));
    }
    QCOMPARE(message->text(), first);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("scoreLabel"))->text(),
             QStringLiteral("За эту сессию: ответов 3, верных 3"));
    // The journal of a missing folder is empty, not an error.
    showPage(QStringLiteral("journalPage"));
    QCOMPARE(child<QTableView>(m_window.get(), QStringLiteral("journalTable"))->model()->rowCount(), 0);
}

void TestPracticeWindow::sameSeedGivesSameTasks()
{
    // The seed a teacher reads off one machine gives the pupil's tasks on another.
    startTrainer(QStringLiteral("ege14-digits"), QStringLiteral("ege"), QStringLiteral("31337"));
    QStringList first;
    for (int i = 0; i < 3; ++i) {
        first << child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text();
        QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
    }
    makeWindow(m_logDir->path());
    startTrainer(QStringLiteral("ege14-digits"), QStringLiteral("ege"), QStringLiteral("31337"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskText"))->text(), first[i]);
        QTest::mouseClick(button(QStringLiteral("nextTaskButton")), Qt::LeftButton);
    }
    // «Новая серия» draws another seed and starts from its first task.
    QTest::mouseClick(button(QStringLiteral("trainerNewSeedButton")), Qt::LeftButton);
    QVERIFY(seed() != QStringLiteral("31337"));
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("taskNumberLabel"))->text(), QStringLiteral("Задание 1"));
}

void TestPracticeWindow::journalReadsEveryFileOfTheFolder()
{
    // Two machines writing into one shared folder.
    ResultsLog log(m_logDir->path());
    auto record = [](const QString &pupil, const QString &kind, bool right) {
        LogRecord r;
        r.time = QDateTime::currentDateTime();
        r.pupil = pupil;
        r.kind = kind;
        r.level = QStringLiteral("basic");
        r.seed = 1;
        r.task = QStringLiteral("задание");
        r.given = QStringLiteral("1");
        r.right = right;
        r.seconds = 3;
        return r;
    };
    for (int i = 0; i < 10; ++i)
        QVERIFY(log.append(record(QStringLiteral("Аня"), QStringLiteral("codes"), i < 7)));
    QVERIFY(QFile::rename(log.filePath(), m_logDir->filePath(QStringLiteral("other-host.csv"))));
    for (int i = 0; i < 9; ++i)
        QVERIFY(log.append(record(QStringLiteral("Боря"), QStringLiteral("codes"), i < 3)));
    QVERIFY(log.append(record(QStringLiteral("Аня"), QStringLiteral("ege5"), true)));

    showPage(QStringLiteral("journalPage"));
    auto *table = child<QTableView>(m_window.get(), QStringLiteral("journalTable"));
    QAbstractItemModel *model = table->model();
    // Аня and Боря, then the class's totals; codes and ЕГЭ 5 across.
    const int codes = ClassTableModel::FirstKindColumn, ege5 = codes + 1, total = codes + 2;
    auto row = [&](int r) {
        return QStringList{model->index(r, ClassTableModel::PupilColumn).data().toString(),
                           model->index(r, codes).data().toString(), model->index(r, ege5).data().toString(),
                           model->index(r, total).data().toString()};
    };
    QCOMPARE(row(0), (QStringList{"Аня", "70 % (10)", "100 % (1)", "73 % (11)"}));
    QCOMPARE(row(1), (QStringList{"Боря", "33 % (9)", "", "33 % (9)"}));
    QCOMPARE(row(2), (QStringList{"Все ученики", "53 % (19)", "100 % (1)", "55 % (20)"}));
    // Sorted by share as numbers, the totals staying last.
    table->sortByColumn(codes, Qt::AscendingOrder);
    QCOMPARE(row(0)[0], QStringLiteral("Боря"));
    QCOMPARE(row(2)[0], QStringLiteral("Все ученики"));
    // The cell's colour follows its share.
    QCOMPARE(model->index(0, codes).data(Qt::BackgroundRole).value<QColor>(), shareColour(3.0 / 9));
    // Ctrl+C copies the selected cells as a spreadsheet pastes them.
    table->selectionModel()->select(QItemSelection(model->index(0, ClassTableModel::PupilColumn), model->index(1, codes)),
                                    QItemSelectionModel::ClearAndSelect);
    QCOMPARE(selectedCellsText(table), QStringLiteral("Боря\t33 % (9)\nАня\t70 % (10)"));

    // The chart sums the class, then one pupil.
    auto *chart = child<ShareChart>(m_window.get(), QStringLiteral("shareChart"));
    QCOMPARE(chart->bars().size(), 2);
    QCOMPARE(chart->bars()[0].tried, 19);
    QCOMPARE(chart->bars()[0].right, 10);
    QCOMPARE(chart->bars()[1].tried, 1);
    choose(child<QComboBox>(m_window.get(), QStringLiteral("journalPupilCombo")), pupilKey(QStringLiteral("Боря")));
    QCOMPARE(chart->bars().size(), 1);
    QCOMPARE(chart->bars()[0].tried, 9);
    QCOMPARE(chart->bars()[0].right, 3);

    // A refresh reads lines written since, and keeps the pupil chosen.
    QVERIFY(log.append(record(QStringLiteral("Боря"), QStringLiteral("codes"), true)));
    QTest::mouseClick(button(QStringLiteral("journalRefreshButton")), Qt::LeftButton);
    waitForJournal();
    QCOMPARE(chart->bars()[0].tried, 10);
    QCOMPARE(chart->bars()[0].right, 4);
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("journalPupilCombo"))->currentText(), QStringLiteral("Боря"));

    // Боря's card: every task he tried, in time order.
    auto *card = child<QTableView>(m_window.get(), QStringLiteral("journalCardTable"));
    table->doubleClicked(model->index(0, ClassTableModel::PupilColumn));
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("journalCardPupilCombo"))->currentText(),
             QStringLiteral("Боря"));
    // The card is made in a worker thread, its texts read back from the log.
    QTRY_VERIFY(!m_window->journalPage()->isMakingCard());
    QCOMPARE(card->model()->rowCount(), 10);
    QCOMPARE(card->model()->index(0, JournalPage::CardVerdict).data().toString(), QStringLiteral("верно"));
    QCOMPARE(card->model()->index(5, JournalPage::CardVerdict).data().toString(), QStringLiteral("неверно"));

    // «Экспорт…» takes every record read: a header and the 21 answers, written
    // in a worker thread while the window goes on.
    QTemporaryDir exported;
    auto *journal = m_window->journalPage();
    QSignalSpy finished(journal, &JournalPage::exportFinished);
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        dialog->selectFile(exported.filePath(QStringLiteral("j.csv")));
        qobject_cast<QDialog *>(modal)->accept();
    });
    QTest::mouseClick(button(QStringLiteral("journalExportButton")), Qt::LeftButton);
    QVERIFY(finished.wait(30000) || finished.size() == 1);
    QCOMPARE(finished.first().at(1).toString(), QString());
    QVERIFY(button(QStringLiteral("journalExportButton"))->isEnabled());
    QFile records(exported.filePath(QStringLiteral("j-записи.csv")));
    QVERIFY(records.open(QIODevice::ReadOnly));
    QCOMPARE(records.readAll().count("\r\n"), 22);
}

void TestPracticeWindow::journalReadsOnlyWhenShownAndNamesFilesLeftOut()
{
    ResultsLog log(m_logDir->path());
    LogRecord r;
    r.time = QDateTime::currentDateTime();
    r.pupil = QStringLiteral("Аня");
    r.kind = QStringLiteral("codes");
    r.level = QStringLiteral("basic");
    r.task = QStringLiteral("задание");
    r.given = QStringLiteral("1");
    QVERIFY(log.append(r));
    // A pupil's traps: an endless device, a FIFO no one writes, a 64 GiB file of nothing.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_logDir->filePath(QStringLiteral("pc07.csv"))));
    QVERIFY(::mkfifo(QFile::encodeName(m_logDir->filePath(QStringLiteral("pc08.csv"))).constData(), 0644) == 0);
    {
        QFile sparse(m_logDir->filePath(QStringLiteral("pc09.csv")));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(qint64(64) << 30));
    }
    makeWindow(m_logDir->path());
    auto *journal = m_window->journalPage();
    auto *table = child<QTableView>(m_window.get(), QStringLiteral("journalTable"));
    auto *skipped = child<QLabel>(m_window.get(), QStringLiteral("journalSkippedLabel"));
    // Nothing is read before the page is shown.
    QVERIFY(!journal->isReading());
    QCOMPARE(table->model()->rowCount(), 0);
    tabs()->setCurrentWidget(journal);
    // The reading runs apart from the window's thread, which goes on meanwhile.
    QVERIFY(journal->isReading());
    auto *folder = child<QLabel>(m_window.get(), QStringLiteral("journalFolderLabel"));
    QVERIFY2(folder->text().endsWith(QStringLiteral(" — читаются…")), qPrintable(folder->text()));
    waitForJournal();
    QCOMPARE(folder->text(), QStringLiteral("Журналы в папке %1").arg(QDir::toNativeSeparators(m_logDir->path())));
    // The one pupil and the class's totals.
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(skipped->isVisible());
    const QStringList lines = skipped->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[1].startsWith(QStringLiteral("pc07.csv — символическая ссылка")), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("pc08.csv — не обычный файл")), qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith(QStringLiteral("pc09.csv — файл больше")), qPrintable(lines[3]));
    // Once they are gone the note is too.
    for (const char *name : {"pc07.csv", "pc08.csv", "pc09.csv"})
        QVERIFY(QFile::remove(m_logDir->filePath(QString::fromLatin1(name))));
    QTest::mouseClick(button(QStringLiteral("journalRefreshButton")), Qt::LeftButton);
    waitForJournal();
    QVERIFY(!skipped->isVisible());
    QCOMPARE(table->model()->rowCount(), 2);
}

void TestPracticeWindow::namesFromTheLogNeitherWidenNorFormat()
{
    ResultsLog log(m_logDir->path());
    const QString longName = QString(2000, QChar(u'Ж'));
    const QString markup = QStringLiteral("<b>Вася</b><img src=\"x.png\">");
    auto record = [](const QString &pupil, const QString &kind) {
        LogRecord r;
        r.time = QDateTime::currentDateTime();
        r.pupil = pupil;
        r.kind = kind;
        r.level = QStringLiteral("basic");
        r.task = QStringLiteral("задание");
        r.given = QStringLiteral("1");
        return r;
    };
    QVERIFY(log.append(record(longName, QStringLiteral("codes"))));
    QVERIFY(log.append(record(markup, QStringLiteral("codes"))));
    // Kinds the program does not know, each a bar of the chart, in the log's
    // own bytes (3,000 appends would each wait for the disk).
    QByteArray kinds = logHeader();
    for (int i = 0; i < 3000; ++i)
        kinds += encodeLogRecord(record(QStringLiteral("Аня"), QStringLiteral("kind-%1-").arg(i) + QString(150, QChar(u'к'))));
    QFile other(m_logDir->filePath(QStringLiteral("other-host.csv")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    QCOMPARE(other.write(kinds), kinds.size());
    other.close();
    QSettings().setValue(QStringLiteral("trainer/pupil"), markup + longName);
    makeWindow(m_logDir->path());
    showPage(QStringLiteral("journalPage"));
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("journalPupilCombo"))->count(), 4);
    // Three pupils and the class's totals; 3,001 kinds across, then the totals and the time.
    QCOMPARE(child<QTableView>(m_window.get(), QStringLiteral("journalTable"))->model()->rowCount(), 4);
    QCOMPARE(child<QTableView>(m_window.get(), QStringLiteral("journalTable"))->model()->columnCount(),
             ClassTableModel::FirstKindColumn + 3001 + 2);
    // However long, the names fit a 1280 × 1024 screen.
    const QSize needed = m_window->minimumSizeHint().expandedTo(m_window->minimumSize());
    QVERIFY2(needed.width() <= 1280 && needed.height() <= 1024,
             qPrintable(QStringLiteral("%1 × %2").arg(needed.width()).arg(needed.height())));
    QVERIFY(child<QComboBox>(m_window.get(), QStringLiteral("journalPupilCombo"))->sizeHint().width() <= 1280);
    // So does the share chart, a bar for each of the 3,001 kinds.
    child<QTabWidget>(m_window.get(), QStringLiteral("journalTabs"))->setCurrentIndex(1);
    QVERIFY(child<QWidget>(m_window.get(), QStringLiteral("shareChart"))->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize charted = m_window->minimumSizeHint();
    QVERIFY2(charted.height() <= 1024, qPrintable(QString::number(charted.height())));
    // The trainer's pupil label shows the name as typed, not as markup.
    showPage(QStringLiteral("trainerPage"));
    auto *pupil = child<QLabel>(m_window.get(), QStringLiteral("pupilLabel"));
    QCOMPARE(pupil->textFormat(), Qt::PlainText);
    QVERIFY(pupil->text().startsWith(markup));
    QVERIFY(pupil->text().size() < 100);
    QCOMPARE(pupil->toolTip(), markup + longName);
    const QSize after = m_window->minimumSizeHint();
    QVERIFY2(after.width() <= 1280 && after.height() <= 1024,
             qPrintable(QStringLiteral("%1 × %2").arg(after.width()).arg(after.height())));
}

void TestPracticeWindow::folderChangedWhileReading()
{
    QTemporaryDir other;
    for (const auto &[folder, pupil] : {std::pair{m_logDir->path(), QStringLiteral("Аня")},
                                        std::pair{other.path(), QStringLiteral("Боря")}}) {
        ResultsLog log(folder);
        LogRecord r;
        r.time = QDateTime::currentDateTime();
        r.pupil = pupil;
        r.kind = QStringLiteral("codes");
        r.level = QStringLiteral("basic");
        QVERIFY(log.append(r));
    }
    auto *journal = m_window->journalPage();
    tabs()->setCurrentWidget(journal);
    QVERIFY(journal->isReading());
    // The first folder's reading is under way when the second is chosen.
    m_window->setLogFolder(other.path());
    waitForJournal();
    auto *model = child<QTableView>(m_window.get(), QStringLiteral("journalTable"))->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, ClassTableModel::PupilColumn).data().toString(), QStringLiteral("Боря"));
}

void TestPracticeWindow::variantsDialogOpensModal()
{
    QString opened;
    whenModal([&opened](QWidget *modal) {
        opened = modal->objectName();
        qobject_cast<QDialog *>(modal)->reject();
    });
    child<QAction>(m_window.get(), QStringLiteral("actionVariants"))->trigger();
    QCOMPARE(opened, QStringLiteral("variantsDialog"));
    // The window works on after the dialog.
    solveAndWait();
    QVERIFY(!shownAnswer(child<QTextBrowser>(m_window.get(), QStringLiteral("workingView"))).isEmpty());
}

void TestPracticeWindow::logFolderComesFromArgumentsThenSettings()
{
    QSettings().remove(logFolderKey());
    QCOMPARE(chooseLogFolder({"numsys-practice"}), defaultLogFolder());
    QSettings().setValue(logFolderKey(), QStringLiteral("/srv/class/log"));
    QCOMPARE(chooseLogFolder({"numsys-practice"}), QStringLiteral("/srv/class/log"));
    QCOMPARE(chooseLogFolder({"numsys-practice", "--log", "/mnt/share"}), QStringLiteral("/mnt/share"));
    // A --log with nothing after it falls back as if not given.
    QCOMPARE(chooseLogFolder({"numsys-practice", "--log"}), QStringLiteral("/srv/class/log"));
}

void TestPracticeWindow::logFolderChosenInTheWindowIsUsedAndKept()
{
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    QString dialogName;
    whenModal([&](QWidget *modal) {
        dialogName = modal->objectName();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialog->setDirectory(shared.path());
            dialog->selectFile(shared.path());
        }
        qobject_cast<QDialog *>(modal)->accept();
    });
    child<QAction>(m_window.get(), QStringLiteral("actionLogFolder"))->trigger();
    QCOMPARE(dialogName, QStringLiteral("logFolderDialog"));
    QCOMPARE(QSettings().value(logFolderKey()).toString(), shared.path());
    QCOMPARE(m_window->logFolder(), shared.path());

    // The trainer writes there, the journal reads there.
    startTrainer(QStringLiteral("codes"), QStringLiteral("advanced"), QStringLiteral("3"));
    answer(generateTasks(QStringLiteral("codes"), QStringLiteral("advanced"), 3, 1).constFirst().answer);
    QCOMPARE(readLogFolder(shared.path()).size(), 1);
    QCOMPARE(readLogFolder(m_logDir->path()).size(), 0);
    showPage(QStringLiteral("journalPage"));
    // The pupil and the class's totals.
    QCOMPARE(child<QTableView>(m_window.get(), QStringLiteral("journalTable"))->model()->rowCount(), 2);
    QVERIFY(child<QLabel>(m_window.get(), QStringLiteral("journalFolderLabel"))->text().contains(shared.path()));
    // The next start without --log takes the kept folder.
    QCOMPARE(chooseLogFolder({"numsys-practice"}), shared.path());
}

void TestPracticeWindow::unreadableSettingsAreSetAside_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("aside");
    QTest::newRow("ordinary settings") << "ordinary" << false;
    QTest::newRow("none yet") << "none" << false;
    QTest::newRow("FIFO") << "fifo" << true;
    QTest::newRow("a name of 2 MiB") << "huge" << true;
    QTest::newRow("folder") << "folder" << true;
}

void TestPracticeWindow::unreadableSettingsAreSetAside()
{
    QFETCH(QString, what);
    QFETCH(bool, aside);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numsys-practice.conf"));
    if (what == QLatin1String("ordinary") || what == QLatin1String("huge")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[trainer]\npupil=");
        file.write(what == QLatin1String("huge") ? QByteArray(2 << 20, 'x') : QByteArray("Аня"));
        file.write("\n");
    } else if (what == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("numsys-practice.conf")));
    }
    const QString note = setAsideUnreadableSettings(path);
    QCOMPARE(!note.isEmpty(), aside);
    QCOMPARE(QFileInfo::exists(path + QStringLiteral(".unreadable")), aside);
    if (aside) {
        QVERIFY(!QFileInfo::exists(path));
        // Settings read from there now start empty at once.
        QSettings fresh(path, QSettings::IniFormat);
        QVERIFY(fresh.value(QStringLiteral("trainer/pupil")).toString().isEmpty());
    } else {
        QCOMPARE(QFileInfo::exists(path), what != QLatin1String("none"));
    }
}

QTEST_MAIN(TestPracticeWindow)
#include "tst_practicewindow.moc"
