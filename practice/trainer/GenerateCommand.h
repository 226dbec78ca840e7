#pragma once

#include <QString>
#include <QStringList>

namespace practice {

// The --generate mode: the tasks as one JSON array; 0, or 2 on bad input.
int runGenerateCommand(const QStringList &arguments);
QString generateUsage();

} // namespace practice
