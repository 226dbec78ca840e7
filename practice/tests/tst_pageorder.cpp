// The order «Практикум» builds its pages in: «Решение» for the first paint,
// the trainer and the journal each at the first choice of its tab, or at
// once when something reaches them sooner. Offscreen, the pages looked up by objectName.
#include "practice/trainer/ResultsLog.h"
#include "practice/window/FirstPaint.h"
#include "practice/window/JournalPage.h"
#include "practice/window/PracticeWindow.h"
#include "practice/window/SolverPage.h"
#include "practice/window/TrainerPage.h"
#include "WindowTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace practice;
using namespace practice::testing;

namespace {

// Counts the paints of a widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *painted) : m_painted(painted) { painted->installEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_painted && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *m_painted;
};

QStringList titles(QTabWidget *tabs)
{
    QStringList result;
    for (int i = 0; i < tabs->count(); ++i)
        result << tabs->tabText(i);
    return result;
}

} // namespace

class TestPageOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void laterPagesWaitForTheirTab();
    void pageChosenBeforeTheFirstPaintIsBuiltAtOnce_data();
    void pageChosenBeforeTheFirstPaintIsBuiltAtOnce();
    void folderSetBeforeTheFirstPaintReachesThePages();
    void workAfterTheFirstPaintRunsOnceInOrder();

private:
    std::unique_ptr<QTemporaryDir> m_logDir;
    std::unique_ptr<PracticeWindow> m_window;
    QTabWidget *tabs() { return child<QTabWidget>(m_window.get(), QStringLiteral("pageTabs")); }
};

void TestPageOrder::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_pageorder"));
}

void TestPageOrder::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("trainer/pupil"), QStringLiteral("Иванова Мария"));
    m_logDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_logDir->isValid());
    m_window = std::make_unique<PracticeWindow>(m_logDir->path());
}

void TestPageOrder::cleanup()
{
    m_window.reset();
    m_logDir.reset();
    QSettings().clear();
}

void TestPageOrder::laterPagesWaitForTheirTab()
{
    const QStringList expected = {QStringLiteral("Решение"), QStringLiteral("Тренажёр"), QStringLiteral("Журнал")};
    // Only «Решение» stands, under all three tabs, before the window is shown
    // and after its first paints.
    QCOMPARE(titles(tabs()), expected);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(50);
    QCOMPARE(titles(tabs()), expected);
    QCOMPARE(tabs()->currentWidget()->objectName(), QStringLiteral("solverPage"));
    QVERIFY(!m_window->findChild<TrainerPage *>());
    QVERIFY(!m_window->findChild<JournalPage *>());

    // Choosing a tab builds its page alone, in place, shown at once.
    tabs()->setCurrentIndex(1);
    QCOMPARE(tabs()->currentWidget(), child<TrainerPage>(m_window.get(), QStringLiteral("trainerPage")));
    QVERIFY(tabs()->currentWidget()->isVisible());
    QVERIFY(!m_window->findChild<JournalPage *>());
    QCOMPARE(titles(tabs()), expected);
    QCOMPARE(tabs()->currentIndex(), 1);

    // Back and forth: the trainer stays the one built, the journal comes and reads.
    tabs()->setCurrentIndex(0);
    tabs()->setCurrentIndex(2);
    auto *journal = child<JournalPage>(m_window.get(), QStringLiteral("journalPage"));
    QCOMPARE(tabs()->currentWidget(), journal);
    QVERIFY(journal->isReading());
    QCOMPARE(m_window->findChildren<TrainerPage *>().size(), 1);
    QCOMPARE(titles(tabs()), expected);
    QCOMPARE(tabs()->findChild<QStackedWidget *>()->count(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!journal->isReading(), 60000);
}

void TestPageOrder::pageChosenBeforeTheFirstPaintIsBuiltAtOnce_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::newRow("trainer") << 1 << QStringLiteral("trainerPage");
    QTest::newRow("journal") << 2 << QStringLiteral("journalPage");
}

void TestPageOrder::pageChosenBeforeTheFirstPaintIsBuiltAtOnce()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    tabs()->setCurrentIndex(index);
    QCOMPARE(tabs()->currentIndex(), index);
    QCOMPARE(tabs()->currentWidget()->objectName(), page);
    QCOMPARE(tabs()->count(), 3);
    // The journal shown reads its folder, as on any switch to it.
    if (page == QLatin1String("journalPage"))
        QVERIFY(child<JournalPage>(m_window.get(), page)->isReading());
    // The window then opens on that page.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(tabs()->currentWidget()->objectName(), page);
    QVERIFY(tabs()->currentWidget()->isVisible());
}

void TestPageOrder::folderSetBeforeTheFirstPaintReachesThePages()
{
    QTemporaryDir other;
    QVERIFY(other.isValid());
    LogRecord record;
    record.time = QDateTime::currentDateTime();
    record.pupil = QStringLiteral("Боря");
    record.kind = QStringLiteral("codes");
    record.level = QStringLiteral("basic");
    QVERIFY(ResultsLog(other.path()).append(record));
    m_window->setLogFolder(other.path());
    QCOMPARE(m_window->logFolder(), other.path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    tabs()->setCurrentIndex(2);
    auto *journal = child<JournalPage>(m_window.get(), QStringLiteral("journalPage"));
    QTRY_VERIFY_WITH_TIMEOUT(!journal->isReading(), 60000);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("journalFolderLabel"))->text(),
             QStringLiteral("Журналы в папке %1").arg(QDir::toNativeSeparators(other.path())));
}

void TestPageOrder::workAfterTheFirstPaintRunsOnceInOrder()
{
    QWidget window;
    window.resize(200, 100);
    auto *label = new QLabel(QStringLiteral("Практикум"), &window);
    PaintWatch watch(label);
    QList<int> paintsSeen;
    afterFirstPaint(&window, [&] { paintsSeen << watch.paints; });
    afterFirstPaint(&window, [&] { paintsSeen << -watch.paints; });
    QVERIFY(paintsSeen.isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both steps, in the order given, each after the label was painted.
    QCOMPARE(paintsSeen.size(), 2);
    QVERIFY2(paintsSeen[0] >= 1 && paintsSeen[1] == -paintsSeen[0], qPrintable(QString::number(paintsSeen[0])));
    // Later paints run nothing again.
    label->setText(QStringLiteral("Решение"));
    label->repaint();
    window.update();
    QTest::qWait(50);
    QVERIFY(watch.paints > paintsSeen[0]);
    QCOMPARE(paintsSeen.size(), 2);
}

QTEST_MAIN(TestPageOrder)
#include "tst_pageorder.moc"
