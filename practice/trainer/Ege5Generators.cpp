// ЕГЭ task 5: an automaton on a number's binary (or ternary) record, in the
// words of the published tasks, with their worked example sentence.
#include "practice/engine/BinaryRules.h"
#include "practice/trainer/Generators.h"
#include "practice/trainer/Numbers.h"

#include <gmpxx.h>

namespace practice {

namespace {

QString num(qint64 value) { return QString::number(value); }

QString example(const ege5::Rule &rule, qint64 n)
{
    const ege5::Trace t = rule.apply(n);
    return QStringLiteral("для исходного числа %1 = %2 результатом является число %3 = %4")
        .arg(num(n), withBase(t.record, rule.base), withBase(t.result, rule.base), num(t.value));
}

} // namespace

std::optional<Draft> drawEgeBinaryRule(Random &random, const QString &)
{
    const QList<ege5::Rule> &rules = ege5::rules();
    const QList<ege5::Question> &questions = ege5::questions();
    const ege5::Rule &rule = rules[random.range(0, rules.size() - 1)];
    const ege5::Question &asked = questions[random.range(0, questions.size() - 1)];
    const QString question = asked.id;
    // The range of N as in the 2025 papers: nine- and ten-digit bounds.
    qint64 a = 0, b = 0;
    if (asked.range) {
        if (!rule.growsByParity)
            return std::nullopt;
        a = random.range(100000000, 5000000000);
        b = std::min(ege5::kMaxRangeN, a + random.range(1000000, 4000000000));
    }
    const bool boundsN = ege5::boundsN(question);
    const qint64 x = boundsN ? random.range(8, 30) : random.range(40, 500);
    const std::optional<qint64> answer = asked.range ? ege5::rangeAnswer(rule, a, b) : ege5::answer(rule, question, x);
    // The least N allowed is no task; neither is a question without an answer.
    if (!answer || (question.startsWith(QLatin1String("min-n")) && *answer == rule.minN))
        return std::nullopt;

    // Two small examples, from both branches of the rule where it has two,
    // and within the N the task allows.
    const qint64 low = std::max<qint64>(rule.minN, 4), high = boundsN ? std::min<qint64>(x, 15) : 15;
    const qint64 first = random.range(low, high);
    qint64 second = first;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const qint64 other = random.range(low, high);
        if (other == first)
            continue;
        second = other;
        if (rule.apply(first).change != rule.apply(other).change)
            break;
    }
    if (second == first)
        return std::nullopt;

    QString bound;
    if (boundsN)
        bound = rule.minN > 1 ? QStringLiteral(" (%1 ≤ N ≤ %2)").arg(rule.minN).arg(x) : QStringLiteral(" (N ≤ %1)").arg(x);
    else if (rule.minN > 1)
        bound = QStringLiteral(" (N ≥ %1)").arg(rule.minN);
    const QString record = rule.base == 2 ? QStringLiteral("двоичная") : QStringLiteral("троичная");
    const QString text = QStringLiteral("На вход алгоритма подаётся натуральное число N%1. Алгоритм строит по нему "
                                        "новое число R следующим образом.\n"
                                        "1. Строится %2 запись числа N.\n%3\n"
                                        "%4. Результат переводится в десятичную систему и выводится на экран.\n"
                                        "Например, %5, а %6.\n%7")
                             .arg(bound, record, rule.text)
                             .arg(rule.text.contains(QStringLiteral("\n3. ")) ? 4 : 3)
                             .arg(example(rule, first), example(rule, second),
                                  asked.range ? ege5::rangeQuestionText(a, b) : ege5::questionText(question, x));
    return Draft{text, num(*answer),
                 {QStringLiteral("ege5"), rule.id, question, asked.range ? num(a) + QStringLiteral("..") + num(b) : num(x)},
                 10};
}

} // namespace practice
