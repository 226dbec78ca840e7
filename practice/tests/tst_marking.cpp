// Marking: every typical mistake applied to generated tasks by an independent
// computation (GMP, brute force over x and N, column-by-column arithmetic) and
// found again; right answers never diagnosed; random wrong answers rarely;
// the slips of form; the forms a Moodle question accepts; --mark; the journal.
#include "practice/engine/Solver.h"
#include "practice/trainer/Journal.h"
#include "practice/trainer/Marking.h"
#include "practice/trainer/Mistakes.h"
#include "practice/trainer/Task.h"
#include "UnknownDigitsBruteForce.h"
#include "GmpTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gmpxx.h>

#include <functional>
#include <optional>

using namespace practice;
using namespace practice::testing;

namespace {

struct Written
{
    QString digits;
    int base;
};

QList<Written> written(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("([0-9A-Zx]+)([₀-₉]+)"));
    QList<Written> numbers;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString digits;
        for (QChar c : m.captured(2))
            digits += QChar(u'0' + (c.unicode() - u'₀'));
        numbers << Written{m.captured(1), digits.toInt()};
    }
    return numbers;
}

// A sum of terms c*b^e, b^e and constants, as the generator writes --solve digits.
mpz_class evaluate(QString expression)
{
    expression.replace(QLatin1Char('-'), QStringLiteral(" -")).replace(QLatin1Char('+'), QStringLiteral(" +"));
    mpz_class sum;
    for (QString term : expression.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool minus = term.startsWith(QLatin1Char('-'));
        if (minus || term.startsWith(QLatin1Char('+')))
            term.remove(0, 1);
        const QStringList factors = term.split(QLatin1Char('*'));
        const mpz_class coefficient = factors.size() == 2 ? integer(factors[0], 10) : mpz_class(1);
        const QStringList parts = factors.last().split(QLatin1Char('^'));
        mpz_class value = integer(parts[0], 10);
        if (parts.size() == 2)
            value = power(int(value.get_si()), parts[1].toLong());
        sum += minus ? mpz_class(-coefficient * value) : mpz_class(coefficient * value);
    }
    return sum;
}

// Column addition or subtraction of a ≥ b digit by digit, with the carry into
// (or the borrow from) column skip dropped; the rest worked as usual.
mpz_class columnWithSlip(const mpz_class &a, const mpz_class &b, int base, bool add, int skip, bool *applies)
{
    const int width = int(std::max(record(a, base).size(), record(b, base).size()));
    const QString x = record(a, base).rightJustified(width, QLatin1Char('0'));
    const QString y = record(b, base).rightJustified(width, QLatin1Char('0'));
    QString digits;
    int carry = 0;
    *applies = false;
    for (int i = 0; i < x.size(); ++i) {
        const int dx = x[x.size() - 1 - i].digitValue() >= 0 ? x[x.size() - 1 - i].digitValue() : x[x.size() - 1 - i].unicode() - 'A' + 10;
        const int dy = y[y.size() - 1 - i].digitValue() >= 0 ? y[y.size() - 1 - i].digitValue() : y[y.size() - 1 - i].unicode() - 'A' + 10;
        int v = add ? dx + dy + carry : dx - dy - carry;
        int next = add ? (v >= base) : (v < 0);
        v = add ? v - next * base : v + next * base;
        if (i == skip && next) {
            *applies = true;
            next = 0;
        }
        carry = next;
        digits.prepend(QString::fromStdString(mpz_class(v).get_str(base)).toUpper());
    }
    if (carry)
        digits.prepend(QLatin1Char('1'));
    return integer(digits, base);
}

QString binaryCode(const mpz_class &value, int bits)
{
    return record(value, 2).rightJustified(bits, QLatin1Char('0'));
}

// The three rules of the ЕГЭ task 5 texts, read from their wording.
// Two of the ЕГЭ 5 rules in plain arithmetic on the binary record, apart
// from the engine: -1 for the other rules.
long ruleResult(const QString &rule, long n)
{
    QString bits = QString::number(n, 2);
    if (rule == QLatin1String("parity")) {
        for (int i = 0; i < 2; ++i)
            bits += QString::number(bits.count(QLatin1Char('1')) % 2);
    } else if (rule == QLatin1String("div3")) {
        bits += n % 3 == 0 ? bits.right(3) : QString::number(n % 3 * 3, 2);
    } else {
        return -1;
    }
    return bits.toLong(nullptr, 2);
}

// x by brute force: the fitting values and their quotients.
using Builder = std::function<std::optional<QString>(const Task &)>;

