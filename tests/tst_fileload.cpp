// Reading lesson files: line breaks, NUL, code page, failures, memo updates.
#include "TestSupport.h"

#include "content/FileLoad.h"
#include "toolkit/Error.h"
#include "toolkit/Memo.h"

#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}

// The system's own text, trimmed as tested in reasonLosesTrailingPeriodsAndBlanks.
QString reason(int errorCode)
{
    return FileLoad::trimmedReason(QString::fromLocal8Bit(std::strerror(errorCode)));
}

} // namespace

class FileLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("no break") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("mixed") << QByteArray("1\r2\n3\r\n4") << QByteArray("1\r\n2\r\n3\r\n4");
        QTest::newRow("trailing break") << QByteArray("a\n") << QByteArray("a\r\n");
        QTest::newRow("only CRs") << QByteArray("\r\r") << QByteArray("\r\n\r\n");
        QTest::newRow("other bytes untouched")
            << QByteArray("\x00\xff\t\x1a", 4) << QByteArray("\x00\xff\t\x1a", 4);
    }
    void normalise()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const QByteArray once = FileLoad::normaliseLineBreaks(input);
        QCOMPARE(once, expected);
        QCOMPARE(FileLoad::normaliseLineBreaks(once), once);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("lines") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
        QTest::newRow("Cyrillic")
            << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\xa8") << QStringLiteral("Привет ёЁ");
        QTest::newRow("code page extras")
            << QByteArray("\xab\xbb\x97\xb9\xb7\xb1\xa0") << QStringLiteral("«»—№·±\u00a0");
        QTest::newRow("text stops at NUL") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
        QTest::newRow("NUL first") << QByteArray("\0cd", 3) << QString();
        // UTF-8 is not recognised: each byte is its own Windows-1251 letter.
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xef\xbb\xbf\xd0\x90") << QStringLiteral("п»їРђ");
    }
    void decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(FileLoad::decodeText(input), expected);
    }

    void codePageMatchesQt()
    {
        QStringDecoder reference("windows-1251");
        if (!reference.isValid())
            QSKIP("Qt was built without the Windows-1251 code page");
        for (int byte = 1; byte < 256; ++byte) {
            if (byte == '\r' || byte == '\n')
                continue;
            const char c = char(byte);
            const QString expected = reference.decode(QByteArray(&c, 1));
            QCOMPARE(QString(QChar(FileLoad::windows1251(uchar(byte)))), expected);
        }
    }

    void onePassEqualsNormaliseThenDecode()
    {
        // The one-pass load against the two steps done independently: the
        // normalisation, then Qt's own Windows-1251 decoder up to the NUL.
        QStringDecoder reference("windows-1251");
        if (!reference.isValid())
            QSKIP("Qt was built without the Windows-1251 code page");
        QByteArray bytes;
        quint32 state = 7;
        for (int i = 0; i < 100000; ++i) {
            state = state * 1664525u + 1013904223u;
            // Line breaks often, every other byte value but NUL besides.
            const int pick = int(state >> 24);
            const char breaks[] = {'\r', '\n', '\r', '\n'};
            bytes += pick < 64 ? breaks[pick % 4] : char(pick == 0xFF ? 0xFF : 1 + pick % 255);
        }
        bytes += QByteArray("\0tail\r\n", 7);
        QByteArray normalised = FileLoad::normaliseLineBreaks(bytes);
        normalised.truncate(normalised.indexOf('\0'));
        QString expected = reference.decode(normalised);
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QString once = FileLoad::memoText(bytes);
        QCOMPARE(once.size(), expected.size());
        QCOMPARE(once, expected);
        QCOMPARE(FileLoad::memoText(QByteArray("a\n\rb\r\r\nc")), QStringLiteral("a\n\nb\n\nc"));
    }

    void readsByBareNameFromWorkingDirectory()
    {
        LessonDir dir;
        dir.write(QStringLiteral("b.txt"), "line 1\rline 2\nline 3");
        QCOMPARE(FileLoad::readText(QStringLiteral("b.txt")),
                 QStringLiteral("line 1\nline 2\nline 3"));
    }

    void lineBreakStylesShowTheSameLines()
    {
        LessonDir dir;
        dir.write(QStringLiteral("c.txt"), "x\r\ny\r\n");
        dir.write(QStringLiteral("d.txt"), "x\ny\n");
        dir.write(QStringLiteral("e.txt"), "x\ry\r");
        const QString crlf = FileLoad::readText(QStringLiteral("c.txt"));
        QCOMPARE(FileLoad::readText(QStringLiteral("d.txt")), crlf);
        QCOMPARE(FileLoad::readText(QStringLiteral("e.txt")), crlf);
    }

    void fallsBackToNameInOtherCase()
    {
        LessonDir dir;
        dir.write(QStringLiteral("B.TXT"), "upper");
        dir.write(QStringLiteral("b.Txt"), "mixed");
        // Exactly one answer whatever the directory order: the first in byte order.
        QCOMPARE(FileLoad::readText(QStringLiteral("b.txt")), QStringLiteral("upper"));
        dir.write(QStringLiteral("b.txt"), "exact");
        QCOMPARE(FileLoad::readText(QStringLiteral("b.txt")), QStringLiteral("exact"));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("missing") << QStringLiteral("missing") << ENOENT;
        QTest::newRow("directory") << QStringLiteral("directory") << EISDIR;
        QTest::newRow("fifo") << QStringLiteral("fifo") << EINVAL;
        QTest::newRow("unreadable") << QStringLiteral("unreadable") << EACCES;
    }
    void openFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, errorCode);
        LessonDir dir;
        const QString name = QStringLiteral("k.txt");
        if (kind == QLatin1String("unreadable") && ::geteuid() == 0)
            QSKIP("root reads any file");
        if (kind != QLatin1String("missing"))
            dir.makeNonText(kind, name);
        const QString expected = QStringLiteral("Cannot open file \"") + dir.path()
            + QStringLiteral("/k.txt\". ") + reason(errorCode);
        QCOMPARE(FileLoad::openFailureMessage(name, errorCode), expected);
        QCOMPARE(errorOf([&] { FileLoad::readFile(name); }), expected);
    }

    void reasonLosesTrailingPeriodsAndBlanks_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "No such file or directory" << "No such file or directory";
        QTest::newRow("period") << "Access is denied." << "Access is denied";
        QTest::newRow("periods and blanks") << "Busy. . .  " << "Busy";
        QTest::newRow("line break") << "The file is in use.\r\n" << "The file is in use";
        QTest::newRow("tab and control character") << "Odd\t\x01" << "Odd";
        QTest::newRow("inner periods kept") << "Version 1.2 failed." << "Version 1.2 failed";
        QTest::newRow("ellipsis character kept") << "Wait\u2026" << "Wait\u2026";
        QTest::newRow("closing parenthesis kept") << "Denied (5)." << "Denied (5)";
        QTest::newRow("only periods") << "..." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Cyrillic") << "Отказано в доступе. " << "Отказано в доступе";
    }
    void reasonLosesTrailingPeriodsAndBlanks()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        QCOMPARE(FileLoad::trimmedReason(reason), shown);
    }

    void refusesTextBeyondCapacityWithoutReadingIt()
    {
        LessonDir dir;
        QFile file(QStringLiteral("n.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(Toolkit::Memo::Capacity + 1)); // sparse
        file.close();
        QCOMPARE(errorOf([] { FileLoad::readFile(QStringLiteral("n.txt")); }),
                 QStringLiteral("Text exceeds memo capacity"));
        QVERIFY(QFile(QStringLiteral("n.txt")).resize(Toolkit::Memo::Capacity));
        QCOMPARE(FileLoad::readFile(QStringLiteral("n.txt")).size(), Toolkit::Memo::Capacity);
    }

    void loadLeavesIdenticalTextUntouched()
    {
        LessonDir dir;
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "line\r\n";
        dir.write(QStringLiteral("w.txt"), lines);
        Toolkit::Memo memo;
        memo.resize(200, 100);
        memo.show();
        FileLoad::loadFile(&memo, QStringLiteral("w.txt"));
        QScrollBar *bar = memo.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int position = bar->value();
        QVERIFY(position > 0);

        FileLoad::loadFile(&memo, QStringLiteral("w.txt"));
        QCOMPARE(bar->value(), position);

        dir.write(QStringLiteral("w.txt"), "changed");
        FileLoad::loadFile(&memo, QStringLiteral("w.txt"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("changed"));
    }

    void loadReplacesTextTheUserChanged()
    {
        LessonDir dir;
        dir.write(QStringLiteral("o.txt"), "task");
        Toolkit::Memo memo;
        FileLoad::loadFile(&memo, QStringLiteral("o.txt"));
        memo.appendPlainText(QStringLiteral("typed"));
        FileLoad::loadFile(&memo, QStringLiteral("o.txt"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("task"));
    }

    void emptyFileAndFailedLoad()
    {
        LessonDir dir;
        dir.write(QStringLiteral("x.txt"), "");
        Toolkit::Memo memo;
        memo.setPlainText(QStringLiteral("before"));
        FileLoad::loadFile(&memo, QStringLiteral("x.txt"));
        QCOMPARE(memo.toPlainText(), QString());

        memo.replaceText(QStringLiteral("kept"));
        QVERIFY(!errorOf([&] { FileLoad::loadFile(&memo, QStringLiteral("y.txt")); }).isEmpty());
        QCOMPARE(memo.toPlainText(), QStringLiteral("kept"));
    }

    void trailingBreakLeavesEmptyLastLine()
    {
        LessonDir dir;
        dir.write(QStringLiteral("f.txt"), "one\r\ntwo\r\n");
        Toolkit::Memo memo;
        FileLoad::loadFile(&memo, QStringLiteral("f.txt"));
        QCOMPARE(memo.blockCount(), 3);
        QCOMPARE(memo.document()->lastBlock().text(), QString());
    }
};

QTEST_MAIN(FileLoadTest)
#include "tst_fileload.moc"
