// Placeholder until the variants land.
#include "practice/teacher/VariantsCommand.h"

namespace practice {

int runVariantsCommand(const QStringList &) { return 2; }
QString variantsUsage() { return {}; }

} // namespace practice
