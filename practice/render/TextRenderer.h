#pragma once

#include "practice/engine/Solution.h"

namespace practice {

// The working as plain text for the command line.
QString renderText(const Solution &solution);

} // namespace practice
