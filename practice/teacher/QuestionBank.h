#pragma once

#include "practice/teacher/QuizExport.h"
#include "practice/teacher/VariantSet.h"

#include <QStringList>

namespace practice {

// A Moodle question bank: one category per kind and level, each with
// `count` different questions, so that a quiz with one random question per
// category gives every pupil tasks of their own.
struct BankSettings
{
    QList<KindChoice> kinds;
    int count = 30;
    quint64 seed = 0;
    bool withWorking = false;
};

constexpr int maxBankCount = 1000;

// The category of one kind and level below the bank's own.
QString bankCategory(const BankSettings &settings, const KindChoice &choice);
// Throws InputError on a bad count, or when a kind has fewer different tasks.
QList<QuizQuestion> bankQuestions(const BankSettings &settings, const TaskGenerator &generator = {});

// The --moodle-bank mode: 0, or 2 on bad input.
int runMoodleBankCommand(const QStringList &arguments);
QString moodleBankUsage();

} // namespace practice
