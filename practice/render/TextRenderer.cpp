#include "practice/render/TextRenderer.h"

#include "practice/render/Markup.h"

#include <QRegularExpression>

#include <algorithm>

namespace practice {

namespace {

// "2^{6}" and "x_{2}" as Unicode raised and lowered digits where they exist.
QString plainFormula(QString text)
{
    text = withMinusSigns(text);
    static const QString digits = QStringLiteral("0123456789-−");
    static const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁻⁻");
    static const QString lowered = QStringLiteral("₀₁₂₃₄₅₆₇₈₉₋₋");
    static const QRegularExpression markup(QStringLiteral("([_^])\\{([^}]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = markup.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const bool up = match.captured(1) == u"^";
        const QString inner = match.captured(2);
        QString mapped;
        for (const QChar c : inner) {
            const qsizetype index = digits.indexOf(c);
            if (index < 0) {
                mapped = (up ? QStringLiteral("^(") : QStringLiteral("_(")) + inner + u')';
                break;
            }
            mapped += (up ? raised : lowered)[index];
        }
        out += mapped;
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

// A cell as text: a divisor's corner drawn as a bar on its left.
QString cellText(const Cell &c)
{
    const QString text = withMinusSigns(c.text);
    return c.corner ? u'|' + text : text;
}

// Digit grids (columns, codes) stay compact; tables of numbers get a space.
// Carries stand on lines above their row, several of one column one above
// the other; groups of bits are centred over their digits.
QString table(const QList<CellRow> &rows, bool spacedTable, bool centred)
{
    qsizetype columns = 0;
    for (const CellRow &row : rows)
        columns = std::max(columns, row.size());
    QList<qsizetype> widths(columns, 0);
    for (const CellRow &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], cellText(row[i]).size());
            for (const QString &mark : row[i].mark.split(u'\n'))
                widths[i] = std::max(widths[i], mark.size());
        }
    const bool spaced = spacedTable || std::any_of(widths.begin(), widths.end(), [](qsizetype w) { return w > 1; });
    const QString gap = spaced ? QStringLiteral(" ") : QString();
    const auto justified = [centred](const QString &text, qsizetype w) {
        if (!centred)
            return text.rightJustified(w);
        const qsizetype left = (w - text.size()) / 2;
        return (QString(left, u' ') + text).leftJustified(w);
    };

    QString out;
    const auto line = [&](const CellRow &row, auto pick) {
        QString text = QStringLiteral("    ");
        for (qsizetype i = 0; i < columns; ++i) {
            if (i > 0)
                text += gap;
            text += i < row.size() ? pick(row[i], widths[i]) : QString(widths[i], u' ');
        }
        while (text.endsWith(u' '))
            text.chop(1);
        out += text + u'\n';
    };
    for (const CellRow &row : rows) {
        qsizetype markLines = 0;
        for (const Cell &c : row)
            if (!c.mark.isEmpty())
                markLines = std::max(markLines, c.mark.count(u'\n') + 1);
        // The lowest carry stands nearest its digit.
        for (qsizetype m = markLines - 1; m >= 0; --m)
            line(row, [m](const Cell &c, qsizetype w) {
                const QStringList marks = c.mark.isEmpty() ? QStringList() : c.mark.split(u'\n');
                return marks.value(m).rightJustified(w);
            });
        line(row, [&justified](const Cell &c, qsizetype w) { return justified(cellText(c), w); });
        // Plain text has no colour: a row a search picked gets an arrow after it.
        if (!row.isEmpty() && row.first().highlight && std::all_of(row.begin(), row.end(), [](const Cell &c) { return c.highlight || c.text.isEmpty(); }))
            out.insert(out.size() - 1, QStringLiteral("  ◀"));
        if (std::any_of(row.begin(), row.end(), [](const Cell &c) { return c.underline || c.corner; }))
            line(row, [](const Cell &c, qsizetype w) {
                return QString(w, c.underline || c.corner ? u'-' : u' ');
            });
    }
    return out;
}

} // namespace

QString renderText(const Solution &solution)
{
    QString out = renderTextSteps(solution, int(solution.steps.size()));
    out += QStringLiteral("\nОтвет: ") + solution.answer + u'\n';
    if (!solution.remainder.isEmpty())
        out += QStringLiteral("Остаток: ") + solution.remainder + u'\n';
    return out;
}

QString renderTextSteps(const Solution &solution, int count)
{
    QString out;
    int number = 0;
    for (const Step &step : solution.steps.mid(0, count)) {
        if (step.kind == u"answer")
            continue;
        out += step.kind == u"task" ? plainFormula(step.caption) + u'\n'
                                    : QStringLiteral("\n%1. %2\n").arg(++number).arg(plainFormula(step.caption));
        for (const QString &formula : step.formulas)
            out += QStringLiteral("    ") + plainFormula(formula) + u'\n';
        out += table(step.rows, step.kind == u"horner" || step.kind == u"ladder" || step.kind == u"multiply",
                     step.kind == u"groups");
        for (const QString &note : step.notes)
            out += QStringLiteral("    — ") + plainFormula(note) + u'\n';
    }
    return out;
}

} // namespace practice