// Each mistake made by hand on a task: the answer a pupil would write.
QMap<QString, Builder> builders()
{
    QMap<QString, Builder> b;
    b["sign-lost"] = [](const Task &t) -> std::optional<QString> {
        if (!t.answer.startsWith('-'))
            return std::nullopt;
        return t.answer.mid(1);
    };
    b["reversed-digits"] = [](const Task &t) -> std::optional<QString> {
        if (t.answerBase == 10) {
            // A source ending in 0 read backwards is the place values shifted, named first.
            if (t.solve[1].endsWith('0'))
                return std::nullopt;
            QString source = t.solve[1];
            std::reverse(source.begin(), source.end());
            return record(integer(source, t.solve[2].toInt()), 10);
        }
        QString reversed = t.answer;
        std::reverse(reversed.begin(), reversed.end());
        return reversed;
    };
    b["decimal-value"] = [](const Task &t) -> std::optional<QString> {
        return record(integer(t.answer, t.answerBase), 10);
    };
    b["source-base"] = [](const Task &t) -> std::optional<QString> { return t.solve[1]; };
    b["fraction-cut"] = [](const Task &t) -> std::optional<QString> {
        // One period written once, the brackets left out: the fraction's own digits by GMP.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(",(\\w*)\\((\\w+)\\)")).match(t.answer);
        if (!m.hasMatch())
            return std::nullopt;
        const int places = int(m.captured(1).size() + m.captured(2).size());
        const int from = t.solve[2].toInt();
        const QString source = t.solve[1];
        const QString whole = source.section(',', 0, 0), part = source.section(',', 1);
        mpq_class value(integer(whole, from));
        if (!part.contains('('))
            value += mpq_class(integer(part, from), power(from, part.size()));
        else
            return std::nullopt;
        value.canonicalize();
        const mpz_class scaled = value.get_num() * power(t.answerBase, places) / value.get_den();
        const QString digits = record(scaled, t.answerBase).rightJustified(places + 1, '0');
        return record(integer(whole, from), t.answerBase) + ',' + digits.right(places);
    };
    b["groups-from-left"] = [](const Task &t) -> std::optional<QString> {
        if (t.solve[2] != "2")
            return std::nullopt;
        const int size = t.solve[3] == "8" ? 3 : 4;
        const QString bits = t.solve[1].section(',', 0, 0);
        if (bits.size() % size == 0)
            return std::nullopt;
        QString digits;
        for (int i = 0; i < bits.size(); i += size)
            digits += record(integer(bits.mid(i, size), 2), 16);
        const QString fraction = t.answer.section(',', 1);
        return fraction.isEmpty() ? digits : digits + ',' + fraction;
    };
    b["groups-not-padded"] = [](const Task &t) -> std::optional<QString> {
        if (t.solve[3] != "2" || t.solve[1].contains(','))
            return std::nullopt;
        QString bits;
        for (QChar c : t.solve[1])
            bits += record(integer(QString(c), t.solve[2].toInt()), 2);
        return bits;
    };
    b["place-value-off"] = [](const Task &t) -> std::optional<QString> {
        if (t.solve[3] != "10")
            return std::nullopt;
        const int from = t.solve[2].toInt();
        return record(integer(t.solve[1], from) * from, 10);
    };
    auto column = [](bool add) {
        return [add](const Task &t) -> std::optional<QString> {
            if (t.solve[0] != (add ? "add" : "sub"))
                return std::nullopt;
            const int base = t.solve[3].toInt();
            const mpz_class a = integer(t.solve[1], base), b = integer(t.solve[2], base);
            if (!add && a < b)
                return std::nullopt;
            for (int skip = 0; skip < 40; ++skip) {
                bool applies = false;
                const mpz_class value = columnWithSlip(a, b, base, add, skip, &applies);
                if (applies)
                    return record(value, base);
            }
            return std::nullopt;
        };
    };
    b["carry-forgotten"] = column(true);
    b["borrow-forgotten"] = column(false);
    auto magnitude = [](const Task &t) { return mpz_class(-integer(t.solve[1], 10)); };
    b["complement-without-one"] = [magnitude](const Task &t) -> std::optional<QString> {
        if (t.solve[3] != "complement")
            return std::nullopt;
        QString bits = binaryCode(magnitude(t), t.solve[2].toInt());
        for (QChar &c : bits)
            c = c == '0' ? '1' : '0';
        return bits;
    };
    b["sign-bit"] = [magnitude](const Task &t) -> std::optional<QString> {
        if (t.solve[3] != "direct")
            return std::nullopt;
        return binaryCode(magnitude(t), t.solve[2].toInt());
    };
    b["other-code"] = [magnitude](const Task &t) -> std::optional<QString> {
        if (t.solve[3] != "inverse")
            return std::nullopt;
        const int bits = t.solve[2].toInt();
        return binaryCode(power(2, bits) - magnitude(t), bits);
    };
    b["term-as-decimal"] = [](const Task &t) -> std::optional<QString> {
        // The signed terms of the sum as its solver arguments write them: "101_2 + 17_8 - A1_16".
        static const QRegularExpression term(QStringLiteral("([+\\-−]?)\\s*([0-9A-Z]+)_(\\d+)"));
        mpz_class sum;
        bool misread = false;
        for (auto it = term.globalMatch(t.solve.value(1)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int sign = m.captured(1).isEmpty() || m.captured(1) == QLatin1String("+") ? 1 : -1;
            const QString digits = m.captured(2);
            const int base = m.captured(3).toInt();
            const bool decimalDigits = !digits.contains(QRegularExpression(QStringLiteral("[A-Z]")));
            if (!misread && base != 10 && decimalDigits) {
                sum += sign * integer(digits, 10);
                misread = true;
            } else {
                sum += sign * integer(digits, base);
            }
        }
        if (!misread)
            return std::nullopt;
        return record(sum, 10);
    };
    b["other-extreme"] = [](const Task &t) -> std::optional<QString> {
        QList<mpz_class> values;
        for (const Written &w : written(t.text))
            values << integer(w.digits, w.base);
        std::sort(values.begin(), values.end());
        return record(t.text.contains(QStringLiteral("максимальное")) ? values.first() : values.last(), 10);
    };
    b["count-off-by-one"] = [](const Task &t) -> std::optional<QString> {
        if (t.answer.toLong() < 10)
            return std::nullopt;
        return QString::number(t.answer.toLong() + 1);
    };
    b["borrowed-run"] = [](const Task &t) -> std::optional<QString> {
        // Records of bases above 36 have digits beyond the letters; the finder reads up to 36.
        if (t.solve.size() != 4 || t.solve[3].toInt() != t.solve[2].toInt() - 1 || t.solve[2].toInt() > 36)
            return std::nullopt;
        const QString digits = record(evaluate(t.solve[1]), t.solve[2].toInt());
        const QChar top = record(t.solve[3].toInt(), t.solve[2].toInt()).at(0);
        long longest = 0;
        for (long i = 0, run = 0; i < digits.size(); ++i)
            longest = std::max(longest, run = digits[i] == top ? run + 1 : 0);
        if (longest < 3)
            return std::nullopt;
        // The run left out altogether.
        return QString::number(t.answer.toLong() - longest);
    };
    // «Не превышает 9» read as «меньше 9» where a 9 is in the record, else as «превышает 9»:
    // the digits by repeated division.
    b["not-above-misread"] = [](const Task &t) -> std::optional<QString> {
        if (t.solve.size() != 4 || !t.solve[3].startsWith("le:"))
            return std::nullopt;
        const unsigned long base = t.solve[2].toULong(), digit = t.solve[3].mid(3).toULong();
        long below = 0, equal = 0, above = 0;
        for (mpz_class rest = evaluate(t.solve[1]); rest > 0;) {
            const unsigned long d = mpz_fdiv_q_ui(rest.get_mpz_t(), rest.get_mpz_t(), base);
            (d < digit ? below : d == digit ? equal : above) += 1;
        }
        return QString::number(equal > 0 ? below : above);
    };
    // The unknown digit by trying every x on the task's operands, apart from the engine.
    b["x-for-quotient"] = [](const Task &t) -> std::optional<QString> {
        const auto found = brute::unknownDigit(brute::numbers(t.solve[1]), mpz_class(t.solve[2].toStdString()),
                                               t.solve[3] == QLatin1String("min"));
        return found ? std::optional<QString>(QString::number(found->x)) : std::nullopt;
    };
    b["other-x"] = [](const Task &t) -> std::optional<QString> {
        const bool least = t.solve[3] == QLatin1String("min");
        const auto ns = brute::numbers(t.solve[1]);
        const mpz_class divisor(t.solve[2].toStdString());
        const auto asked = brute::unknownDigit(ns, divisor, least), other = brute::unknownDigit(ns, divisor, !least);
        if (!asked || !other || asked->x == other->x)
            return std::nullopt;
        return record(other->value, 10);
    };
    b["n-for-r"] = [](const Task &t) -> std::optional<QString> {
        const long answer = t.answer.toLong();
        if (ruleResult(t.solve[1], 1) < 0)
            return std::nullopt;
        if (t.solve[2].contains(QLatin1String("-r-"))) {
            for (long n = 1; n <= answer; ++n)
                if (ruleResult(t.solve[1], n) == answer)
                    return QString::number(n);
            return std::nullopt;
        }
        return QString::number(ruleResult(t.solve[1], answer));
    };
    // The least base where the greatest is asked, or back: every base tried by division.
    b["other-base"] = [](const Task &t) -> std::optional<QString> {
        if (t.solve.last() != "min" && t.solve.last() != "max")
            return std::nullopt;
        const long n = t.solve[1].toLong();
        const QString ending = t.solve[2];
        const int length = t.solve.size() == 5 ? t.solve[3].toInt() : 0;
        QList<long> fitting;
        for (long base = 2; base <= n + 1; ++base) {
            QList<int> digits; // lowest first
            for (long v = n; v > 0; v /= base)
                digits << int(v % base);
            bool fits = digits.size() >= ending.size() && (length == 0 || digits.size() == length);
            for (int i = 0; fits && i < ending.size(); ++i)
                fits = ending[ending.size() - 1 - i].digitValue() < base && digits[i] == ending[ending.size() - 1 - i].digitValue();
            if (fits)
                fitting << base;
        }
        if (fitting.size() < 2)
            return std::nullopt;
        return QString::number(t.solve.last() == "min" ? fitting.last() : fitting.first());
    };
    // A list of bases short of its last one, or with one more; a task asking one base has no list.
    auto asksOne = [](const Task &t) { return t.solve.last() == "min" || t.solve.last() == "max"; };
    b["bases-incomplete"] = [asksOne](const Task &t) -> std::optional<QString> {
        if (asksOne(t))
            return std::nullopt;
        QStringList bases = t.answer.split(',');
        bases.removeLast();
        return bases.join(", ");
    };
    b["bases-extra"] = [asksOne](const Task &t) -> std::optional<QString> {
        if (asksOne(t))
            return std::nullopt;
        QStringList bases = t.answer.split(',');
        const QString extra = QString::number(bases.last().toLong() + 1);
        bases << extra;
        return bases.join(", ");
    };
    return b;
}

QString canonicalDigits(QString text)
{
    while (text.size() > 1 && text.startsWith('0') && text[1] != ',')
        text.remove(0, 1);
    return text;
}

} // namespace

