// Start-up, window frames, the error dialog and menu navigation, driven
// through the real windows.
#include "TestSupport.h"

#include "content/FileLoad.h"
#include "toolkit/Error.h"
#include "toolkit/Locale.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cerrno>

namespace {

// Records the order in which windows are shown and hidden.
class ShowHideRecorder : public QObject
{
public:
    void watch(QWidget *window) { window->installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            events << watched->objectName() + QStringLiteral(" shown");
        else if (event->type() == QEvent::Hide)
            events << watched->objectName() + QStringLiteral(" hidden");
        return false;
    }
};

// The lesson files behind the topic and help items, by window. The order is
// the menu's: thirteen topics, then three help texts.
const char *const Files[] = {"b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt",
                             "h.txt", "i.txt", "j.txt", "k.txt", "l.txt", "m.txt",
                             "n.txt", "w.txt", "x.txt", "y.txt"};
const char *const IntroItems[] = {"N6",  "N8",  "N9",  "N10", "N15", "N16", "N17", "N18",
                                  "N19", "N20", "N21", "N22", "N23", "N36", "N37", "N38"};
const char *const LessonItems[] = {"N6",  "N29", "N30", "N31", "N34", "N35", "N36", "N37",
                                   "N38", "N25", "N26", "N27", "N28", "N22", "N23", "N24"};
const char *const CalculatorItems[] = {"N6",  "N10", "N11", "N12", "N15", "N16", "N17", "N18",
                                       "N19", "N20", "N21", "N22", "N23", "N36", "N37", "N38"};
const char *const TestItems[] = {"N6",  "N8",  "N9",  "N10", "N14", "N15", "N16", "N17",
                                 "N18", "N20", "N21", "N22", "N23", "N36", "N37", "N38"};

} // namespace

