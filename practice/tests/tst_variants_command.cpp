// numsys-practice --variants as a teacher runs it: the files it writes, read
// back by independent tools, and its answer to bad input.
#include "VariantsTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <gmpxx.h>

namespace {

const QStringList thirtyBySix = {
    "--variants", "30", "--seed", "2026", "--tasks-per-variant", "6", "--date", "2026-09-01", "--kinds",
    "convert-int:basic,arithmetic:advanced,codes,oge10-sum,ege14-digits:ege,ege5:ege"};

struct Run
{
    int exitCode = -1;
    QString out, err;
};

Run run(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(NUMSYS_PRACTICE_EXE), arguments);
    Run result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ЕГЭ-style expression "7*729^54+3*81^36-2*9^41-17" worked out by GMP.
mpz_class expressionValue(const QString &expression)
{
    static const QRegularExpression term(QStringLiteral("([+-]?)(\\d+)(?:\\*(\\d+))?(?:\\^(\\d+))?"));
    mpz_class total;
    auto it = term.globalMatch(expression);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        mpz_class value(m.captured(2).toStdString());
        if (!m.captured(3).isEmpty()) {
            mpz_class base(m.captured(3).toStdString());
            if (!m.captured(4).isEmpty())
                mpz_pow_ui(base.get_mpz_t(), base.get_mpz_t(), m.captured(4).toULong());
            value *= base;
        } else if (!m.captured(4).isEmpty()) {
            mpz_pow_ui(value.get_mpz_t(), value.get_mpz_t(), m.captured(4).toULong());
        }
        total += m.captured(1) == QLatin1String("-") ? mpz_class(-value) : value;
    }
    return total;
}

QString upper(const mpz_class &value, int base)
{
    return QString::fromStdString(value.get_str(base)).toUpper();
}

// A number as the task text writes it: "−" or "-" before a negative one.
mpz_class signedNumber(QString text, int base)
{
    const bool negative = text.startsWith(QChar(0x2212)) || text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const mpz_class value(text.toStdString(), base);
    return negative ? mpz_class(-value) : value;
}

