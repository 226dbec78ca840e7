// Hostile lesson files and hostile typing: every case ends in a message or a
// correct result, and the window goes on working.
#include "TestSupport.h"

#include "content/FileLoad.h"
#include "numbers/Calculation.h"
#include "toolkit/Locale.h"
#include "toolkit/Memo.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QElapsedTimer>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

class HostileTest : public QObject
{
    Q_OBJECT

private:
    // After any case the lesson window still shows an ordinary lesson.
    void lessonWindowStillWorks()
    {
        m_world.dir->write(QStringLiteral("y.txt"), "books");
        m_world.log->clear();
        Form3->findChild<QAction *>("N24")->trigger();
        QCOMPARE(Form3->Memo1->toPlainText(), QStringLiteral("books"));
        QVERIFY(m_world.log->messages().isEmpty());
    }

    void calculatorStillWorks()
    {
        m_world.log->clear();
        Form4->Edit1->setText(QStringLiteral("101"));
        Form4->Edit2->setText(QStringLiteral("2"));
        Form4->Edit3->setText(QStringLiteral("3"));
        Form4->Edit4->setText(QStringLiteral("10"));
        Form4->Edit6->setText(QStringLiteral("2"));
        Form4->RadioGroup1->setItemIndex(0);
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QVERIFY(m_world.log->messages().isEmpty());
        QCOMPARE(Form4->Edit5->text(), QStringLiteral("8"));
        QCOMPARE(Form4->Edit7->text(), QStringLiteral("1000"));
    }

private slots:
    void initTestCase() { Toolkit::installFontSubstitutions(); }

    void init()
    {
        m_world.setUp();
        Form3->show();
    }
    void cleanup() { m_world.tearDown(); }