class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Toolkit::installFontSubstitutions();
        Toolkit::setApplicationTitle(QStringLiteral("numsys"));
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/numsys" << "numsys";
        QTest::newRow("upper case with extension") << "/opt/LESSON.EXE" << "Lesson";
        QTest::newRow("cut at first full stop") << "/home/t/Lesson.old.exe" << "Lesson";
        QTest::newRow("dot in a folder name") << "/home/t.v/Prog" << "Prog";
        QTest::newRow("bare name") << "Numsys" << "Numsys";
        QTest::newRow("first letter kept") << "/x/nUMSYS" << "numsys";
        QTest::newRow("Cyrillic") << "/x/ПРОГРАММА" << "Программа";
        QTest::newRow("name starts with a dot") << "/x/.hidden" << "";
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(Toolkit::titleFromExecutablePath(path), title);
    }

    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Division by zero" << "Division by zero.";
        QTest::newRow("Cyrillic letter") << "Ошибка" << "Ошибка.";
        QTest::newRow("digit") << "code 5" << "code 5.";
        QTest::newRow("slash, code 47") << "a/" << "a/.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("closing parenthesis") << "(x)" << "(x)";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("quote") << "'x'" << "'x'";
        QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("blank") << "a " << "a ";
        QTest::newRow("control character") << "a\t" << "a\t";
        QTest::newRow("empty") << "" << "";
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Toolkit::errorDialogText(message), shown);
    }

    void errorDialogShowsMessageAsPlainText()
    {
        QString title, text;
        int icon = -1, format = -1, buttons = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            format = box->textFormat();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        Toolkit::showErrorDialog(QStringLiteral("'<b>&lt;' is not a valid integer value"));
        QCOMPARE(title, QStringLiteral("numsys"));
        QCOMPARE(text, QStringLiteral("'<b>&lt;' is not a valid integer value."));
        QCOMPARE(icon, int(QMessageBox::Critical));
        QCOMPARE(format, int(Qt::PlainText));
        QCOMPARE(buttons, 1);
    }

    void handlerErrorKeepsEarlierSteps()
    {
        ErrorLog log;
        QStringList steps;
        Toolkit::runHandler([&] {
            steps << QStringLiteral("first");
            throw Error(QStringLiteral("Division by zero"));
        });
        Toolkit::runHandler([&] { throw std::runtime_error("plain"); });
        QCOMPARE(steps, QStringList{QStringLiteral("first")});
        QCOMPARE(log.messages(),
                 (QStringList{QStringLiteral("Division by zero"), QStringLiteral("plain")}));
    }

    void startUpShowsOnlyStartWindow()
    {
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), cp1251(QStringLiteral("Здравствуй!\n")));
        ErrorLog log;
        Forms forms;
        QCOMPARE(visibleForms(), QString());
        QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("Здравствуй!\n"));
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("Memo1"));
        QCOMPARE(Form5->Memo1->toPlainText(), QString());
        QCOMPARE(Form4->Label10->text(), QString());
        Form1->show();
        QCOMPARE(visibleForms(), QStringLiteral("Form1"));
        QVERIFY(log.messages().isEmpty());
    }

    void windowFrames()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        const QList<Toolkit::Form *> content = {Form2, Form3, Form4, Form5};
        const QStringList captions = {QStringLiteral("Системы счисления"),
                                      QStringLiteral("Системы счисления"),
                                      QStringLiteral("Калькулятор"), QStringLiteral("Тест")};
        for (int i = 0; i < content.size(); ++i) {
            content[i]->show();
            QCOMPARE(content[i]->centralWidget()->size(), QSize(584, 442));
            content[i]->hide();
            QCOMPARE(content[i]->windowTitle(), captions[i]);
            QCOMPARE(content[i]->centralWidget()->palette().color(QPalette::Window),
                     QColor(255, 251, 240));
            QVERIFY(content[i]->menuWidget());
        }
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Системы счисления"));
        QVERIFY(!Form1->menuWidget());
    }

    void startWindowFitsItsPicture()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        Form1->show();
        QCOMPARE(Form1->centralWidget()->size(), QSize(495, 355));
        QCOMPARE(Form1->size(), QSize(495, 355));
        QCOMPARE(Form1->Image1->pixmap().size(), QSize(495, 355));
        Form1->resize(700, 600);
        QCOMPARE(Form1->size(), QSize(495, 355));
        QCOMPARE(Form1->Button1->geometry(), QRect(152, 192, 193, 49));
        QCOMPARE(Form1->Button1->font().pixelSize(), 16);
        QVERIFY(Form1->Button1->font().bold());
    }

    void centredOnFirstShowOnly()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        // The outer sizes the creation handlers set: the start window's
        // 505 x 380 before it fits its picture, 600 x 500 for the others.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto centred = [&](int width, int height) {
            return screen.topLeft()
                + QPoint(std::max(0, (screen.width() - width) / 2),
                         std::max(0, (screen.height() - height) / 2));
        };
        Form1->show();
        QCOMPARE(Form1->pos(), centred(505, 380));
        QCOMPARE(Form1->size(), QSize(495, 355));
        for (Toolkit::Form *window : {static_cast<Toolkit::Form *>(Form2),
                                      static_cast<Toolkit::Form *>(Form3),
                                      static_cast<Toolkit::Form *>(Form4),
                                      static_cast<Toolkit::Form *>(Form5)}) {
            window->show();
            QCOMPARE(window->pos(), centred(600, 500));
            window->hide();
        }
        Form3->show();
        Form3->move(10, 20);
        const QPoint moved = Form3->pos();
        Form3->hide();
        Form3->show();
        QCOMPARE(Form3->pos(), moved);
    }

    void missingIntroTextAtStartUp()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        QCOMPARE(log.messages(),
                 QStringList{FileLoad::openFailureMessage(QStringLiteral("a.txt"), ENOENT)});
        QCOMPARE(log.visibleWindows(), QStringList{QString()});
        Form1->show();
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(visibleForms(), QStringLiteral("Form2"));
        QCOMPARE(Form2->Memo1->toPlainText(), QString());
    }

    void continueHidesStartWindowFirst()
    {
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "intro");
        ErrorLog log;
        Forms forms;
        Form1->show();
        ShowHideRecorder recorder;
        recorder.watch(Form1);
        recorder.watch(Form2);
        QTest::keyClick(Form1->Button1, Qt::Key_Return);
        QCOMPARE(recorder.events,
                 (QStringList{QStringLiteral("Form1 hidden"), QStringLiteral("Form2 shown")}));
        QVERIFY(!Form2->Memo1->isEnabled());
        QCOMPARE(Form2->Memo1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Form2->Memo1->palette().color(QPalette::Disabled, QPalette::Text),
                 Form2->Memo1->palette().color(QPalette::Active, QPalette::Text));
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        const struct
        {
            const char *window;
            const char *const *items;
        } windows[] = {{"Form2", IntroItems},
                       {"Form3", LessonItems},
                       {"Form4", CalculatorItems},
                       {"Form5", TestItems}};
        for (const auto &w : windows) {
            for (int i = 0; i < 16; ++i) {
                const bool help = i >= 13;
                const QString kind = QLatin1String(w.window) == QLatin1String("Form3")
                    ? QStringLiteral("in lesson window")
                    : (help ? QStringLiteral("help") : QStringLiteral("topic"));
                QTest::addRow("%s %s", w.window, w.items[i])
                    << w.window << w.items[i] << Files[i] << kind;
            }
        }
    }
    void navigation()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, kind);
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "intro");
        ErrorLog log;
        Forms forms;
        QWidget *source = windowNamed(window);
        QVERIFY(source);
        QAction *action = source->findChild<QAction *>(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());

        // The file is there: the lesson window shows it whole.
        dir.write(file, cp1251(QStringLiteral("Текст ") + file + QStringLiteral("\r\nвторая строка")));
        source->show();
        Form3->Memo1->replaceText(QStringLiteral("previous"));
        ShowHideRecorder recorder;
        recorder.watch(source);
        recorder.watch(Form3);
        action->trigger();
        QCOMPARE(visibleForms(), QStringLiteral("Form3"));
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("Текст ") + file + "\nвторая строка");
        QVERIFY(log.messages().isEmpty());
        const QString shown = QStringLiteral("Form3 shown");
        const QString hidden = window + QStringLiteral(" hidden");
        if (kind == QLatin1String("topic"))
            QCOMPARE(recorder.events, (QStringList{hidden, shown}));
        else if (kind == QLatin1String("help"))
            QCOMPARE(recorder.events, (QStringList{shown, hidden}));
        else
            QCOMPARE(recorder.events, QStringList());

        // The file is missing: the error comes over the lesson window, which
        // is empty unless a help item of another window kept its text.
        dir.remove(file);
        Form3->hide();
        source->show();
        Form3->Memo1->replaceText(QStringLiteral("previous"));
        action->trigger();
        QCOMPARE(visibleForms(), QStringLiteral("Form3"));
        QCOMPARE(log.messages(), QStringList{FileLoad::openFailureMessage(file, ENOENT)});
        QCOMPARE(log.visibleWindows(), QStringList{QStringLiteral("Form3")});
        QCOMPARE(Form3->Memo1->toPlainText(),
                 kind == QLatin1String("help") ? QStringLiteral("previous") : QString());
    }

    void calculatorItems()
    {
        LessonDir dir;
        dir.write(QStringLiteral("a.txt"), "intro");
        ErrorLog log;
        Forms forms;
        Form4->Edit1->setText(QStringLiteral("101"));
        // From the intro and the lesson window: to the calculator as it was left.
        for (Toolkit::Form *source : {static_cast<Toolkit::Form *>(Form2),
                                      static_cast<Toolkit::Form *>(Form3)}) {
            Form4->hide();
            source->show();
            QAction *item = source->findChild<QAction *>(source == Form2 ? "N24" : "N10");
            QVERIFY(item);
            QCOMPARE(item->text(), QStringLiteral("Целые числа"));
            item->trigger();
            QCOMPARE(visibleForms(), QStringLiteral("Form4"));
            QCOMPARE(Form4->Edit1->text(), QStringLiteral("101"));
        }
        // In the calculator itself the item does nothing.
        Form4->findChild<QAction *>("N24")->trigger();
        QCOMPARE(visibleForms(), QStringLiteral("Form4"));
        // In the test window the calculator menu cannot be opened.
        QAction *menu = Form5->findChild<QAction *>("N2");
        QVERIFY(menu && menu->menu());
        QVERIFY(!menu->isEnabled());
        QVERIFY(log.messages().isEmpty());
    }

    void menuTreeIsTheSameEverywhere()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        const auto captions = [](QMenu *menu, const auto &self, const QString &indent) -> QString {
            QString tree;
            for (QAction *action : menu->actions()) {
                tree += indent + action->text() + QLatin1Char('\n');
                if (action->menu())
                    tree += self(action->menu(), self, indent + QLatin1String("  "));
                // No shortcuts, no mnemonics, and every entry named.
                if (!action->shortcut().isEmpty() || action->text().contains(QLatin1Char('&'))
                    || !action->objectName().startsWith(QLatin1Char('N')))
                    tree += QStringLiteral("!bad entry!");
            }
            return tree;
        };
        QStringList trees;
        for (Toolkit::Form *window : {static_cast<Toolkit::Form *>(Form2),
                                      static_cast<Toolkit::Form *>(Form3),
                                      static_cast<Toolkit::Form *>(Form4),
                                      static_cast<Toolkit::Form *>(Form5)}) {
            QMenuBar *bar = window->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
            QVERIFY(bar);
            QMenu root;
            root.addActions(bar->actions());
            trees << captions(&root, captions, QString());
        }
        QVERIFY(!trees[0].contains(QStringLiteral("!bad entry!")));
        QCOMPARE(trees[1], trees[0]);
        QCOMPARE(trees[2], trees[0]);
        QCOMPARE(trees[3], trees[0]);
        QVERIFY(trees[0].startsWith(QStringLiteral("Тема урока\n  Назначение\n  Классификация\n")));
        QVERIFY(trees[0].contains(QStringLiteral("в десятичную\n      целых чисел\n")));
        QVERIFY(trees[0].endsWith(QStringLiteral(
            "Справка\n  О программе\n  Об авторе\n  Используемая литература\n")));
    }

    void sameTopicTwiceReadsTheFileAgain()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        Form3->show();
        dir.write(QStringLiteral("b.txt"), "first");
        Form3->findChild<QAction *>("N6")->trigger();
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("first"));
        dir.write(QStringLiteral("b.txt"), "second");
        Form3->findChild<QAction *>("N6")->trigger();
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("second"));
    }

    void accessibleNames()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        const struct
        {
            QWidget *widget;
            const char *name;
        } named[] = {
            {Form4->Edit1, "Первое число"},
            {Form4->Edit4, "Система счисления 2-го числа"},
            {Form4->Edit7, "Ответ в заданной системе счисления"},
            {Form5->Edit1, "Ответ на задание 1"},
            {Form5->Edit5, "Ответ на задание 5"},
            {Form3->Memo1, "Текст урока"},
            {Form1->Button1, "Продолжить"},
        };
        for (const auto &entry : named) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(entry.widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(entry.name));
        }
        QCOMPARE(Form4->Label1->buddy(), Form4->Edit1);
    }

    void f10OpensTheMenuBar()
    {
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        Form3->show();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QTest::keyClick(Form3, Qt::Key_F10);
        QCOMPARE(Form3->menuBar()->activeAction(), Form3->findChild<QAction *>("N1"));
    }

    void qtTextsInRussian()
    {
        if (!Toolkit::installRussianQtTexts())
            QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
        QMessageBox box(QMessageBox::Critical, QString(), QString(),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    }

    void startUpSurvivesItsErrorDialog()
    {
        // The real dialog this time, closed by the pupil; then the start window
        // is closed and the event loop ends normally.
        LessonDir dir;
        Toolkit::resetErrorReporter();
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        startUp();
        QCOMPARE(shown, FileLoad::openFailureMessage(QStringLiteral("a.txt"), ENOENT) + '.');
        QCOMPARE(visibleForms(), QStringLiteral("Form1"));
        QTimer::singleShot(0, [] { Form1->close(); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        destroyForms();
        Toolkit::setApplicationTitle(QStringLiteral("numsys"));
    }

    void closingAContentWindow_data()
    {
        QTest::addColumn<bool>("otherVisible");
        QTest::newRow("another window visible: hidden, the program goes on") << true;
        QTest::newRow("last visible window: the program ends with 0") << false;
    }
    void closingAContentWindow()
    {
        // Through the event loop, as the window manager's close button does.
        QFETCH(bool, otherVisible);
        LessonDir dir;
        ErrorLog log;
        Forms forms;
        Form4->show();
        Form4->Edit3->setText(QStringLiteral("7"));
        if (otherVisible)
            Form3->show();
        QObject context;
        bool wentOn = false;
        QTimer::singleShot(0, &context, [] { Form4->close(); });
        // Runs only if the loop did not end with the close.
        QTimer::singleShot(50, &context, [&] {
            wentOn = true;
            QCoreApplication::exit(7);
        });
        QCOMPARE(QCoreApplication::exec(), otherVisible ? 7 : 0);
        QCOMPARE(wentOn, otherVisible);
        QVERIFY(!Form4->isVisible());
        QCOMPARE(visibleForms(), otherVisible ? QStringLiteral("Form3") : QString());
        // The window still exists with its contents.
        Form4->show();
        QCOMPARE(Form4->Edit3->text(), QStringLiteral("7"));
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
