#pragma once

#include "practice/teacher/SetWorkings.h"
#include "practice/teacher/VariantSet.h"

#include <QByteArray>
#include <QString>

namespace practice {

// How a task goes into a Moodle quiz: a decimal integer that a double holds
// exactly as a numerical question, anything else as a short answer with the
// forms the trainer's marking accepts.
struct QuizQuestion
{
    QString category; // a Moodle category path below the course's top
    QString name;
    QString text;
    bool numerical = false;
    bool caseSensitive = false;
    QStringList answers; // canonical first
    QString feedback;    // the working, as HTML, when asked for
};

// Moodle reads at most 15 significant digits exactly; beyond 13 its
// numerical marking at tolerance 0 already lets a neighbour through.
constexpr int maxNumericalDigits = 13;
// Forms exported per short answer, so that a bank of many questions stays small.
constexpr int maxShortAnswerForms = 60;

// A name as one level of a Moodle category path ("/" doubled).
QString moodleCategoryName(const QString &text);

QuizQuestion quizQuestion(const Task &task, const QString &category, const QString &name, bool withWorking);
// The feedback from a working rendered ahead; a failed one gives none.
QuizQuestion quizQuestion(const Task &task, const QString &category, const QString &name, const Working &working);
// The workings, when given, are those of this set rendered ahead.
QList<QuizQuestion> quizQuestions(const VariantSet &set, const SetWorkings *workings = nullptr);
// The category that holds a set's variants: the title the teacher gave, or
// the seed and the kinds, so that two sets never share one.
QString setCategory(const VariantSettings &settings);

// Moodle XML, UTF-8, every text as CDATA.
QByteArray moodleXml(const QList<QuizQuestion> &questions);
QByteArray moodleXml(const VariantSet &set);
// GIFT, UTF-8, with its special characters escaped.
QByteArray gift(const QList<QuizQuestion> &questions);
QByteArray gift(const VariantSet &set);
QString giftEscaped(const QString &text);
// A short answer as GIFT writes it: escaped, "*" kept literal, and a
// leading "%…%" not taken for a weight.
QString giftShortAnswer(const QString &answer);

} // namespace practice