class MarkingTest : public QObject
{
    Q_OBJECT

private slots:
    void everyMistakeIsDiagnosed_data();
    void everyMistakeIsDiagnosed();
    void everyMistakeHasASentenceAndATest();
    void rightAnswersAreNeverDiagnosed();
    void randomWrongAnswersAreRarelyDiagnosed();
    void formatSlips_data();
    void formatSlips();
    void slipsOfEveryKind();
    void acceptedFormsOfTheKey_data();
    void acceptedFormsOfTheKey();
    void markCommand();
    void journalCountsATaskOnce();
};

void MarkingTest::everyMistakeIsDiagnosed_data()
{
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("expectStep");
    const QList<QStringList> rows{
        {"sign-lost", "arithmetic", "advanced", "step"},
        {"reversed-digits", "convert-int", "basic", "step"},
        {"decimal-value", "convert-int", "advanced", "step"},
        {"decimal-value", "arithmetic", "basic", ""},
        {"source-base", "convert-int", "advanced", ""},
        {"fraction-cut", "convert-fraction", "advanced", "step"},
        {"groups-from-left", "convert-248", "basic", "step"},
        {"groups-from-left", "convert-248", "advanced", "step"},
        {"groups-not-padded", "convert-248", "basic", "step"},
        {"place-value-off", "convert-int", "basic", "step"},
        {"carry-forgotten", "arithmetic", "basic", "step"},
        {"carry-forgotten", "arithmetic", "advanced", "step"},
        {"borrow-forgotten", "arithmetic", "basic", "step"},
        {"complement-without-one", "codes", "basic", "step"},
        {"complement-without-one", "codes", "advanced", "step"},
        {"sign-bit", "codes", "basic", "step"},
        {"other-code", "codes", "advanced", "step"},
        {"term-as-decimal", "oge10-sum", "oge", ""},
        {"other-extreme", "oge10-compare", "oge", ""},
        {"count-off-by-one", "ege14-digits", "ege", "step"},
        {"borrowed-run", "ege14-digits", "ege", "step"},
        {"not-above-misread", "ege14-digits", "ege", "step"},
        {"x-for-quotient", "ege14-unknown-digit", "ege", ""},
        {"other-x", "ege14-unknown-digit", "ege", ""},
        {"n-for-r", "ege5", "ege", ""},
        {"other-base", "ege14-bases", "ege", ""},
        {"other-base", "ege14-bases", "advanced", ""},
        {"bases-incomplete", "ege14-bases", "ege", ""},
        {"bases-extra", "ege14-bases", "advanced", ""},
    };
    for (const QStringList &row : rows)
        QTest::addRow("%s %s %s", qPrintable(row[0]), qPrintable(row[1]), qPrintable(row[2]))
            << row[0] << row[1] << row[2] << (row[3] == "step");
}

