// Placeholder until the engine lands.
#include "practice/engine/SolveCommand.h"
#include "practice/engine/Solver.h"

namespace practice {

QJsonObject toJson(const Solution &) { return {}; }
Solution solve(const QStringList &) { throw InputError(QStringLiteral("not built yet")); }
int runSolveCommand(const QStringList &) { return 2; }
QString solveUsage() { return {}; }

} // namespace practice