    void lessonFileThatIsNoText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("directory") << "directory" << "open:" + QString::number(EISDIR);
        QTest::newRow("fifo") << "fifo" << "open:" + QString::number(EINVAL);
        QTest::newRow("unreadable") << "unreadable" << "open:" + QString::number(EACCES);
        QTest::newRow("100 MB") << "100 MB" << "Text exceeds memo capacity";
        QTest::newRow("sparse, past capacity") << "sparse" << "Text exceeds memo capacity";
    }
    void lessonFileThatIsNoText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString name = QStringLiteral("b.txt");
        if (kind == QLatin1String("unreadable") && ::geteuid() == 0)
            QSKIP("root reads a file of permission 000");
        if (message.startsWith(QLatin1String("open:"))) {
            m_world.dir->makeNonText(kind, name);
        } else if (kind == QLatin1String("100 MB")) {
            m_world.dir->write(name, QByteArray(100 * 1024 * 1024, 'a'));
        } else {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(Toolkit::Memo::Capacity + 4096));
        }
        if (message.startsWith(QLatin1String("open:")))
            message = FileLoad::openFailureMessage(name, message.mid(5).toInt());

        QElapsedTimer timer;
        timer.start();
        Form3->findChild<QAction *>("N6")->trigger();
        QVERIFY2(timer.elapsed() < 5000, "refused at once, without reading the file whole");
        QCOMPARE(m_world.log->messages(), QStringList{message});
        QCOMPARE(Form3->Memo1->toPlainText(), QString());
        lessonWindowStillWorks();
    }

    void everyByteValue()
    {
        QByteArray bytes;
        for (int b = 1; b < 256; ++b)
            bytes += char(b);
        m_world.dir->write(QStringLiteral("c.txt"), bytes + '\0' + "hidden");
        Form3->findChild<QAction *>("N29")->trigger();
        const QString text = Form3->Memo1->toPlainText();
        // 253 characters, and LF and CR each one line break.
        QCOMPARE(text.size(), 255);
        QCOMPARE(text.count(QLatin1Char('\n')), 2);
        QVERIFY(!text.contains(QStringLiteral("hidden")));
        QCOMPARE(text.right(3), QStringLiteral("эюя"));
        QVERIFY(m_world.log->messages().isEmpty());
        lessonWindowStillWorks();
    }

    void binaryGarbage()
    {
        QByteArray bytes;
        quint32 state = 12345;
        for (int i = 0; i < 1 << 20; ++i) {
            state = state * 1103515245u + 12345u;
            const char c = char(state >> 24);
            bytes += c == '\0' ? 'x' : c;
        }
        m_world.dir->write(QStringLiteral("d.txt"), bytes);
        Form3->findChild<QAction *>("N30")->trigger();
        QVERIFY(m_world.log->messages().isEmpty());
        QVERIFY(Form3->Memo1->toPlainText().size() > (1 << 19));
        lessonWindowStillWorks();
    }

    void lineOfAMillionCharacters()
    {
        m_world.dir->write(QStringLiteral("e.txt"), QByteArray(1000000, '\xe0') + "\r\nend");
        Form3->findChild<QAction *>("N31")->trigger();
        QCOMPARE(Form3->Memo1->blockCount(), 2);
        QCOMPARE(Form3->Memo1->document()->firstBlock().length(), 1000001);
        // That line wraps anywhere, the short one after it at word boundaries.
        const QTextBlock first = Form3->Memo1->document()->firstBlock();
        Form3->Memo1->document()->documentLayout()->blockBoundingRect(first);
        Form3->Memo1->document()->documentLayout()->blockBoundingRect(first.next());
        QCOMPARE(first.layout()->textOption().wrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(first.next().layout()->textOption().wrapMode(),
                 QTextOption::WrapAtWordBoundaryOrAnywhere);
        lessonWindowStillWorks();
    }

    void hostileTyping_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("edit5");
        const QString tenThousand(10000, QLatin1Char('7'));
        QTest::newRow("10,000 digits") << tenThousand << "1" << "" << "'" + tenThousand + "' is not a valid integer value" << "";
        QTest::newRow("million zeros") << QString(1000000, QLatin1Char('0')) + "101" << "1" << "2" << "" << "6";
        QTest::newRow("million blanks")
            << "5" << QString(1000000, QLatin1Char(' ')) + "1" << "" << "" << "6";
        QTest::newRow("Cyrillic") << "пять" << "1" << "" << "'пять' is not a valid integer value" << "";
        QTest::newRow("emoji") << "1" << "😀" << "" << "'😀' is not a valid integer value" << "";
        QTest::newRow("control character") << "1\x01" << "1" << "" << "'1\x01' is not a valid integer value" << "";
        QTest::newRow("tab") << "\t5" << "1" << "" << "'\t5' is not a valid integer value" << "";
        QTest::newRow("smallest integer first") << "-2147483648" << "1" << "" << "'-' is not a valid integer value" << "";
        QTest::newRow("smallest integer second") << "1" << "$80000000" << "" << "'-' is not a valid integer value" << "";
        QTest::newRow("markup") << "<b>" << "1" << "" << "'<b>' is not a valid integer value" << "";
        QTest::newRow("entity") << "&lt;" << "1" << "" << "'&lt;' is not a valid integer value" << "";
        const QString range = QStringLiteral("Заданная система счисления должна быть от 2 до 36");
        QTest::newRow("target base 1") << "5" << "1" << "1" << range << "6";
        QTest::newRow("target base -1") << "5" << "1" << "-1" << range << "6";
        QTest::newRow("target base 37") << "5" << "1" << "37" << range << "6";
        QTest::newRow("target base 2147483647") << "5" << "1" << "2147483647" << range << "6";
        QTest::newRow("target base 36") << "35" << "0" << "36" << "" << "11";
    }
    void hostileTyping()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QString, edit5);
        Form3->hide();
        Form4->show();
        Form4->Edit1->setText(first);
        Form4->Edit2->setText(QStringLiteral("2"));
        Form4->Edit3->setText(second);
        Form4->Edit4->setText(QStringLiteral("10"));
        Form4->Edit6->setText(target);
        Form4->RadioGroup1->setItemIndex(0);
        QCOMPARE(Form4->Edit1->text(), first); // nothing cut off

        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        QVERIFY2(timer.elapsed() < 5000, "answers at once");
        QCOMPARE(m_world.log->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Form4->Edit5->text(), edit5);
        calculatorStillWorks();
    }

private:
    WindowsFixture m_world;
};

QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