void MarkingTest::everyMistakeIsDiagnosed()
{
    QFETCH(QString, mistake);
    QFETCH(QString, kind);
    QFETCH(QString, level);
    QFETCH(bool, expectStep);
    const Builder build = builders().value(mistake);
    QVERIFY(build);
    int applied = 0, pointed = 0;
    for (const Task &task : generateTasks(kind, level, 2026, 400)) {
        const std::optional<QString> given = build(task);
        if (!given || canonicalDigits(*given) == canonicalDigits(task.answer))
            continue;
        const Marking marking = mark(task, *given);
        // Another mistake that gives the very same answer is as good a diagnosis.
        if (marking.mistake != mistake && !marking.mistake.isEmpty() && builders().value(marking.mistake)
            && builders().value(marking.mistake)(task) == given)
            continue;
        QVERIFY2(marking.verdict == Verdict::Wrong && marking.mistake == mistake,
                 qPrintable(QStringLiteral("%1 → %2: %3 %4 «%5»").arg(task.text, task.answer, *given,
                                                                  verdictId(marking.verdict), marking.mistake)));
        QVERIFY(!marking.message.isEmpty());
        // The step pointed to is one of the working's own, not its heading or answer.
        if (marking.step >= 0) {
            const Solution solution = solve(task.solve);
            QVERIFY(marking.step < solution.steps.size());
            const QString stepKind = solution.steps[marking.step].kind;
            QVERIFY2(stepKind != "task" && stepKind != "answer", qPrintable(stepKind));
            ++pointed;
        }
        ++applied;
    }
    // The mistake must have been made often enough to mean something.
    QVERIFY2(applied >= 20, qPrintable(QString::number(applied)));
    // Where the solver works the task, the mistake points into its working.
    QCOMPARE(pointed > 0, expectStep);
}

