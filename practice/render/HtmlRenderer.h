#pragma once

#include "practice/engine/Solution.h"

namespace practice {

// The working as an HTML fragment for QTextBrowser and for printing.
QString renderHtml(const Solution &solution);

} // namespace practice
