// Ending when the system asks: SIGTERM, SIGHUP and SIGINT end the event loop
// with 0 through the loop itself, whatever the program is showing.
#include "TestSupport.h"

#include "toolkit/Locale.h"
#include "toolkit/TerminationSignals.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

// Ends the loop with 1 if the signal did not end it first; the timer dies
// with the test that started it.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            fired = true;
            QCoreApplication::exit(1);
        });
        m_timer.start(5000);
    }
    bool fired = false;

private:
    QTimer m_timer;
};

} // namespace

class SignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Toolkit::installFontSubstitutions();
        Toolkit::quitOnTerminationSignals();
        Toolkit::quitOnTerminationSignals(); // a second call changes nothing
    }

    void signalEndsTheLoopWithZero_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalEndsTheLoopWithZero()
    {
        QFETCH(int, signal);
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        Form3->show();
        Watchdog watchdog;
        QTimer::singleShot(0, [signal] { ::raise(signal); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!watchdog.fired);
        QVERIFY(Form3->isVisible()); // the windows are left to main() to destroy
    }

    void signalWhileTheErrorDialogIsOpen()
    {
        // The dialog's own loop ends, and so does the main loop after it.
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "intro");
        Forms forms;
        Toolkit::resetErrorReporter();
        Form3->show();
        Watchdog watchdog;
        QObject context;
        bool dialogReturned = false;
        QTimer::singleShot(0, &context, [&] {
            QTimer::singleShot(0, [] {
                if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    ::raise(SIGTERM);
            });
            Toolkit::runHandler([] { Form3->lessonDisplay("b.txt"); });
            dialogReturned = true;
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(dialogReturned);
        QVERIFY(!watchdog.fired);
    }

    void signalBeforeTheMainLoopRuns()
    {
        // At start-up the error dialog for a missing intro text is the only
        // loop; the main loop that follows ends at once.
        LessonDir dir;
        Toolkit::resetErrorReporter();
        QTimer::singleShot(0, [] {
            if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                ::raise(SIGHUP);
        });
        startUp();
        Watchdog watchdog;
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!watchdog.fired);
        destroyForms();
    }

    void loopsAfterTheEndRunAsUsual()
    {
        // Once the main loop has ended, a later loop is not ended for it.
        bool ran = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            ran = true;
            QCoreApplication::exit(7);
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY(ran);
    }
};

QTEST_MAIN(SignalsTest)
#include "tst_signals.moc"