void MarkingTest::everyMistakeHasASentenceAndATest()
{
    const QMap<QString, Builder> made = builders();
    QSet<QString> ids;
    for (const Mistake &mistake : mistakeCatalogue()) {
        QVERIFY2(made.contains(mistake.id), qPrintable(mistake.id));
        QVERIFY(mistake.sentence.endsWith('.'));
        QVERIFY(!ids.contains(mistake.id));
        ids.insert(mistake.id);
        QCOMPARE(findMistake(mistake.id), &mistake);
    }
    QCOMPARE(findMistake("no-such-mistake"), nullptr);
}

void MarkingTest::rightAnswersAreNeverDiagnosed()
{
    for (const TaskKind &kind : taskKinds())
        for (const QString &level : kind.levels)
            for (const Task &task : generateTasks(kind.id, level, 77, 300)) {
                const Marking marking = mark(task, task.answer);
                QVERIFY2(marking.verdict == Verdict::Right && marking.mistake.isEmpty(), qPrintable(task.answer));
            }
}

void MarkingTest::randomWrongAnswersAreRarelyDiagnosed()
{
    // Answers of the right shape, digits drawn at random: any diagnosis is false.
    QRandomGenerator random(20261224);
    int tried = 0, diagnosed = 0;
    QStringList perKind;
    for (const TaskKind &kind : taskKinds()) {
        for (const QString &level : kind.levels) {
            int kindTried = 0, kindDiagnosed = 0;
            for (const Task &task : generateTasks(kind.id, level, 4242, 1000)) {
                QString given;
                if (task.kind == "ege14-bases") {
                    const QStringList right = task.answer.split(',');
                    QList<int> bases;
                    while (bases.size() < right.size()) {
                        const int b = random.bounded(2, right.last().toInt() + 20);
                        if (!bases.contains(b))
                            bases << b;
                    }
                    std::sort(bases.begin(), bases.end());
                    for (int b : bases)
                        given += (given.isEmpty() ? "" : ",") + QString::number(b);
                } else {
                    for (QChar c : task.answer) {
                        const bool digit = c.isDigit() || (c >= 'A' && c <= 'Z');
                        const int low = given.isEmpty() || given.endsWith('-') ? 1 : 0;
                        given += digit ? record(random.bounded(low, task.answerBase), task.answerBase) : QString(c);
                    }
                }
                if (isRightAnswer(task, given))
                    continue;
                ++kindTried;
                if (!mark(task, given).mistake.isEmpty())
                    ++kindDiagnosed;
            }
            tried += kindTried;
            diagnosed += kindDiagnosed;
            perKind << QStringLiteral("%1:%2 %3/%4").arg(kind.id, level).arg(kindDiagnosed).arg(kindTried);
        }
    }
    qInfo("false diagnoses: %d of %d (%.2f %%); %s", diagnosed, tried, 100.0 * diagnosed / tried,
          qPrintable(perKind.join("; ")));
    QVERIFY(tried > 10000);
    QVERIFY2(diagnosed * 100 < tried, qPrintable(QString::number(diagnosed)));
}

