#pragma once

// The automata of the ЕГЭ task 5: a number N, its binary (or ternary) record
// changed by a rule, the record read back as R; and the questions asked of them.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace practice::ege5 {

// One run of a rule on one N.
struct Trace
{
    QString record; // the record of N
    QString change; // what the rule did, e.g. "…01", "10…", "1…01", "10…0"
    QString result; // the record of R
    qint64 value = 0;
};

struct Rule
{
    QString id;     // as in --solve ege5 RULE …
    int base;       // the record's base: 2 or 3
    qint64 minN;    // the least N the task allows
    QString title;  // short, for the list
    QString text;   // the rule's step as the task states it, with its items а), б)
    std::function<Trace(qint64 n)> apply;
    // R grows with N among the even N and among the odd N: the same digits are
    // written on to either, so a greater N of one parity gives a greater R.
    bool growsByParity = false;
};

struct Question
{
    QString id;    // as in --solve ege5 RULE QUESTION X
    QString title; // short, for the list
    int divisor = 0; // the least N > X whose R is a multiple of this; 0 for the other questions
    bool range = false; // asked of N from A to B, X written "A..B"; for rules that grow by parity
};

const QList<Rule> &rules();
const QList<Question> &questions();
const Rule *findRule(const QString &id);
const Question *findQuestion(const QString &id);

// The question's sentence with its threshold X.
QString questionText(const QString &question, qint64 x);
// True when the question bounds N from above by X (N ≤ X) rather than asking of R.
bool boundsN(const QString &question);

// The greatest R for A ≤ N ≤ B, from the greatest even and the greatest odd N
// of the range; nothing for a rule that does not grow by parity.
std::optional<qint64> rangeAnswer(const Rule &rule, qint64 a, qint64 b);
// The sentence of the range question, its numbers grouped by threes.
QString rangeQuestionText(qint64 a, qint64 b);
// The largest N of a range: its R stays within 64 bits.
constexpr qint64 kMaxRangeN = 10000000000;

// The answer by a search over N; nothing when no N fits within the search
// (nor for the range question, which rangeAnswer answers).
// Every rule gives R > N, which bounds each search.
std::optional<qint64> answer(const Rule &rule, const QString &question, qint64 x);

// The largest threshold a task or --solve takes: the working stays a table.
constexpr qint64 kMaxThreshold = 10000;

} // namespace practice::ege5
