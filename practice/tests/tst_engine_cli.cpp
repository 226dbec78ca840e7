// The --solve command line of the real executable: the working as text or
// JSON on stdout with exit code 0, a bad input's message on stderr with 2.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

Run run(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PRACTICE_EXECUTABLE), arguments);
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.code = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class TestEngineCli : public QObject
{
    Q_OBJECT

private slots:
    void textWorking();
    void json_data();
    void json();
    void badInput_data();
    void badInput();
    void windowWithoutDisplay();
    void help();
    void ege5List();
};

void TestEngineCli::textWorking()
{
    const Run result = run({"--solve", "convert", "120", "10", "2"});
    QCOMPARE(result.code, 0);
    QVERIFY(result.err.isEmpty());
    QVERIFY(result.out.contains(QStringLiteral("−120  60  |2")));
    QVERIFY(result.out.endsWith(QStringLiteral("Ответ: 1111000\n")));
}

void TestEngineCli::json_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("remainder");
    QTest::addColumn<bool>("exact");
    QTest::newRow("conversion") << QStringList{"--solve", "convert", "120", "10", "2", "--json"} << "1111000" << ""
                                << true;
    QTest::newRow("flag first") << QStringList{"--json", "--solve", "div", "3F6", "6", "16"} << "A9" << "0" << true;
    QTest::newRow("period") << QStringList{"--solve", "convert", "0,1", "10", "2", "--json"} << "0,0(0011)" << ""
                            << true;
    QTest::newRow("cut") << QStringList{"--solve", "convert", "0,0001", "5", "2", "--json"}
                         << "0,00000000011010001101101110001011101011000111000100001100101100101001010111101001111000"
                            "01101100001000…"
                         << "" << false;
    // The remainder is never negative: −17 = 5·(−4) + 3.
    QTest::newRow("negative dividend") << QStringList{"--solve", "div", "-17", "5", "10", "--json"} << "-4" << "3"
                                       << true;
    QTest::newRow("exam digits") << QStringList{"--solve", "digits", "4^2013+2^2012-16", "2", "1", "--json"}
                                 << "2009" << "" << true;
    QTest::newRow("ОГЭ sum") << QStringList{"--solve", "oge-sum", "11111011_2 + 1101_8 − 101_16", "--json"} << "571" << ""
                             << true;
    QTest::newRow("ОГЭ compare") << QStringList{"--solve", "oge-compare", "max", "23_16", "32_8", "11110_2", "--json"}
                                 << "35" << "" << true;
    // A number already decimal is compared as it is: 80₁₆ = 128, 204₈ = 132.
    QTest::newRow("ОГЭ compare with a decimal") << QStringList{"--solve", "oge-compare", "min", "106", "80_16", "204_8", "--json"}
                                               << "106" << "" << true;
    QTest::newRow("ОГЭ ones") << QStringList{"--solve", "ones", "259", "--json"} << "3" << "" << true;
    QTest::newRow("ЕГЭ 5") << QStringList{"--solve", "ege5", "parity", "min-n-gt", "77", "--json"} << "19" << "" << true;
}

void TestEngineCli::json()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    QFETCH(QString, remainder);
    QFETCH(bool, exact);
    const Run result = run(arguments);
    QCOMPARE(result.code, 0);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.value("answer").toString(), answer);
    QCOMPARE(object.value("exact").toBool(), exact);
    QCOMPARE(object.value("remainder").toString(), remainder);
    QVERIFY(object.value("steps").toArray().size() >= 2);
}

void TestEngineCli::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("digit") << QStringList{"--solve", "convert", "19", "8", "2"}
                           << "Цифра 9 не существует в системе с основанием 8";
    QTest::newRow("json too") << QStringList{"--solve", "convert", "19", "8", "2", "--json"}
                              << "Цифра 9 не существует в системе с основанием 8";
    QTest::newRow("base") << QStringList{"--solve", "add", "1", "1", "40"} << "от 2 до 36";
    QTest::newRow("nothing") << QStringList{"--solve"} << "Не указано задание";
    QTest::newRow("overflow") << QStringList{"--solve", "code", "300", "8", "complement"} << "Переполнение";
    // 300 digits by one: a ladder of hundreds of rows hundreds of cells wide.
    QTest::newRow("division too large to show")
        << QStringList{"--solve", "div", QString(300, u'7'), "3", "10", "--json"} << "клеток";
    // Not a mode: refused before any window could need a display.
    QTest::newRow("unknown option") << QStringList{"--slove", "convert", "1", "10", "2"} << "неизвестный параметр «--slove»";
    QTest::newRow("sum without a number") << QStringList{"--solve", "oge-sum", "101_2 + - 11_16"} << "Пропущено число";
    QTest::newRow("sum digit") << QStringList{"--solve", "oge-sum", "102_2 + 11_16"} << "Цифра 2 не существует";
    QTest::newRow("compare which") << QStringList{"--solve", "oge-compare", "most", "1_2", "1_8", "1_16"} << "max или min";
    QTest::newRow("ones sign") << QStringList{"--solve", "ones", "-5"} << "натуральное";
    QTest::newRow("ЕГЭ 5 rule") << QStringList{"--solve", "ege5", "nosuch", "min-n-gt", "77"} << "Неизвестное правило";
    QTest::newRow("ЕГЭ 5 question") << QStringList{"--solve", "ege5", "div3", "most", "77"} << "Неизвестный вопрос";
    QTest::newRow("ЕГЭ 5 threshold") << QStringList{"--solve", "ege5", "div3", "min-n-gt", "10x"} << "Число X должно быть";
    // R > N for every rule: the greatest N with R < 3 does not exist.
    QTest::newRow("ЕГЭ 5 no answer") << QStringList{"--solve", "ege5", "parity", "max-n-lt", "3"} << "Ни одно N не подходит";
    QTest::newRow("log without folder") << QStringList{"--log"} << "после --log нужна папка журнала";
    QTest::newRow("mode without dashes") << QStringList{"solve", "convert", "1", "10", "2"} << "лишний аргумент «solve»";
    QTest::newRow("word after the folder") << QStringList{"--log", "class", "8Б"} << "лишний аргумент «8Б»";
}