void MarkingTest::formatSlips_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("says");
    QTest::newRow("digit groups") << "oge10-sum" << "790531" << 10 << "790 531" << "slip" << "без пробелов";
    QTest::newRow("groups of a code") << "codes" << "11101100" << 2 << "1110 1100" << "slip" << "без пробелов";
    QTest::newRow("trailing zero") << "convert-fraction" << "4,32" << 10 << "4.320" << "right" << "Нули в конце";
    QTest::newRow("trailing zeros and point") << "convert-fraction" << "4,32" << 10 << "4,3200" << "right" << "";
    QTest::newRow("point alone") << "convert-fraction" << "4,32" << 10 << "4.32" << "right" << "Верно";
    QTest::newRow("comma with nothing after") << "convert-int" << "164" << 16 << "164," << "right" << "";
    QTest::newRow("digits the base lacks") << "convert-int" << "1266" << 7 << "12a9" << "slip" << "В системе с основанием 7 нет цифр 9 и A";
    QTest::newRow("one digit the base lacks") << "convert-int" << "101" << 2 << "1012" << "slip" << "нет цифры 2";
    QTest::newRow("period written out") << "convert-fraction" << "9,(C)" << 16 << "9,CCCC" << "slip" << "в круглых скобках";
    QTest::newRow("period written out twice") << "convert-fraction" << "0,1(6)" << 10 << "0,166" << "slip" << "период";
    QTest::newRow("period cut") << "convert-fraction" << "0,1(6)" << 10 << "0,16" << "wrong" << "оборвана";
    QTest::newRow("period rounded") << "convert-fraction" << "0,1(6)" << 10 << "0,167" << "wrong" << "Неверно";
    QTest::newRow("period doubled") << "convert-fraction" << "0,1(4)" << 10 << "0,1(44)" << "right" << "";
    QTest::newRow("period rolled") << "convert-fraction" << "0,1(4)" << 10 << "0,14(4)" << "right" << "";
    QTest::newRow("base missing") << "ege14-bases" << "4,6,7,1428" << 10 << "4, 6, 7" << "wrong" << "Найдены не все основания";
    QTest::newRow("base doubled") << "ege14-bases" << "4,6,7,1428" << 10 << "4, 6, 6, 7, 1428" << "slip" << "дважды";
    QTest::newRow("bases unordered") << "ege14-bases" << "4,6,7,1428" << 10 << "1428; 4; 6; 7" << "slip" << "возрастания";
    QTest::newRow("bases semicolons") << "ege14-bases" << "4,6,7,1428" << 10 << "4; 6; 7; 1428" << "right" << "";
    QTest::newRow("bases extra") << "ege14-bases" << "4,6,7,1428" << 10 << "4, 5, 6, 7, 1428" << "wrong" << "лишние";
    QTest::newRow("bases words") << "ege14-bases" << "4,6,7,1428" << 10 << "4 и 6" << "slip" << "через запятую";
    QTest::newRow("code short") << "codes" << "00010100" << 2 << "10100" << "slip" << "всеми 8 разрядами";
    QTest::newRow("code long") << "codes" << "00010100" << 2 << "000010100" << "slip" << "разрядами";
    QTest::newRow("not a number") << "oge10-sum" << "1444" << 10 << "1444?" << "slip" << "только цифрами";
    QTest::newRow("two numbers") << "convert-fraction" << "0,5" << 10 << "0,5,5" << "slip" << "период";
    QTest::newRow("empty") << "oge10-sum" << "1444" << 10 << "  " << "slip" << "Введите ответ";
    QTest::newRow("minus sign") << "arithmetic" << "-1A" << 16 << "−1a" << "right" << "";
    QTest::newRow("en dash") << "arithmetic" << "-1A" << 16 << "–1A" << "right" << "";
    QTest::newRow("cyrillic") << "convert-int" << "ABCE" << 16 << "авсе" << "right" << "";
    QTest::newRow("far too long") << "oge10-sum" << "1444" << 10 << QString(5000, '1') << "wrong" << "Неверно";
    QTest::newRow("period far too long") << "convert-fraction" << "0,(3)" << 10
                                         << "0,(" + QString(3000, '3') + "4)" << "wrong" << "Неверно";
    QTest::newRow("wrong value") << "oge10-sum" << "1444" << 10 << "1445" << "wrong" << "Неверно";
}

