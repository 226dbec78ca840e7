// The order «Практикум» builds its pages in: «Решение» for the first paint,
// the trainer and the journal right after it, or at once when something
// reaches them sooner. Offscreen, the pages looked up by objectName.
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

// Counts the paints of a widget and notes how many there had been when a
// page of the given type was added under another widget.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *painted, QObject *parent) : m_painted(painted)
    {
        painted->installEventFilter(this);
        parent->installEventFilter(this);
    }

    int paints = 0;
    int paintsBeforeTrainer = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_painted && event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::ChildAdded
            && qobject_cast<TrainerPage *>(static_cast<QChildEvent *>(event)->child()))
            paintsBeforeTrainer = paints;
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

    void laterPagesFollowTheFirstPaint();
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

void TestPageOrder::laterPagesFollowTheFirstPaint()
{
    const QStringList expected = {QStringLiteral("Решение"), QStringLiteral("Тренажёр"), QStringLiteral("Журнал")};
    // Before the window is shown only «Решение» stands, under all three tabs.
    QCOMPARE(titles(tabs()), expected);
    QCOMPARE(tabs()->currentWidget()->objectName(), QStringLiteral("solverPage"));
    QVERIFY(!m_window->findChild<TrainerPage *>());
    QVERIFY(!m_window->findChild<JournalPage *>());

    PaintWatch watch(m_window.get(), tabs()->findChild<QStackedWidget *>());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Once the window is there, so are its pages, in their tabs, after a paint.
    QVERIFY2(watch.paintsBeforeTrainer >= 1, qPrintable(QString::number(watch.paintsBeforeTrainer)));
    QCOMPARE(titles(tabs()), expected);
    QCOMPARE(tabs()->widget(1), child<TrainerPage>(m_window.get(), QStringLiteral("trainerPage")));
    QCOMPARE(tabs()->widget(2), child<JournalPage>(m_window.get(), QStringLiteral("journalPage")));
    // The pupil still sees «Решение», and the empty tabs are gone.
    QCOMPARE(tabs()->currentWidget()->objectName(), QStringLiteral("solverPage"));
    QCOMPARE(tabs()->findChild<QStackedWidget *>()->count(), 3);
    // The journal reads nothing until it is shown.
    QVERIFY(!child<JournalPage>(m_window.get(), QStringLiteral("journalPage"))->isReading());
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
    auto *journal = child<JournalPage>(m_window.get(), QStringLiteral("journalPage"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    tabs()->setCurrentWidget(journal);
    QTRY_VERIFY_WITH_TIMEOUT(!journal->isReading(), 60000);
    QCOMPARE(child<QLabel>(m_window.get(), QStringLiteral("journalFolderLabel"))->text(),
             QStringLiteral("Журналы в папке %1").arg(QDir::toNativeSeparators(other.path())));
}

void TestPageOrder::workAfterTheFirstPaintRunsOnceInOrder()
{
    QWidget window;
    window.resize(200, 100);
    auto *label = new QLabel(QStringLiteral("Практикум"), &window);
    PaintWatch watch(label, &window);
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
