// The lesson files and task sheets as built for the program: all present,
// in Windows-1251, and every task sheet agreeing with the answer key.
#include "TestSupport.h"

#include "content/FileLoad.h"
#include "content/FileNames.h"
#include "ui/Unit5.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

namespace {

const QString BuiltLessons = QStringLiteral(NUMSYS_LESSON_DIR);

} // namespace

class LessonFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void builtFile_data()
    {
        QTest::addColumn<QString>("name");
        const char *const names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                     "k", "l", "m", "n", "w", "x", "y", "o", "p", "q",
                                     "r", "s", "t", "u", "v", "aa", "ab", "ac", "ad"};
        for (const char *name : names)
            QTest::newRow(name) << QString::fromLatin1(name) + QStringLiteral(".txt");
    }
    void builtFile()
    {
        QFETCH(QString, name);
        QFile file(BuiltLessons + QLatin1Char('/') + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
        // 0x98 is the one byte Windows-1251 leaves undefined; NUL would cut the text.
        QVERIFY(!bytes.contains('\x98'));
        QVERIFY(!bytes.contains('\0'));
        // Russian text in Windows-1251 is no valid UTF-8: the source was converted.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8.decode(bytes);
        QVERIFY(utf8.hasError());
        const QString text = FileLoad::decodeText(FileLoad::normaliseLineBreaks(bytes));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))));
    }

    void taskSheetMatchesKey_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("operation");
        for (int mode = 1; mode <= 3; ++mode) {
            for (int operation = 0; operation < 4; ++operation)
                QTest::addRow("%s", LessonFiles::taskSheet(mode, operation)) << mode << operation;
        }
    }
    void taskSheetMatchesKey()
    {
        QFETCH(int, mode);
        QFETCH(int, operation);
        const int base = mode == 1 ? 2 : mode == 2 ? 8 : 16;
        // The same signs as in the lessons: en dash for minus, the raised dot for times.
        const QString sign = QStringLiteral("+–·:").mid(operation, 1);
        const char *const verbs[] = {"Сложите", "Вычтите", "Умножьте", "Разделите"};
        LessonDir::Enter here(BuiltLessons);
        QStringList lines = FileLoad::readText(QString::fromLatin1(LessonFiles::taskSheet(mode, operation)))
                                .split(QLatin1Char('\n'));
        if (lines.last().isEmpty())
            lines.removeLast();
        QCOMPARE(lines.size(), 6); // an instruction and five tasks
        // The instruction names the operation and the base the tasks are written in.
        QCOMPARE(lines[0], QStringLiteral("%1 (осн. %2):").arg(QString::fromUtf8(verbs[operation])).arg(base));
        const QRegularExpression task(QStringLiteral("^([1-5])\\) ([0-9A-F]+) ([+–·:]) ([0-9A-F]+) =$"));
        for (int n = 1; n <= 5; ++n) {
            const QRegularExpressionMatch match = task.match(lines[n]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[n]));
            QCOMPARE(match.captured(1).toInt(), n);
            QCOMPARE(match.captured(3), sign);
            bool ok = false;
            const qint64 a = match.captured(2).toLongLong(&ok, base);
            QVERIFY(ok);
            const qint64 b = match.captured(4).toLongLong(&ok, base);
            QVERIFY(ok);
            QVERIFY2(!match.captured(2).startsWith(QLatin1Char('0'))
                         && !match.captured(4).startsWith(QLatin1Char('0')),
                     qPrintable(lines[n]));
            qint64 result = 0;
            switch (operation) {
            case 0: result = a + b; break;
            case 1: result = a - b; break;
            case 2: result = a * b; break;
            default:
                // Division keeps the whole part, as in the lesson; a number divided
                // by itself teaches nothing.
                QVERIFY(b != 0);
                QVERIFY2(a != b, qPrintable(lines[n]));
                result = a / b;
            }
            QVERIFY(result > 0);
            const QString expected = QString::number(result, base).toUpper();
            QCOMPARE(TForm5::answerKey(mode, operation, n), expected);
            QVERIFY(TForm5::isRightAnswer(mode, operation, n, expected));
        }
    }

    void hexadecimalAnswersForgiveLetterForms_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        // Key for the first hexadecimal subtraction: "A5"; third addition: "E35".
        QTest::newRow("exact") << "A5" << true;
        QTest::newRow("small letter") << "a5" << true;
        QTest::newRow("Cyrillic capital А") << "А5" << true;
        QTest::newRow("Cyrillic small а") << "а5" << true;
        QTest::newRow("leading zero") << "0A5" << false;
        QTest::newRow("blank") << "A5 " << false;
        QTest::newRow("wrong") << "A6" << false;
        QTest::newRow("empty") << "" << false;
    }
    void hexadecimalAnswersForgiveLetterForms()
    {
        QFETCH(QString, answer);
        QFETCH(bool, right);
        QCOMPARE(TForm5::isRightAnswer(3, 1, 1, answer), right);
        // Cyrillic Е and С count as their Latin twins too.
        QVERIFY(TForm5::isRightAnswer(3, 0, 3, QStringLiteral("Е35")));
        QVERIFY(TForm5::isRightAnswer(3, 2, 1, QStringLiteral("fс")));
        // Binary and octal answers are compared exactly.
        QVERIFY(!TForm5::isRightAnswer(1, 0, 1, QStringLiteral("110011 ")));
    }
};

QTEST_MAIN(LessonFilesTest)
#include "tst_lessonfiles.moc"
