// Start-up as the program runs it: the start window first, the content
// windows right after its first paint, the intro text read before any window
// is visible, and the title picture.
#include "TestSupport.h"

#include "assets/Pictures.h"
#include "content/FileLoad.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QImage>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <cerrno>

namespace {

// Records, in order, each window of the program as it is built (its first
// child arrives once its layout has named it) and each time the start window
// is painted.
class StartUpRecorder : public QObject
{
public:
    StartUpRecorder() { qApp->installEventFilter(this); }
    ~StartUpRecorder() override { qApp->removeEventFilter(this); }

    QStringList steps;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        const QString name = widget->objectName();
        if (event->type() == QEvent::ChildAdded && widget->isWindow()
            && name.startsWith(QLatin1String("Form")) && !steps.contains(name)) {
            steps << name;
        } else if (event->type() == QEvent::Paint && Form1 && widget == Form1) {
            steps << QStringLiteral("paint");
        }
        return false;
    }
};

bool contentFormsExist()
{
    return Form2 && Form3 && Form4 && Form5;
}

// startUp() leaves the application title to the executable's name.
struct StartUp
{
    StartUp() { startUp(); }
    ~StartUp()
    {
        destroyForms();
        Toolkit::setApplicationTitle(QStringLiteral("numsys"));
    }
};

} // namespace

