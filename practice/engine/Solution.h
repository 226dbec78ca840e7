#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace practice {

// One step of the working, as a teacher writes it on the board.
struct Step
{
    QString caption;
};

// The working of one exercise and its answer, written as the command line
// writes answers: digits 0-9 and A-Z, "-" when negative, "," before the
// fraction, the period in round brackets, "…" at the end when cut.
struct Solution
{
    QString answer;
    QString remainder; // division only
    bool exact = true; // false when the working reached its length limit
    QList<Step> steps;
};

QJsonObject toJson(const Solution &solution);

} // namespace practice
