#include "practice/render/HtmlRenderer.h"

#include <algorithm>

#include "practice/render/Markup.h"

#include <QRegularExpression>

namespace practice {

namespace {

const char *const kMono = "font-family:'DejaVu Sans Mono','Liberation Mono',monospace;";
// Formulas and tables of a working share one size.
const char *const kRowSize = "font-size:large;";

QString htmlFormula(const QString &text)
{
    static const QRegularExpression raised(QStringLiteral("\\^\\{([^}]*)\\}"));
    static const QRegularExpression lowered(QStringLiteral("_\\{([^}]*)\\}"));
    QString html = withMinusSigns(text).toHtmlEscaped();
    html.replace(raised, QStringLiteral("<sup>\\1</sup>"));
    html.replace(lowered, QStringLiteral("<sub>\\1</sub>"));
    return html;
}

bool blank(const Cell &c)
{
    return c.text.isEmpty() && c.mark.isEmpty() && !c.underline && !c.highlight && !c.corner;
}

QString table(const QList<CellRow> &rows, bool groups)
{
    // A grid of single digits gets cells of one width so that its columns
    // line up; a fixed width in a table of longer numbers would wrap them.
    bool grid = true;
    for (const CellRow &row : rows)
        for (const Cell &c : row)
            grid = grid && c.text.size() <= 1;
    // Groups of bits stand apart, so that each rule is seen as its own.
    const QString open = QStringLiteral("<table cellspacing=\"%3\" cellpadding=\"%2\" style=\"%1 %4 margin-left:16px;\">")
                             .arg(QLatin1String(kMono))
                             .arg(grid ? 2 : 4)
                             .arg(groups ? 6 : 0)
                             .arg(QLatin1String(kRowSize));
    // A tall table goes in pieces: Qt lays a table out in a time that grows
    // with the square of its rows. The grid's columns have one fixed width,
    // so its pieces stay lined up.
    // A wide grid (the sum of a long multiplication's partial products)
    // goes in pieces of fewer rows, so that no one piece takes long.
    constexpr qsizetype kRowsPerTable = 12;
    constexpr qsizetype kCellsPerTable = 400;
    qsizetype columns = 1;
    for (const CellRow &row : rows)
        columns = std::max(columns, row.size());
    const qsizetype rowsPerTable = grid ? std::clamp(kCellsPerTable / columns, qsizetype(1), kRowsPerTable)
                                        : kRowsPerTable;
    // Numbers of a split table padded to their column's length: in a
    // monospace font the pieces then line up as well.
    QList<qsizetype> lengths;
    if (!grid && rows.size() > kRowsPerTable)
        for (const CellRow &row : rows)
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (lengths.size() <= i)
                    lengths.resize(i + 1);
                lengths[i] = std::max(lengths[i], row[i].text.size());
            }
    QString html = open;
    const QString align = grid || groups ? QStringLiteral("center") : QStringLiteral("right");
    const QString width = grid ? QStringLiteral(" width=\"20\"") : QString();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const CellRow &row = rows[r];
        if (r > 0 && r % rowsPerTable == 0)
            html += QStringLiteral("</table>") + open;
        html += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < row.size(); ++i) {
            const Cell &c = row[i];
            // A run of empty cells is one cell: a long division has rows of
            // hundreds of them.
            qsizetype run = 1;
            while (blank(c) && i + run < row.size() && blank(row[i + run]))
                ++run;
            if (run > 1) {
                html += grid ? QStringLiteral("<td colspan=\"%1\" width=\"%2\"></td>").arg(run).arg(20 * run)
                             : QStringLiteral("<td colspan=\"%1\"></td>").arg(run);
                i += run - 1;
                continue;
            }
            QString style = QStringLiteral("white-space:nowrap;");
            if (c.underline || c.corner)
                style += QStringLiteral(" border-bottom: 2px solid black;");
            if (c.corner)
                style += QStringLiteral(" border-left: 2px solid black;");
            if (c.highlight)
                style += QStringLiteral(" background-color:#ffd8a8; font-weight:bold;");
            html += QStringLiteral("<td align=\"%1\"%2 valign=\"bottom\" style=\"%3\">").arg(align, width, style);
            // The carry sits small above its digit, as on the board.
            if (!c.mark.isEmpty())
                html += QStringLiteral("<span style=\"font-size:medium; color:#c00000;\">%1</span><br/>")
                            .arg(c.mark.toHtmlEscaped().replace(u'\n', QStringLiteral("<br/>")));
            const qsizetype pad = lengths.isEmpty() ? 0 : lengths[i] - c.text.size();
            if (pad > 0)
                html += QStringLiteral("&nbsp;").repeated(pad);
            html += c.text.isEmpty() && pad <= 0 ? QStringLiteral("&nbsp;") : withMinusSigns(c.text).toHtmlEscaped();
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The answer in the form it is marked in; a paragraph, so that nothing
// stands after it.
QString answerBox(const Solution &solution)
{
    QString text = QStringLiteral("Ответ: <span style=\"%1\">%2</span>")
                       .arg(QLatin1String(kMono), solution.answer.toHtmlEscaped());
    if (!solution.remainder.isEmpty())
        text += QStringLiteral(", остаток <span style=\"%1\">%2</span>")
                    .arg(QLatin1String(kMono), solution.remainder.toHtmlEscaped());
    return QStringLiteral("<p style=\"margin-top:12px;\"><span style=\"background-color:#fff0a0; font-size:x-large;"
                          " font-weight:bold;\">&nbsp;%1&nbsp;</span></p>")
        .arg(text);
}

} // namespace

QString renderHtml(const Solution &solution)
{
    return renderHtmlSteps(solution, int(solution.steps.size())) + answerBox(solution);
}

QString renderHtmlSteps(const Solution &solution, int count)
{
    QString html;
    int number = 0;
    const QString formulaStyle = QLatin1String(kMono) + QLatin1String(kRowSize);
    for (const Step &step : solution.steps.mid(0, count)) {
        if (step.kind == u"answer") {
            for (const QString &formula : step.formulas)
                html += QStringLiteral("<p style=\"%1\">%2</p>").arg(formulaStyle, htmlFormula(formula));
            continue;
        }
        if (step.kind == u"task")
            html += QStringLiteral("<p style=\"font-size:large;\"><b>%1</b></p>").arg(htmlFormula(step.caption));
        else
            html += QStringLiteral("<p style=\"margin-top:10px;\"><b>%1.</b> %2</p>")
                        .arg(++number)
                        .arg(htmlFormula(step.caption));
        for (const QString &formula : step.formulas)
            html += QStringLiteral("<p style=\"%1 margin-left:16px;\">%2</p>").arg(formulaStyle, htmlFormula(formula));
        if (!step.rows.isEmpty())
            html += table(step.rows, step.kind == u"groups");
        for (const QString &note : step.notes)
            html += QStringLiteral("<p style=\"margin-left:16px; color:#404080;\"><i>%1</i></p>").arg(htmlFormula(note));
    }
    return html;
}

} // namespace practice