// The answer to a task worked out from its text alone, apart from the
// generators (not from the arguments they hand the solver), or a null
// string for the kinds this check does not cover. A text of a covered kind
// that cannot be read gives "(unread)", so that the check fails.
QString independentAnswer(const QJsonObject &task)
{
    const QString kind = task.value(QStringLiteral("kind")).toString();
    const QString text = task.value(QStringLiteral("text")).toString();
    static const QString number = QStringLiteral("([−-]?[0-9A-Z]+)");
    if (kind == QLatin1String("oge10-sum")) {
        // "1000110₂ + 1011₈ − 101₁₆": a sign, digits, then the base in subscript digits.
        static const QRegularExpression term(QStringLiteral("(−\\s*)?([0-9A-F]+)([₀-₉]+)"));
        mpz_class sum;
        auto it = term.globalMatch(text);
        int terms = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString base = m.captured(3);
            for (QChar &c : base)
                c = QChar(u'0' + (c.unicode() - u'₀'));
            const mpz_class value(m.captured(2).toStdString(), base.toInt());
            sum += m.captured(1).isEmpty() ? value : mpz_class(-value);
            ++terms;
        }
        return terms == 3 ? upper(sum, 10) : QStringLiteral("(unread)");
    }
    if (kind == QLatin1String("ege14-digits")) {
        static const QRegularExpression asked(
            QStringLiteral("выражения (.+) записали в системе счисления с основанием (\\d+)\\. (.+)$"));
        const QRegularExpressionMatch m = asked.match(text);
        if (!m.hasMatch())
            return QStringLiteral("(unread)");
        QString expression = m.captured(1);
        expression.replace(QStringLiteral("·"), QStringLiteral("*")).replace(QStringLiteral("−"), QStringLiteral("-")).remove(QLatin1Char(' '));
        // Printed powers: 125¹⁶⁸⁸ is 125^1688.
        static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        QString plain;
        for (qsizetype i = 0; i < expression.size(); ++i) {
            const qsizetype digit = superscripts.indexOf(expression[i]);
            if (digit >= 0 && (i == 0 || superscripts.indexOf(expression[i - 1]) < 0))
                plain += QLatin1Char('^');
            plain += digit >= 0 ? QChar(u'0' + char16_t(digit)) : expression[i];
        }
        expression = plain;
        const mpz_class value = expressionValue(expression);
        // The record's digits by value, by repeated division (any base up to 64), apart from the engine.
        QList<unsigned long> digits;
        const unsigned long base = m.captured(2).toULong();
        for (mpz_class rest = value < 0 ? mpz_class(-value) : value; rest > 0;)
            digits << mpz_fdiv_q_ui(rest.get_mpz_t(), rest.get_mpz_t(), base);
        const auto countOf = [&digits](auto pick) { return QString::number(std::count_if(digits.begin(), digits.end(), pick)); };
        const QString question = m.captured(3);
        static const QRegularExpression byValue(QStringLiteral("^Сколько цифр (?:с числовым значением )?([0-9A-Z]+) содержится"));
        if (const QRegularExpressionMatch digit = byValue.match(question); digit.hasMatch()) {
            // «с числовым значением 26» gives the value; «цифр A» the digit itself.
            const unsigned long wanted = digit.captured(1).toULong(nullptr, question.contains(QStringLiteral("значением")) ? 10 : 36);
            return countOf([wanted](unsigned long d) { return d == wanted; });
        }
        if (question.startsWith(QStringLiteral("Сколько единиц содержится в этой записи?")))
            return countOf([](unsigned long d) { return d == 1; });
        if (question.startsWith(QStringLiteral("Сколько цифр в этой записи?"))
            || question.startsWith(QStringLiteral("Сколько цифр содержится в этой записи?")))
            return QString::number(digits.size());
        if (question.startsWith(QStringLiteral("Сколько значащих нулей содержится в этой записи?")))
            return countOf([](unsigned long d) { return d == 0; });
        if (question.contains(QStringLiteral("не превышающим 9")))
            return countOf([](unsigned long d) { return d <= 9; });
        if (question.contains(QStringLiteral("превышающим 9")))
            return countOf([](unsigned long d) { return d > 9; });
        return QStringLiteral("(unread)");
    }
    if (kind == QLatin1String("convert-int")) {
        static const QRegularExpression asked(QStringLiteral("^Переведите число ") + number
                                              + QStringLiteral(" из системы счисления с основанием (\\d+) в систему "
                                                               "счисления с основанием (\\d+)\\."));
        const QRegularExpressionMatch m = asked.match(text);
        if (!m.hasMatch())
            return QStringLiteral("(unread)");
        const mpz_class value = signedNumber(m.captured(1), m.captured(2).toInt());
        return (value < 0 ? QStringLiteral("-") : QString()) + upper(value < 0 ? mpz_class(-value) : value, m.captured(3).toInt());
    }
    if (kind == QLatin1String("arithmetic")) {
        static const QRegularExpression computed(QStringLiteral("^Вычислите в системе счисления с основанием (\\d+): ") + number
                                                 + QStringLiteral(" ([+−·:]) ") + number + QStringLiteral("\\."));
        static const QRegularExpression quotient(QStringLiteral("^Найдите неполное частное от деления ") + number
                                                 + QStringLiteral(" на ") + number
                                                 + QStringLiteral(" в системе счисления с основанием (\\d+)\\."));
        int base = 0;
        QString op;
        mpz_class a, b;
        if (const QRegularExpressionMatch m = computed.match(text); m.hasMatch()) {
            base = m.captured(1).toInt();
            a = signedNumber(m.captured(2), base);
            op = m.captured(3);
            b = signedNumber(m.captured(4), base);
        } else if (const QRegularExpressionMatch q = quotient.match(text); q.hasMatch()) {
            base = q.captured(3).toInt();
            a = signedNumber(q.captured(1), base);
            b = signedNumber(q.captured(2), base);
            op = QStringLiteral(":");
        } else {
            return QStringLiteral("(unread)");
        }
        mpz_class r;
        if (op == QLatin1String("+"))
            r = a + b;
        else if (op == QStringLiteral("−"))
            r = a - b;
        else if (op == QStringLiteral("·"))
            r = a * b;
        else
            mpz_tdiv_q(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t()); // the quotient rounded towards zero
        return (r < 0 ? QStringLiteral("-") : QString()) + upper(r < 0 ? mpz_class(-r) : r, base);
    }
    if (kind == QLatin1String("codes")) {
        static const QRegularExpression asked(QStringLiteral("^Запишите (прямой|обратный|дополнительный) код числа ([−-]?\\d+) "
                                                             "в (\\d+)-разрядной ячейке\\."));
        const QRegularExpressionMatch m = asked.match(text);
        if (!m.hasMatch())
            return QStringLiteral("(unread)");
        const mpz_class value = signedNumber(m.captured(2), 10);
        const int bits = m.captured(3).toInt();
        mpz_class full, code;
        mpz_ui_pow_ui(full.get_mpz_t(), 2, bits);
        // A number not below zero is its own code in all three; a negative one:
        // the sign bit and the magnitude, the magnitude's bits inverted, or 2^bits + value.
        if (value >= 0)
            code = value;
        else if (m.captured(1) == QStringLiteral("прямой"))
            code = full / 2 - value;
        else if (m.captured(1) == QStringLiteral("обратный"))
            code = full - 1 + value;
        else
            code = full + value;
        return upper(code, 2).rightJustified(bits, QLatin1Char('0'));
    }
    return {};
}

QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(contents(path)).object();
}

} // namespace

class VariantsCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void thirtyVariantsOfSixWithKeyAndQuiz();
    void sameSeedGivesTheSameFiles();
    void commandOnTheKeyMakesTheSetAgain();
    void keyAsWebPageWithWorking();
    void filesAsBefore_data();
    void filesAsBefore();
    void moodleBankAsXmlOrGift_data();
    void moodleBankAsXmlOrGift();
    void twoUpSheetsAndATitledCategory();
    void badInput_data();
    void badInput();
};

void VariantsCommandTest::thirtyVariantsOfSixWithKeyAndQuiz()
{
    if (!practice::testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const Run result = run(thirtyBySix + QStringList{"--pdf", "variants.pdf", "--key", "key.pdf", "--moodle",
                                                      "quiz.xml", "--json", "set.json"},
                           dir.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(result.out.contains(QStringLiteral("серия 2026")));

    const QJsonArray variants = readJson(dir.filePath("set.json")).value(QStringLiteral("variants")).toArray();
    QCOMPARE(variants.size(), 30);
    // In the order drawn, which keeps raised digits inline.
    const QStringList pages = practice::testing::poppler(QStringLiteral("pdftotext"), contents(dir.filePath("variants.pdf")),
                                                         {QStringLiteral("-raw")})
                                  .split(QLatin1Char('\f'));
    const QString key = practice::testing::poppler(QStringLiteral("pdftotext"), contents(dir.filePath("key.pdf"))).simplified();
    QVERIFY(key.contains(QStringLiteral("Серия 2026")));
    const QString keyTable = practice::testing::poppler(QStringLiteral("pdftotext"), contents(dir.filePath("key.pdf")),
                                                        {QStringLiteral("-layout")});

    QSet<QString> distinct;
    int checked = 0;
    for (int v = 0; v < 30; ++v) {
        const QJsonArray tasks = variants.at(v).toObject().value(QStringLiteral("tasks")).toArray();
        QCOMPARE(tasks.size(), 6);
        QStringList texts;
        // Should a variant run over onto a second page, it still starts a page of its own.
        const int first = [&] {
            for (int p = 0; p < pages.size(); ++p)
                if (pages.at(p).startsWith(QStringLiteral("Вариант %1 Дата").arg(v + 1)))
                    return p;
            return -1;
        }();
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("variant %1 has no page").arg(v + 1)));
        // Its further pages carry its number and the name line again.
        QString page = pages.at(first);
        for (int p = first + 1; p < pages.size() && pages.at(p).startsWith(QStringLiteral("Вариант %1 (продолжение)").arg(v + 1)); ++p) {
            QVERIFY(pages.at(p).contains(QStringLiteral("Фамилия, имя")));
            page += pages.at(p).mid(pages.at(p).indexOf(QStringLiteral("Класс")));
        }
        page = page.simplified();

        // The key's row of the variant: its number, then the answers in order.
        const QStringList keyRow = practice::testing::layoutRow(keyTable, QString::number(v + 1), 7);
        QVERIFY2(!keyRow.isEmpty(), qPrintable(QStringLiteral("no key row for variant %1").arg(v + 1)));
        for (int i = 0; i < 6; ++i) {
            const QJsonObject task = tasks.at(i).toObject();
            const QString text = task.value(QStringLiteral("text")).toString();
            const QString answer = task.value(QStringLiteral("answer")).toString();
            texts.append(text);
            QVERIFY2(page.contains(QStringLiteral("%1. ").arg(i + 1) + practice::testing::asPrinted(text)), qPrintable(text));
            QCOMPARE(keyRow.at(i + 1), QString(answer).replace(QLatin1Char('-'), QStringLiteral("−")));
            const QString expected = independentAnswer(task);
            if (!expected.isNull()) {
                QVERIFY2(answer == expected, qPrintable(QStringLiteral("%1 for %2: %3").arg(answer, expected, text)));
                ++checked;
            }
        }
        distinct.insert(texts.join(QLatin1Char('\n')));
    }
    QCOMPARE(distinct.size(), 30);
    // Room to write shrinks before a variant takes a second sheet; a variant
    // with several long exam texts (ЕГЭ 5 states its whole rule) may still
    // take two. pdftotext ends every page with a form feed.
    QVERIFY2(pages.size() - 1 >= 30 && pages.size() - 1 <= 40, qPrintable(QString::number(pages.size() - 1)));
    // Five of the six kinds are worked out here: 150 answers.
    QCOMPARE(checked, 150);

    QXmlStreamReader xml(contents(dir.filePath("quiz.xml")));
    int questions = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("question")
            && xml.attributes().value(QStringLiteral("type")) != QLatin1String("category"))
            ++questions;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(questions, 180);
}

