#pragma once

#include "practice/teacher/VariantSet.h"

#include <QByteArray>
#include <QString>

namespace practice {

// How a task goes into a Moodle quiz: a decimal integer as a numerical
// question, anything else as a short answer with every form the trainer's
// marking accepts.
struct QuizQuestion
{
    QString category; // one per variant
    QString name;
    QString text;
    bool numerical = false;
    bool caseSensitive = false;
    QStringList answers; // canonical first
    QString feedback;    // the working, as HTML, when asked for
};

QList<QuizQuestion> quizQuestions(const VariantSet &set);

// Moodle XML, UTF-8.
QByteArray moodleXml(const VariantSet &set);
// GIFT, UTF-8, with its special characters escaped.
QByteArray gift(const VariantSet &set);
QString giftEscaped(const QString &text);

} // namespace practice
