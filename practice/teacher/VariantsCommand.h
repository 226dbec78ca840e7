#pragma once

#include <QString>
#include <QStringList>

namespace practice {

// The --variants mode: variants and key as PDF, HTML, Moodle XML or GIFT; 0, or 2 on bad input.
int runVariantsCommand(const QStringList &arguments);
QString variantsUsage();

} // namespace practice