void VariantsCommandTest::sameSeedGivesTheSameFiles()
{
    if (!practice::testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir one, two;
    const QStringList outputs = {"--pdf", "v.pdf", "--key", "k.pdf", "--json", "set.json", "--moodle", "q.xml",
                                 "--gift", "q.gift", "--html", "v.html"};
    QCOMPARE(run(thirtyBySix + outputs, one.path()).exitCode, 0);
    QCOMPARE(run(thirtyBySix + outputs, two.path()).exitCode, 0);
    for (const char *name : {"set.json", "q.xml", "q.gift", "v.html"})
        QVERIFY2(contents(one.filePath(name)) == contents(two.filePath(name)), name);
    // PDF bytes hold a creation time; their text does not.
    for (const char *name : {"v.pdf", "k.pdf"}) {
        const QString text = practice::testing::poppler(QStringLiteral("pdftotext"), contents(one.filePath(name)));
        QVERIFY(text.size() > 1000);
        QCOMPARE(practice::testing::poppler(QStringLiteral("pdftotext"), contents(two.filePath(name))), text);
    }

    QStringList other = thirtyBySix;
    other[other.indexOf("2026")] = QStringLiteral("2027");
    QCOMPARE(run(other + QStringList{"--json", "other.json"}, one.path()).exitCode, 0);
    QVERIFY(contents(one.filePath("other.json")) != contents(one.filePath("set.json")));
}

void VariantsCommandTest::commandOnTheKeyMakesTheSetAgain()
{
    if (!practice::testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QStringList kinds = {"--kinds", "convert-248:advanced,convert-fraction:basic,oge10-compare,"
                                          "ege14-unknown-digit:ege,ege14-bases:advanced,codes:advanced,arithmetic"};
    QCOMPARE(run(QStringList{"--variants", "7", "--tasks-per-variant", "9", "--key", "k.pdf", "--json", "a.json"} + kinds,
                 dir.path())
                 .exitCode,
             0);
    // No seed given: one is drawn and printed on the key.
    const QStringList lines = practice::testing::poppler(QStringLiteral("pdftotext"), contents(dir.filePath("k.pdf")))
                                  .split(QLatin1Char('\n'));
    QString command;
    for (int i = lines.indexOf(QRegularExpression(QStringLiteral("^numsys-practice .*"))); i >= 0 && i < lines.size(); ++i) {
        command += lines.at(i) + QLatin1Char('\n');
        if (!lines.at(i).endsWith(QLatin1Char('\\')))
            break;
    }
    QVERIFY2(command.contains(QStringLiteral("--seed ")), qPrintable(command));
    command.replace(QStringLiteral("numsys-practice"), QStringLiteral("\"$0\""));
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("/bin/sh"), {"-c", command.trimmed() + QStringLiteral(" --json b.json"), QStringLiteral(NUMSYS_PRACTICE_EXE)});
    QVERIFY(shell.waitForFinished(60000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    QCOMPARE(contents(dir.filePath("b.json")), contents(dir.filePath("a.json")));
}

void VariantsCommandTest::keyAsWebPageWithWorking()
{
    QTemporaryDir dir;
    const Run result = run({"--variants", "4", "--seed", "9", "--tasks-per-variant", "3", "--kinds",
                            "convert-int:advanced,arithmetic:basic,convert-fraction:advanced", "--with-working",
                            "--key", "key.html", "--moodle", "quiz.xml", "--json", "set.json"},
                           dir.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QString key = QString::fromUtf8(contents(dir.filePath("key.html")));
    QVERIFY(key.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(key.contains(QStringLiteral("--with-working")));
    // The answer stands once, in the working's own box.
    QVERIFY(!key.contains(QStringLiteral("Ответ: <b>")));
    const QByteArray quiz = contents(dir.filePath("quiz.xml"));
    int at = 0;
    for (const QJsonValue &variant : readJson(dir.filePath("set.json")).value(QStringLiteral("variants")).toArray()) {
        for (const QJsonValue &value : variant.toObject().value(QStringLiteral("tasks")).toArray()) {
            const QJsonObject task = value.toObject();
            // Each task, in order, then the solver's working ending in the task's answer.
            at = key.indexOf(task.value(QStringLiteral("text")).toString().toHtmlEscaped(), at);
            QVERIFY(at >= 0);
            const int box = key.indexOf(QStringLiteral("Ответ: <span"), at);
            QVERIFY(box >= 0);
            const int end = key.indexOf(QStringLiteral("</span>"), box);
            QVERIFY2(key.mid(box, end - box).endsWith(QLatin1Char('>') + task.value(QStringLiteral("answer")).toString()),
                     qPrintable(key.mid(box, end - box)));
            QVERIFY2(box - at > 200, "no working before the answer");
            at = end;
        }
    }
    // The quiz carries the working as each question's general feedback.
    QXmlStreamReader xml(quiz);
    int feedbacks = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("generalfeedback")) {
            xml.readNextStartElement();
            feedbacks += xml.readElementText().size() > 100;
        }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(feedbacks, 12);
}

void VariantsCommandTest::filesAsBefore_data()
{
    // SHA-256 of each file, of its text as `pdftotext -layout` reads it for a
    // PDF, as the program wrote them when it drew each task and laid out each
    // block one after another in one thread. Drawing a used-up kind's tasks
    // in parallel, rendering each working once and laying out ahead must
    // give the same. Kinds whose wording no exam update is expected to change.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("sums");
    const auto args = [](const QString &line) { return line.split(QLatin1Char(' ')); };
    const QString fiveKinds = QStringLiteral(
        "--variants 3 --seed 7 --kinds convert-int:basic,convert-248:advanced,convert-fraction:basic,arithmetic:advanced,"
        "codes:basic --tasks-per-variant 8 --date 2026-09-01 --with-working");
    QTest::newRow("five kinds with the working")
        << args(fiveKinds + " --pdf 1v.pdf --key 1k.pdf --moodle 1m.xml --gift 1g.gift --json 1j.json")
        << QStringList{"1v.pdf", "1k.pdf", "1m.xml", "1g.gift", "1j.json"}
        << QStringList{"08e28d8b7403b837cedd632f6e7919307451859fc8a66c33f7cc27f87a21a92d",
                       "dbe8a2d5465efe3963440254701e5050ad472aff5408efc6a1b874dbb9fd78fd",
                       "7aae19d1788f0b776a9ecf8ce20919152ae69965b1dd1c562d7a6dcb47e77877",
                       "2a6d73c9a5c63255d8617b00a104faadfcba8074e59d6bc10292209f49bb200e",
                       "e0a4f5492d592a792a1307b15c2b8f1a0fb1f221c9a57d96785e055572d13e3c"};
    QTest::newRow("the key with the working as a web page")
        << args(fiveKinds + " --key 1k.html") << QStringList{"1k.html"}
        << QStringList{"86883dfac953c8c79742a54f0267dd39cd33e5f8f8ca7c2450a3eff14748e642"};
    // 400 codes asked for, 382 there are: each further task spends the whole bound on its draws.
    QTest::newRow("a kind used up")
        << args("--variants 200 --seed 5 --kinds codes:basic,convert-int:basic --tasks-per-variant 4 --date 2026-09-01 "
                "--with-working --key 2k.pdf --moodle 2m.xml --json 2j.json")
        << QStringList{"2k.pdf", "2m.xml", "2j.json"}
        << QStringList{"05ed81de18f8466eca42ba0fe8d0dc465b0d47cab2ac719024dbd7f9e36b4748",
                       "372fa50b30e4424470a35d58a0222c230250d9f0494ab1db17782493fff6ce1b",
                       "dbf1d18351fc201fd12d13269e45a3eed36b37159902b33f4232df6cf7da6aae"};
    QTest::newRow("answers only, the table over pages")
        << args("--variants 120 --seed 11 --kinds convert-int:advanced,arithmetic:basic,convert-fraction:advanced "
                "--tasks-per-variant 6 --date 2026-09-01 --pdf 3v.pdf --key 3k.pdf --gift 3g.gift")
        << QStringList{"3v.pdf", "3k.pdf", "3g.gift"}
        << QStringList{"1637dea6bde366441a6fbf84ddf37a30a515e3355e1de7da886ff47052e73b07",
                       "699b538d71f230aee682e66335e306b37d3b5ccb90a674df5ed7b379319224db",
                       "fdf7194843a3820e6508b862a041237be8dbfa10484b792636267194424e6431"};
}

void VariantsCommandTest::filesAsBefore()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QStringList, sums);
    if (!practice::testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const Run result = run(arguments, dir.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    for (int i = 0; i < files.size(); ++i) {
        QByteArray bytes = contents(dir.filePath(files.at(i)));
        QVERIFY2(!bytes.isEmpty(), qPrintable(files.at(i)));
        if (files.at(i).endsWith(QLatin1String(".pdf")))
            bytes = practice::testing::poppler(QStringLiteral("pdftotext"), bytes, {QStringLiteral("-layout")}).toUtf8();
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), sums.at(i).toLatin1());
    }
}

void VariantsCommandTest::moodleBankAsXmlOrGift_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("category");
    QTest::newRow("Moodle XML") << "bank.xml" << "<text><![CDATA[$course$/top/Системы счисления, банк серии 9/";
    QTest::newRow("GIFT") << "bank.gift" << "$CATEGORY: $course$/top/Системы счисления, банк серии 9/";
}

void VariantsCommandTest::moodleBankAsXmlOrGift()
{
    QFETCH(QString, file);
    QFETCH(QString, category);
    QTemporaryDir dir;
    const Run result = run({"--moodle-bank", file, "--kinds", "convert-int,codes:advanced", "--count", "7", "--seed", "9"},
                           dir.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.out.contains(QStringLiteral("категорий 2, вопросов 14")), qPrintable(result.out));
    const QString text = QString::fromUtf8(contents(dir.filePath(file)));
    QCOMPARE(text.count(category), 2);
    QCOMPARE(text.count(QStringLiteral("(базовый), №")), 7);
    QCOMPARE(text.count(QStringLiteral("(повышенный), №")), 7);
}

void VariantsCommandTest::twoUpSheetsAndATitledCategory()
{
    if (!practice::testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const Run result = run({"--variants", "4", "--seed", "3", "--tasks-per-variant", "3", "--kinds", "convert-int,oge10-sum",
                            "--two-up", "--title", "8А, контрольная", "--pdf", "v.pdf", "--moodle", "q.xml"},
                           dir.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Four variants on two landscape sheets.
    const QString info = practice::testing::poppler(QStringLiteral("pdfinfo"), contents(dir.filePath("v.pdf")));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("842 x 595")), qPrintable(info));
    QVERIFY(QString::fromUtf8(contents(dir.filePath("q.xml"))).contains(QStringLiteral("$course$/top/8А, контрольная/Вариант 004")));
}

void VariantsCommandTest::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList kinds = {"--kinds", "convert-int"};
    const QStringList pdf = {"--pdf", "v.pdf"};
    QTest::newRow("no variants") << (QStringList{"--variants", "0", "--seed", "1"} + kinds + pdf) << "от 1 до 500";
    QTest::newRow("501 variants") << (QStringList{"--variants", "501", "--seed", "1"} + kinds + pdf) << "от 1 до 500";
    QTest::newRow("variants not a number") << (QStringList{"--variants", "тридцать"} + kinds + pdf) << "целое число";
    QTest::newRow("no tasks") << (QStringList{"--variants", "3", "--tasks-per-variant", "0"} + kinds + pdf) << "от 1 до 30";
    QTest::newRow("unknown kind") << (QStringList{"--variants", "3", "--kinds", "convert-int,nosuch"} + pdf) << "nosuch";
    QTest::newRow("unknown level") << (QStringList{"--variants", "3", "--kinds", "ege5:basic"} + pdf) << "нет уровня";
    QTest::newRow("no kinds") << (QStringList{"--variants", "3"} + pdf) << "--kinds";
    QTest::newRow("bad seed") << (QStringList{"--variants", "3", "--seed", "-4"} + kinds + pdf) << "seed";
    QTest::newRow("bad date") << (QStringList{"--variants", "3", "--date", "01.09.2026"} + kinds + pdf) << "Дата";
    QTest::newRow("nowhere to write") << (QStringList{"--variants", "3"} + kinds) << "куда писать";
    QTest::newRow("missing value") << (QStringList{"--variants", "3"} + kinds + QStringList{"--pdf"}) << "значение";
    QTest::newRow("unknown option") << (QStringList{"--variants", "3", "--colour"} + kinds + pdf) << "--colour";
    QTest::newRow("folder missing") << (QStringList{"--variants", "3"} + kinds + QStringList{"--pdf", "no/such/v.pdf"})
                                    << "no/such/v.pdf";
    QTest::newRow("path is a folder") << (QStringList{"--variants", "3"} + kinds + QStringList{"--pdf", "."}) << "папка";
    // The first file could be written; it is not, as the second cannot.
    QTest::newRow("second file unwritable")
        << (QStringList{"--variants", "3"} + kinds + pdf + QStringList{"--moodle", "no/such/q.xml"}) << "no/such/q.xml";
    QTest::newRow("same file twice") << (QStringList{"--variants", "3"} + kinds + pdf + QStringList{"--key", "v.pdf"})
                                     << "дважды";
    const QStringList bank = {"--moodle-bank", "bank.xml"};
    QTest::newRow("bank without kinds") << (bank + QStringList{"--count", "5"}) << "--kinds";
    QTest::newRow("bank of no questions") << (bank + kinds + QStringList{"--count", "0"}) << "от 1 до 1000, а не 0";
    QTest::newRow("bank too large") << (bank + kinds + QStringList{"--count", "1001"}) << "от 1 до 1000, а не 1001";
    QTest::newRow("bank count not a number") << (bank + kinds + QStringList{"--count", "много"}) << "много";
    QTest::newRow("bank without a file") << (QStringList{"--moodle-bank", ""} + kinds) << "имя файла";
    QTest::newRow("bank unknown option") << (bank + kinds + QStringList{"--colour"}) << "colour";
    QTest::newRow("bank folder missing") << (QStringList{"--moodle-bank", "no/such/bank.xml"} + kinds) << "no/such/bank.xml";
}

void VariantsCommandTest::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const Run result = run(arguments, dir.path());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(VariantsCommandTest)
#include "tst_variants_command.moc"
