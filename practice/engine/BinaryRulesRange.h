#pragma once

// The ЕГЭ 5 question of a range of N (up to ten billion): answered from two
// rows, the greatest even and the greatest odd N, not by a search.

#include "practice/engine/BinaryRules.h"
#include "practice/engine/Solution.h"

namespace practice::detail {

// X is "A..B" (spaces between digit groups allowed).
Solution solveEge5Range(const ege5::Rule &rule, const QString &range);

} // namespace practice::detail
