#pragma once

#include "practice/engine/Solution.h"

namespace practice {

// The working as plain text for the command line.
QString renderText(const Solution &solution);
// The first count steps alone, without the answer: a hint.
QString renderTextSteps(const Solution &solution, int count);

} // namespace practice
