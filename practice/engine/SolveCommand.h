#pragma once

#include <QString>
#include <QStringList>

namespace practice {

// The --solve mode: prints the working (or JSON with --json); 0, or 2 on bad input.
int runSolveCommand(const QStringList &arguments);
QString solveUsage();

} // namespace practice
