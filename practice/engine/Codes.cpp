#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
namespace practice::detail {
Solution solveCode(const QStringList &) { throw InputError(QStringLiteral("Ещё не готово"), 0); }
}
