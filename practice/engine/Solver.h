#pragma once

#include "practice/engine/InputError.h"
#include "practice/engine/Solution.h"

#include <QStringList>

namespace practice {

// Solves an exercise given as the arguments that follow --solve on the
// command line, e.g. {"convert", "120", "10", "2"}. Throws InputError.
Solution solve(const QStringList &arguments);

} // namespace practice