class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void contentWindowsFollowTheFirstPaint()
    {
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), cp1251(QStringLiteral("Здравствуй!\n")));
        ErrorLog log;
        StartUpRecorder recorder;
        StartUp start;
        QCOMPARE(recorder.steps, QStringList{QStringLiteral("Form1")});
        QVERIFY(!Form2 && !Form3 && !Form4 && !Form5);
        QCOMPARE(visibleForms(), QStringLiteral("Form1"));
        // The intro text was read before the start window was shown: a later
        // change of the file is not seen.
        dir.write(QStringLiteral("a.txt"), "changed");
        QTRY_VERIFY(contentFormsExist());
        // Building them does not paint the start window again.
        QTest::qWait(100);
        QCOMPARE(recorder.steps, (QStringList{QStringLiteral("Form1"), QStringLiteral("paint"),
                                              QStringLiteral("Form2"), QStringLiteral("Form3"),
                                              QStringLiteral("Form4"), QStringLiteral("Form5")}));
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("Здравствуй!\n"));
        // Each creation handler ran: the test window's fields are reset.
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("Memo1"));
        QCOMPARE(Form5->Memo1->toPlainText(), QString());
        QCOMPARE(visibleForms(), QStringLiteral("Form1"));
        QVERIFY(log.messages().isEmpty());
    }

    void continueAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("space") << "space";
        // As assistive technology presses a button: no input event at all.
        QTest::newRow("click()") << "click";
    }

    void continueAtOnce()
    {
        // Pressed before the event loop has run once, the button still finds
        // the intro window built and holding its text.
        QFETCH(QString, how);
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "intro");
        ErrorLog log;
        StartUp start;
        QVERIFY(!Form2);
        if (how == QLatin1String("mouse"))
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(Form1->Button1, Qt::Key_Return);
        else if (how == QLatin1String("space"))
            QTest::keyClick(Form1->Button1, Qt::Key_Space);
        else
            Form1->Button1->click();
        QCOMPARE(visibleForms(), QStringLiteral("Form2"));
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("intro"));
        QVERIFY(contentFormsExist());
        // Building them once is all: the queued step after the paint finds
        // nothing left to do.
        Form2->Memo1->clearText();
        QTest::qWait(50);
        QCOMPARE(Form2->Memo1->toPlainText(), QString());
        QVERIFY(log.messages().isEmpty());
    }

    void unreadableIntroBeforeAnyWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << QString() << ENOENT;
        QTest::newRow("directory") << "directory" << EISDIR;
    }

    void unreadableIntroBeforeAnyWindow()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        LessonDir dir;
        if (!kind.isEmpty())
            dir.makeNonText(kind, QStringLiteral("a.txt"));
        ErrorLog log;
        StartUp start;
        QCOMPARE(log.messages(), QStringList{FileLoad::openFailureMessage(QStringLiteral("a.txt"), error)});
        QCOMPARE(log.visibleWindows(), QStringList{QString()});
        QCOMPARE(visibleForms(), QStringLiteral("Form1"));
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(visibleForms(), QStringLiteral("Form2"));
        // Emptied by its creation handler, not the layout's "Memo1"; the
        // failure is not reported a second time.
        QCOMPARE(Form2->Memo1->toPlainText(), QString());
        QCOMPARE(log.messages().size(), 1);
    }

    void errorDialogOfTheIntroTextComesFirst()
    {
        // The real dialog, closed by a click: that click builds no window,
        // and the intro window built later is empty, not reading again.
        LessonDir dir;
        Toolkit::resetErrorReporter();
        StartUpRecorder recorder;
        QString shown;
        bool builtWhileOpen = true;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                builtWhileOpen = Form2 || visibleForms() != QString();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        StartUp start;
        QCOMPARE(shown, FileLoad::openFailureMessage(QStringLiteral("a.txt"), ENOENT) + '.');
        QVERIFY(!builtWhileOpen);
        QCOMPARE(visibleForms(), QStringLiteral("Form1"));
        dir.write(QStringLiteral("a.txt"), "too late");
        QTRY_VERIFY(contentFormsExist());
        QCOMPARE(recorder.steps, (QStringList{QStringLiteral("Form1"), QStringLiteral("paint"),
                                              QStringLiteral("Form2"), QStringLiteral("Form3"),
                                              QStringLiteral("Form4"), QStringLiteral("Form5")}));
        QCOMPARE(Form2->Memo1->toPlainText(), QString());
    }

    void startUpEndedEarlyLeavesNothingBehind()
    {
        // Ended before the content windows were built, start-up leaves no
        // intro text and no pending step for windows created afterwards.
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "first");
        ErrorLog log;
        {
            StartUp start;
        }
        dir.write(QStringLiteral("a.txt"), "second");
        Forms forms;
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("second"));
        Form1->show();
        QTest::qWait(50);
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("second"));
        QVERIFY(log.messages().isEmpty());
    }

    void closingTheStartWindowAtOnceEndsWithZero_data()
    {
        QTest::addColumn<bool>("beforePaint");
        QTest::newRow("before the first paint") << true;
        QTest::newRow("after the first paint") << false;
    }

    void closingTheStartWindowAtOnceEndsWithZero()
    {
        QFETCH(bool, beforePaint);
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "intro");
        ErrorLog log;
        StartUp start;
        if (beforePaint) {
            // In the loop's first turn, before the window is exposed.
            QTimer::singleShot(0, [] { Form1->close(); });
        } else {
            QTimer::singleShot(0, [] {
                QTRY_VERIFY(contentFormsExist());
                Form1->close();
            });
        }
        // The watchdog dies with the test, so it cannot end a later test's loop.
        QObject watchdog;
        QTimer::singleShot(10000, &watchdog, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // Every window existed until the end.
        QVERIFY(contentFormsExist());
        QCOMPARE(visibleForms(), QString());
    }

    void titlePicture()
    {
        // The picture as described: white ground, silver-grey digits, the
        // black title inside its box, nothing coloured. Wrong byte order or
        // row length in the stored pixels breaks one of these.
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        const QImage picture = Form1->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(495, 355));
        QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(picture.pixel(494, 354), qRgb(255, 255, 255));
        int digitInk = 0, titleInk = 0;
        QRect titleBox;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                         qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
                // Digit ink, solid or at its smoothed edges, is never darker.
                if (qRed(pixel) >= 192 && qRed(pixel) < 255)
                    ++digitInk;
                if (qRed(pixel) < 128) {
                    ++titleInk;
                    titleBox |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY(digitInk > 20000);
        QVERIFY(titleInk > 1000);
        QVERIFY2(QRect(42, 93, 407, 27).contains(titleBox),
                 qPrintable(QStringLiteral("title ink %1,%2 %3x%4").arg(titleBox.x()).arg(titleBox.y())
                                .arg(titleBox.width()).arg(titleBox.height())));
    }

    void menuBarOverflowIcon()
    {
        // Made only when the overflow button shows, and then the style's own.
        LessonDir dir;
        ErrorLog log;
        StartUp start;
        QTRY_VERIFY(contentFormsExist());
        auto *style = dynamic_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        QVERIFY(QStyleFactory::keys().contains(style->baseStyle()->name(), Qt::CaseInsensitive));
        Form2->resize(120, Form2->height());
        Form2->show();
        auto *overflow = Form2->MainMenu1->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow);
        QTRY_VERIFY(overflow->isVisible());
        const QIcon expected = style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton,
                                                                nullptr, Form2->MainMenu1);
        QVERIFY(!expected.isNull());
        QVERIFY(!overflow->icon().isNull());
        QCOMPARE(overflow->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
    }

    void programIcon()
    {
        // The stored pixels against Qt's own decoding of the desktop icons.
        const QIcon icon = Assets::programIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        for (const int size : {16, 32, 48}) {
            const QImage expected(QStringLiteral(NUMSYS_ICON_DIR "/%1x%1/" NUMSYS_APP_ID ".png").arg(size));
            QVERIFY(!expected.isNull());
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        // What start-up gives every window.
        LessonDir dir;
        ErrorLog log;
        StartUp start;
        QCOMPARE(QApplication::windowIcon().availableSizes(), icon.availableSizes());
    }
};

QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"
