// Placeholder until the renderers land.
#include "practice/render/HtmlRenderer.h"
#include "practice/render/TextRenderer.h"

namespace practice {

QString renderHtml(const Solution &solution) { return solution.answer.toHtmlEscaped(); }
QString renderText(const Solution &solution) { return solution.answer; }

} // namespace practice
