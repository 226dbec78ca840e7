#pragma once

#include "practice/engine/Solution.h"

#include <QList>
#include <QStringList>

// The values every step of one kind claims, for the tests to recompute.
inline QList<QStringList> claimsOf(const practice::Solution &solution, const QString &kind)
{
    QList<QStringList> claims;
    for (const practice::Step &step : solution.steps)
        if (step.kind == kind)
            claims += step.claims;
    return claims;
}