void TestEngineCli::windowWithoutDisplay()
{
    // Over ssh with no display: a message of the program's own, not Qt's abort.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const Run result = run({}, environment);
    QCOMPARE(result.code, 2);
    QVERIFY2(result.err.startsWith(QStringLiteral("numsys-practice: нет экрана")), qPrintable(result.err));
}

void TestEngineCli::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run result = run(arguments);
    QCOMPARE(result.code, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

void TestEngineCli::help()
{
    const Run result = run({"--help"});
    QCOMPARE(result.code, 0);
    for (const char *form : {"--solve convert NUMBER FROM TO\n", "--solve add|sub|mul|div A B BASE\n",
                             "--solve code NUMBER BITS direct|inverse|complement\n",
                             "--solve digits EXPRESSION BASE [DIGIT | gt:D | le:D]\n",
                             "--solve digits-x EXPRESSION BASE LIMIT min|max CONDITION\n",
                             "--solve bases NUMBER ENDING [LENGTH] [min|max]\n", "0 ≤ остаток < |B|",
                             "--solve oge-sum EXPRESSION\n", "--solve oge-compare max|min A B C\n", "--solve ones NUMBER\n",
                             "--solve ege5 RULE QUESTION X\n"})
        QVERIFY2(result.out.contains(QString::fromUtf8(form)), form);
}

// The list names every rule and question, and each of them is taken by --solve.
void TestEngineCli::ege5List()
{
    const Run list = run({"--solve", "ege5", "list"});
    QCOMPARE(list.code, 0);
    static const QRegularExpression item(QStringLiteral("^  ([a-z0-9-]+) — "), QRegularExpression::MultilineOption);
    QStringList rules, questions;
    const qsizetype split = list.out.indexOf(QStringLiteral("Вопросы"));
    QVERIFY(split > 0);
    for (auto it = item.globalMatch(list.out); it.hasNext();) {
        const auto m = it.next();
        (m.capturedStart() < split ? rules : questions) << m.captured(1);
    }
    QCOMPARE(rules.size(), 14);
    QCOMPARE(questions.size(), 11);
    for (const QString &rule : rules)
        for (const QString &question : questions) {
            const bool range = question == QLatin1String("max-r-range");
            const Run r = run({"--solve", "ege5", rule, question,
                               question == QLatin1String("max-r-n") ? "12" : range ? "100..150" : "150"});
            // The range is answered without a search only where R grows with N by parity.
            if (range && !rule.startsWith(QLatin1String("even-odd"))) {
                QVERIFY2(r.code != 0 && r.err.contains(QStringLiteral("растёт")), qPrintable(rule + ' ' + r.err));
                continue;
            }
            // No N at all: a ternary record ending in 1 or 2 is never a multiple of 3, nor a binary
            // one ending in 01 or 10 a multiple of 4.
            const bool never = ((rule == QLatin1String("ternary") || rule == QLatin1String("ternary-left"))
                                && (question == QLatin1String("min-n-3") || question == QLatin1String("min-n-6")))
                || (rule == QLatin1String("even-odd-right") && question == QLatin1String("min-n-4"));
            if (never)
                QVERIFY2(r.code != 0 && r.err.contains(QStringLiteral("Ни одно N не подходит")), qPrintable(rule + ' ' + question));
            else
                QVERIFY2(r.code == 0 && r.out.contains(QStringLiteral("Ответ: ")), qPrintable(rule + ' ' + question + ' ' + r.err));
        }
}

QTEST_GUILESS_MAIN(TestEngineCli)
#include "tst_engine_cli.moc"