void MarkingTest::formatSlips()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, base);
    QFETCH(QString, given);
    QFETCH(QString, verdict);
    QFETCH(QString, says);
    Task task;
    task.kind = kind;
    task.answer = answer;
    task.answerBase = base;
    const Marking marking = mark(task, given);
    QCOMPARE(verdictId(marking.verdict), verdict);
    QVERIFY2(marking.message.contains(says), qPrintable(marking.message));
    QCOMPARE(isRightAnswer(task, given), verdict == "right");
}

void MarkingTest::slipsOfEveryKind()
{
    for (const TaskKind &kind : taskKinds()) {
        for (const QString &level : kind.levels) {
            for (const Task &task : generateTasks(kind.id, level, 5, 30)) {
                // A list of bases; the least or greatest base alone is a number as any other.
                if (task.kind == "ege14-bases" && task.solve.last() != "min" && task.solve.last() != "max") {
                    QCOMPARE(mark(task, QString(task.answer).replace(',', ' ')).verdict, Verdict::Right);
                    const QString first = task.answer.section(',', 0, 0);
                    QCOMPARE(mark(task, first + ',' + task.answer).verdict, Verdict::Slip);
                    continue;
                }
                if (task.answer.size() >= 2 && task.answer[1].isLetterOrNumber()) {
                    const QString split = task.answer.left(1) + ' ' + task.answer.mid(1);
                    QCOMPARE(mark(task, split).verdict, Verdict::Slip);
                }
                if (task.answerBase < 36 && !task.answer.contains('(')) {
                    // A digit one above the base's top digit.
                    const QChar foreign = record(task.answerBase, 36).at(0);
                    const Marking marking = mark(task, task.answer + foreign);
                    QVERIFY2(marking.verdict == Verdict::Slip && marking.message.contains(QStringLiteral("нет цифры")),
                             qPrintable(task.answer + foreign + " " + marking.message));
                }
            }
        }
    }
}

void MarkingTest::acceptedFormsOfTheKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("base");
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("period") << "convert-fraction" << "0,1(4)" << 10 << QStringList{"0,1(44)", "0,14(4)", "0.1(4)"};
    QTest::newRow("finite fraction") << "convert-fraction" << "4,32" << 10 << QStringList{"4.32", "4,320", "04,32"};
    QTest::newRow("hex") << "convert-int" << "1EA" << 16 << QStringList{"1ea", "1ЕА", "1еа", "01EA"};
    QTest::newRow("negative") << "arithmetic" << "-1A" << 16 << QStringList{"−1A", "-1a"};
    QTest::newRow("code") << "codes" << "00010100" << 2 << QStringList{};
    QTest::newRow("list") << "ege14-bases" << "4,17" << 10 << QStringList{"4, 17", "4; 17", "4;17", "4 17"};
}

void MarkingTest::acceptedFormsOfTheKey()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, base);
    QFETCH(QStringList, forms);
    Task task;
    task.kind = kind;
    task.answer = answer;
    task.answerBase = base;
    const QStringList accepted = acceptedAnswers(task);
    QCOMPARE(accepted.first(), answer);
    QVERIFY(accepted.size() <= MaxAcceptedForms);
    for (const QString &form : forms)
        QVERIFY2(accepted.contains(form), qPrintable(form + " not in " + accepted.join(' ')));
    for (const QString &form : accepted)
        QCOMPARE(mark(task, form).verdict, Verdict::Right);
    // A code keeps its width: no form without its leading zeros.
    if (kind == "codes")
        for (const QString &form : accepted)
            QCOMPARE(form.size(), answer.size());
}

void MarkingTest::markCommand()
{
    auto run = [](const QStringList &arguments, int *code) {
        QProcess process;
        process.start(QStringLiteral(NUMSYS_PRACTICE_EXECUTABLE), arguments);
        process.waitForFinished(60000);
        *code = process.exitCode();
        return std::make_pair(process.readAllStandardOutput(), process.readAllStandardError());
    };
    int code = -1;
    const auto list = run({"--mark", "list"}, &code);
    QCOMPARE(code, 0);
    for (const Mistake &mistake : mistakeCatalogue()) {
        QVERIFY(list.first.contains(mistake.id.toUtf8()));
        QVERIFY(list.first.contains(mistake.sentence.toUtf8()));
    }

    const Task task = generateTasks("codes", "basic", 11, 3).last();
    const QString inverse = builders().value("complement-without-one")(task).value_or(QString());
    const QString sign = builders().value("sign-bit")(task).value_or(QString());
    const QString asked = inverse.isEmpty() ? sign : inverse;
    QVERIFY(!asked.isEmpty());
    const QList<std::tuple<QString, QString, QJsonValue>> cases{
        {task.answer, "right", QJsonValue()},
        {task.answer.mid(1).prepend(' ').prepend(task.answer.left(1)), "slip", QJsonValue()},
        {asked, "wrong", inverse.isEmpty() ? QJsonValue("sign-bit") : QJsonValue("complement-without-one")},
    };
    for (const auto &[given, verdict, mistake] : cases) {
        const auto out = run({"--mark", "codes", "--level", "basic", "--seed", "11", "--number", "3", "--answer", given, "--json"}, &code);
        QCOMPARE(code, 0);
        const QJsonObject object = QJsonDocument::fromJson(out.first).object();
        QCOMPARE(object["verdict"].toString(), verdict);
        QCOMPARE(object["mistake"], mistake);
        QCOMPARE(object["answer"].toString(), task.answer);
        QCOMPARE(object["task"].toString(), task.text);
        QVERIFY(!object["message"].toString().isEmpty());
    }
    const auto text = run({"--mark", "codes", "--seed", "11", "--number", "3", "--answer", task.answer}, &code);
    QCOMPARE(code, 0);
    QVERIFY(text.first.contains("верно"));

    const QList<QStringList> bad{
        {"--mark"},
        {"--mark", "no-such-kind", "--seed", "1", "--number", "1", "--answer", "1"},
        {"--mark", "codes", "--number", "1", "--answer", "1"},
        {"--mark", "codes", "--seed", "1", "--answer", "1"},
        {"--mark", "codes", "--seed", "1", "--number", "0", "--answer", "1"},
        {"--mark", "codes", "--seed", "1", "--number", "1"},
        {"--mark", "codes", "--level", "ege", "--seed", "1", "--number", "1", "--answer", "1"},
        {"--mark", "codes", "--seed", "1", "--number", "1", "--answer", "1", "--colour"},
    };
    for (const QStringList &arguments : bad) {
        const auto r = run(arguments, &code);
        QCOMPARE(code, 2);
        QVERIFY(r.first.isEmpty());
        QVERIFY2(!r.second.trimmed().isEmpty(), qPrintable(arguments.join(' ')));
    }
}

void MarkingTest::journalCountsATaskOnce()
{
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0));
    auto at = [&](int minute, const QString &pupil, int number, int attempt, bool right, bool hint = false,
                  const QString &work = {}) {
        LogRecord r;
        r.time = start.addSecs(60 * minute);
        r.pupil = pupil;
        r.kind = "codes";
        r.level = "basic";
        r.seed = 7;
        r.number = number;
        r.attempt = attempt;
        r.right = right;
        r.hint = hint;
        r.work = work;
        return r;
    };
    const QList<LogRecord> records{
        // Read out of order, as from two files: the earliest answer is the first.
        at(2, "Ёлкина  Аня", 1, 2, true),
        at(1, " елкина аня ", 1, 1, false),
        at(3, "ЕЛКИНА АНЯ", 2, 1, true, true),
        // The same series started again: attempt 2 of task 2, not a new task.
        at(4, "Елкина Аня", 2, 2, false),
        // The same task in a «Контрольная» is a task of its own.
        at(5, "Елкина Аня", 1, 1, true, false, "exam-7-1"),
        // A record that does not know its task's number is a task of its own.
        at(6, "Елкина Аня", 0, 1, true),
        at(7, "Петров Иван", 1, 1, true),
    };
    const QList<JournalRow> rows = summarize(records);
    QCOMPARE(rows.size(), 2);
    const JournalRow &anna = rows[0].pupil.startsWith(QStringLiteral("Петров")) ? rows[1] : rows[0];
    QCOMPARE(anna.tried, 4);
    QCOMPARE(anna.right, 3);
    QCOMPARE(anna.attempts, 6);
    QCOMPARE(anna.hinted, 1);
    QCOMPARE(pupilKey(QStringLiteral("  Ёлкина   Аня ")), pupilKey(QStringLiteral("елкина аня")));
    QVERIFY(pupilKey(QStringLiteral("Елкина Аня")) != pupilKey(QStringLiteral("Елкина Анна")));
}

QTEST_GUILESS_MAIN(MarkingTest)
#include "tst_marking.moc"
