#include "practice/teacher/VariantDocument.h"

#include "practice/engine/InputError.h"
#include "practice/teacher/LayoutAhead.h"
#include "practice/teacher/PageComposer.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

namespace practice {

namespace {

const char *const mono = "font-family:'DejaVu Sans Mono',monospace;";

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString dateText(const VariantSettings &settings)
{
    return settings.date.isValid() ? settings.date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("____________");
}

// The working's steps for print, or why there are none.
QString workingHtml(const Working &working)
{
    if (working.failed)
        return QStringLiteral("<p><i>Решение недоступно: %1</i></p>").arg(escaped(working.error));
    return working.html;
}

QString answerText(const QString &answer)
{
    return escaped(answer).replace(QLatin1Char('-'), QStringLiteral("−"));
}

// --- the worksheet ---------------------------------------------------------

QString variantHeader(const Variant &variant, const QString &date, bool continued)
{
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td><span style=\"font-size:16pt; font-weight:bold\">Вариант %1</span>%2</td>"
                          "<td align=\"right\" valign=\"bottom\">Дата: %3</td></tr></table>"
                          "<p style=\"margin-top:6px\">Фамилия, имя: ______________________________"
                          "&nbsp;&nbsp;&nbsp;Класс: ________</p><hr>")
        .arg(variant.number)
        .arg(continued ? QStringLiteral(" <span style=\"font-size:10pt\">(продолжение)</span>") : QString(), date);
}

QString taskBlock(int number, const Task &task)
{
    return QStringLiteral("<p><b>%1.</b> %2</p>").arg(number).arg(taskHtml(task.text));
}

const QString answerLine = QStringLiteral("<p align=\"right\">Ответ: ______________________</p>");

// How much of its room to write each task of the variant keeps on the
// composer's current sheet: all of it when the variant fits, less, down to
// 40 %, rather than a second page for its last lines; 0 when even that would
// not save the page.
qreal roomScale(PageComposer &composer, const Variant &variant)
{
    qreal texts = 0, rooms = 0;
    int number = 0;
    for (const Task &task : variant.tasks) {
        rooms += roomToWrite(task);
        texts += composer.blockHeightMm(taskBlock(++number, task), 0, answerLine) + 2;
    }
    const qreal body = composer.bodyHeightMm() - 1;
    if (texts + rooms <= body)
        return 1;
    const qreal fitting = rooms > 0 ? (body - texts) / rooms : 0;
    return fitting >= 0.4 ? fitting : 0;
}

void composeVariant(PageComposer &composer, const Variant &variant, const QString &date, bool twoUp)
{
    const auto header = [&variant, &date](bool continued) { return variantHeader(variant, date, continued); };
    composer.setSheet(twoUp ? PageComposer::Sheet::TwoUp : PageComposer::Sheet::Whole);
    composer.startSection(header);
    qreal scale = roomScale(composer, variant);
    if (twoUp && scale == 0) {
        // Too long for half a sheet: this variant takes a whole one.
        composer.setSheet(PageComposer::Sheet::Whole);
        composer.startSection(header);
        scale = roomScale(composer, variant);
    }
    // When even the whole sheet is too short, full room and a break between tasks.
    if (scale == 0)
        scale = 1;
    int number = 0;
    for (const Task &task : variant.tasks) {
        composer.addBlock(taskBlock(number + 1, task), roomToWrite(task) * scale, answerLine);
        ++number;
    }
}

// --- the key ---------------------------------------------------------------

QString keyIntro(const VariantSet &set)
{
    const VariantSettings &settings = set.settings;
    QStringList kinds;
    for (const KindChoice &choice : settings.kinds)
        kinds.append(QStringLiteral("%1 (%2)").arg(kindTitle(choice.kind), levelTitle(choice.level)).toHtmlEscaped());
    return QStringLiteral("<h2>Ключ к вариантам</h2>"
                          "<p><b>Серия %1</b>: чтобы получить те же варианты, выберите её в окне "
                          "«Варианты для печати».<br>Вариантов: %2, заданий в каждом: %3.<br>Виды заданий: %4.</p>"
                          "<p style=\"font-size:7pt; color:#555\">Те же варианты и ключ из командной строки:</p>"
                          "<pre style=\"font-size:7pt; color:#555\">%5</pre>")
        .arg(settings.seed)
        .arg(settings.variants)
        .arg(settings.tasksPerVariant)
        .arg(kinds.join(QStringLiteral("; ")), variantsCommandLine(settings).toHtmlEscaped());
}

QString keyHeader(const VariantSet &set, bool continued)
{
    if (!continued)
        return {};
    return QStringLiteral("<p style=\"font-size:8pt; color:#555\">Ключ к вариантам, серия %1</p>")
        .arg(set.settings.seed);
}

// Task columns in bands that fit the page's width, each band a table of its
// own: variants down, task numbers across, answers in a monospaced face.
QList<QList<int>> columnBands(const VariantSet &set, int widthInCharacters)
{
    QList<int> widths;
    for (int i = 0; i < set.settings.tasksPerVariant; ++i) {
        int width = 3;
        for (const Variant &variant : set.variants)
            width = std::max(width, int(variant.tasks.at(i).answer.size()));
        widths.append(width + 2);
    }
    QList<QList<int>> bands{{}};
    int used = 0;
    for (int i = 0; i < widths.size(); ++i) {
        if (!bands.last().isEmpty() && used + widths.at(i) > widthInCharacters) {
            bands.append(QList<int>());
            used = 0;
        }
        bands.last().append(i);
        used += widths.at(i);
    }
    return bands;
}

QString answerTable(const VariantSet &set, const QList<int> &columns, qreal points, int from = 0, int to = -1)
{
    if (to < 0)
        to = int(set.variants.size());
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\" "
                                  "style=\"border-collapse:collapse; border-color:#888; font-size:%1pt\">"
                                  "<thead><tr bgcolor=\"#e0e0e0\"><th align=\"left\" style=\"font-size:%1pt\">Вариант</th>")
                       .arg(points);
    for (const int column : columns)
        html += QStringLiteral("<th align=\"left\" style=\"font-size:%2pt\">%1</th>").arg(column + 1).arg(points);
    html += QStringLiteral("</tr></thead>");
    for (int row = from; row < to; ++row) {
        const Variant &variant = set.variants.at(row);
        // Every other row shaded, so that a finger keeps to its row.
        html += variant.number % 2 == 0 ? QStringLiteral("<tr bgcolor=\"#f0f0f0\">") : QStringLiteral("<tr>");
        html += QStringLiteral("<td style=\"font-size:%2pt\"><b>%1</b></td>").arg(variant.number).arg(points);
        for (const int column : columns)
            html += QStringLiteral("<td style=\"%1 font-size:%3pt\">%2</td>")
                        .arg(QLatin1String(mono), answerText(variant.tasks.at(column).answer))
                        .arg(points);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The largest face, from 10 pt down to 7 pt, that keeps every task in one
// row across a page of this width; 0 when none does. A DejaVu Sans Mono
// character is 0.6 em wide.
int charactersAcross(qreal widthMm, qreal points)
{
    return int(widthMm / (0.6 * points * 25.4 / 72)) - 8;
}

constexpr qreal portraitWidthMm = 186, landscapeWidthMm = 273;

void composeKey(PageComposer &composer, QPagedPaintDevice *device, const VariantSet &set, const SetWorkings &workings)
{
    const QString intro = keyIntro(set);
    const auto header = [&set](bool continued) { return keyHeader(set, continued); };
    if (!set.settings.withWorking) {
        // The largest face that puts the whole table on the key's first page,
        // upright or else turned sideways; when none does, bands of tasks.
        struct Choice
        {
            PageComposer::Sheet sheet;
            qreal widthMm;
            qreal points;
        };
        QList<Choice> choices;
        for (const auto &[sheet, widthMm] :
             {std::pair{PageComposer::Sheet::Whole, portraitWidthMm}, std::pair{PageComposer::Sheet::Landscape, landscapeWidthMm}})
            for (const qreal points : {10.0, 9.0, 8.0, 7.0})
                choices.append({sheet, widthMm, points});
        // A table of many rows is laid out in pieces, a page each: Qt lays
        // out one long table in time that grows with the square of its rows.
        constexpr int onePageRows = 60;
        std::optional<Choice> chosen;
        for (const Choice &choice : choices) {
            const QList<QList<int>> bands = columnBands(set, charactersAcross(choice.widthMm, choice.points));
            if (bands.size() != 1)
                continue;
            composer.setSheet(choice.sheet);
            composer.startSection(header);
            if (set.variants.size() > onePageRows
                || composer.blockHeightMm(intro) + composer.blockHeightMm(answerTable(set, bands.constFirst(), choice.points))
                           + 4 <= composer.bodyHeightMm()) {
                chosen = choice;
                break;
            }
        }
        const Choice choice = chosen.value_or(Choice{PageComposer::Sheet::Whole, portraitWidthMm, 8});
        composer.setSheet(choice.sheet);
        composer.startSection(header);
        composer.addBlock(intro);
        const int rows = int(set.variants.size());
        for (const QList<int> &band : columnBands(set, charactersAcross(choice.widthMm, choice.points))) {
            const qreal one = composer.blockHeightMm(answerTable(set, band, choice.points, 0, 1));
            const qreal row = (composer.blockHeightMm(answerTable(set, band, choice.points, 0, std::min(rows, 11))) - one)
                / std::max(1, std::min(rows, 11) - 1);
            for (int from = 0; from < rows;) {
                // As many rows as the page has room for, the heading row on top.
                int fit = row > 0 ? int((composer.remainingMm() - one - 1) / row) : rows;
                if (fit < 1)
                    fit = std::max(1, int((composer.bodyHeightMm() - one) / std::max<qreal>(row, 1)));
                const int to = std::min(rows, from + fit);
                composer.addBlock(answerTable(set, band, choice.points, from, to));
                from = to;
            }
        }
        return;
    }
    composer.startSection(header);
    composer.addBlock(intro);
    // The working's digit tables are sized for the screen; smaller on paper.
    composer.setPointSize(8.5);
    QList<QPair<int, int>> blocks; // variant and task, from 0
    for (int v = 0; v < set.variants.size(); ++v)
        for (int t = 0; t < set.variants.at(v).tasks.size(); ++t)
            blocks.append({v, t});
    // Each block's HTML made and laid out in the pool; this thread draws them in order.
    LayoutAhead ahead(composer, device, int(blocks.size()), [&](int index) {
        const auto [v, t] = blocks.at(index);
        const Variant &variant = set.variants.at(v);
        const Task &task = variant.tasks.at(t);
        // The variant's heading goes with its first task.
        QString html = t == 0 ? QStringLiteral("<h3>Вариант %1</h3>").arg(variant.number) : QString();
        html += QStringLiteral("<p><b>%1.</b> %2</p>").arg(t + 1).arg(taskHtml(task.text));
        // The working ends in its own answer box; the line is for tasks without one.
        const QString steps = workingHtml(workings.at(set, v, t));
        html += steps.isEmpty() ? QStringLiteral("<p>Ответ: <b style=\"%1\">%2</b></p>")
                                      .arg(QLatin1String(mono), answerText(task.answer))
                                : steps;
        return html;
    });
    for (qsizetype i = 0; i < blocks.size(); ++i)
        ahead.addNext(composer);
}

} // namespace

QString taskHtml(const QString &text)
{
    static const QRegularExpression power(QStringLiteral("\\^(\\d+)"));
    static const QRegularExpression minus(QStringLiteral("(^|[\\s(])-(?=\\d)"));
    static const QRegularExpression subscript(QStringLiteral("[₀-₉]+"));
    QString html = text.toHtmlEscaped();
    html.replace(power, QStringLiteral("<sup style=\"font-size:large\">\\1</sup>"));
    html.replace(minus, QStringLiteral("\\1−"));
    // The small subscript glyphs of a face do not survive a photocopy;
    // ordinary digits lowered do. Qt draws raised and lowered text at two
    // thirds of its size, so one step larger comes out at about 0.8 of the text.
    QString out;
    int last = 0;
    for (auto it = subscript.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += html.mid(last, match.capturedStart() - last);
        QString digits = match.captured();
        for (QChar &c : digits)
            c = QChar(u'0' + (c.unicode() - u'₀'));
        out += QStringLiteral("<sub style=\"font-size:large\">") + digits + QStringLiteral("</sub>");
        last = match.capturedEnd();
    }
    out += html.mid(last);
    return out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

qreal roomToWrite(const Task &task)
{
    // Enough for the working a pupil writes: a division ladder or a column
    // takes several centimetres, an exam answer worked in the head one line.
    static const QHash<QString, qreal> basic = {
        {QStringLiteral("convert-int"), 45},   {QStringLiteral("convert-248"), 30},
        {QStringLiteral("convert-fraction"), 50}, {QStringLiteral("arithmetic"), 40},
        {QStringLiteral("codes"), 30},         {QStringLiteral("oge10-compare"), 20},
        {QStringLiteral("oge10-sum"), 20},     {QStringLiteral("ege14-digits"), 35},
        {QStringLiteral("ege14-unknown-digit"), 35}, {QStringLiteral("ege14-bases"), 35},
        {QStringLiteral("ege5"), 30},
    };
    const qreal room = basic.value(task.kind, 35);
    // Longer numbers and long division need more rows.
    return task.level == QLatin1String("advanced") && room >= 40 ? room + 15 : room;
}

QString variantsCommandLine(const VariantSettings &settings)
{
    // Broken where a shell continues the line, so that it prints within the
    // page and pastes back as one command; a backslash at the end of a line
    // with no blank after it joins a long kinds list back into one word.
    QString line = QStringLiteral("numsys-practice --variants %1 --seed %2 --tasks-per-variant %3")
                       .arg(settings.variants)
                       .arg(settings.seed)
                       .arg(settings.tasksPerVariant);
    if (settings.withWorking)
        line += QStringLiteral(" --with-working");
    if (settings.twoUp)
        line += QStringLiteral(" --two-up");
    line += QStringLiteral(" \\\n    --kinds ");
    int width = 12;
    for (int i = 0; i < settings.kinds.size(); ++i) {
        QString item = settings.kinds.at(i).kind + QLatin1Char(':') + settings.kinds.at(i).level;
        if (i + 1 < settings.kinds.size())
            item += QLatin1Char(',');
        if (width > 12 && width + item.size() > 64) {
            line += QStringLiteral("\\\n");
            width = 0;
        }
        line += item;
        width += item.size();
    }
    return line;
}

void printSet(const VariantSet &set, QPagedPaintDevice *device, Parts parts, const SetWorkings *workings)
{
    const PageComposer::Sheet sheet = set.settings.twoUp ? PageComposer::Sheet::TwoUp : PageComposer::Sheet::Whole;
    PageComposer composer(device, parts == Parts::Key ? PageComposer::Sheet::Whole : sheet);
    if (parts != Parts::Key) {
        const QString date = dateText(set.settings);
        for (const Variant &variant : set.variants)
            composeVariant(composer, variant, date, set.settings.twoUp);
    }
    if (parts != Parts::Variants) {
        composer.setSheet(PageComposer::Sheet::Whole);
        const SetWorkings none;
        composeKey(composer, device, set, workings ? *workings : none);
    }
    composer.finish();
}

namespace {

// A4 at 300 dpi, fonts embedded, drawn by draw.
QByteArray a4Pdf(const QString &title, const std::function<void(QPagedPaintDevice *)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("numsys-practice"));
        draw(&writer);
    }
    return bytes;
}

} // namespace

QByteArray setPdf(const VariantSet &set, Parts parts, const SetWorkings *workings)
{
    return a4Pdf(parts == Parts::Key ? QStringLiteral("Ключ, серия %1").arg(set.settings.seed)
                                     : QStringLiteral("Варианты, серия %1").arg(set.settings.seed),
                 [&](QPagedPaintDevice *device) { printSet(set, device, parts, workings); });
}

void printHtml(const QString &html, QPagedPaintDevice *device)
{
    QTextDocument document;
    document.setDefaultFont(PageComposer::documentFont());
    document.setHtml(html);
    document.print(device);
}

QByteArray pdfFromHtml(const QString &html, const QString &title)
{
    return a4Pdf(title, [&](QPagedPaintDevice *device) { printHtml(html, device); });
}

// --- web pages -------------------------------------------------------------

namespace {

QString webPage(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<title>%1</title><style>"
                          "body{font-family:'DejaVu Sans',sans-serif;max-width:48em;margin:2em auto;}"
                          ".page{page-break-before:always;break-before:page;}"
                          ".key td,.key th{border:1px solid #888;padding:.2em .5em;}"
                          ".key{border-collapse:collapse;margin-bottom:1em;} .key td{font-family:'DejaVu Sans Mono',monospace;}"
                          ".key tr:nth-child(even){background:#f0f0f0;} .block{break-inside:avoid;}"
                          "@media screen{.page{border-top:1px dashed #888;padding-top:1em;margin-top:2em;}}"
                          "</style></head><body>\n")
               .arg(title.toHtmlEscaped())
        + body + QStringLiteral("</body></html>\n");
}

} // namespace

QString variantsHtml(const VariantSet &set)
{
    const QString date = dateText(set.settings);
    QString body;
    for (const Variant &variant : set.variants) {
        body += QStringLiteral("<div%1>").arg(body.isEmpty() ? QString() : QStringLiteral(" class=\"page\""))
            + variantHeader(variant, date, false);
        int number = 0;
        for (const Task &task : variant.tasks)
            body += QStringLiteral("<div class=\"block\" style=\"margin-bottom:%1mm\">").arg(roomToWrite(task))
                + taskBlock(++number, task) + QStringLiteral("</div>") + answerLine;
        body += QStringLiteral("</div>\n");
    }
    return webPage(QStringLiteral("Варианты, серия %1").arg(set.settings.seed), body);
}

QString keyHtml(const VariantSet &set, const SetWorkings *workings)
{
    const SetWorkings none;
    const SetWorkings &kept = workings ? *workings : none;
    QString body = keyIntro(set);
    if (!set.settings.withWorking) {
        body += QStringLiteral("<table class=\"key\"><tr><th>Вариант</th>");
        for (int i = 0; i < set.settings.tasksPerVariant; ++i)
            body += QStringLiteral("<th>%1</th>").arg(i + 1);
        body += QStringLiteral("</tr>");
        for (const Variant &variant : set.variants) {
            body += QStringLiteral("<tr><th>%1</th>").arg(variant.number);
            for (const Task &task : variant.tasks)
                body += QStringLiteral("<td>%1</td>").arg(answerText(task.answer));
            body += QStringLiteral("</tr>\n");
        }
        return webPage(QStringLiteral("Ключ, серия %1").arg(set.settings.seed), body + QStringLiteral("</table>"));
    }
    for (int v = 0; v < set.variants.size(); ++v) {
        const Variant &variant = set.variants.at(v);
        body += QStringLiteral("<h3>Вариант %1</h3>").arg(variant.number);
        int number = 0;
        for (const Task &task : variant.tasks) {
            const QString steps = workingHtml(kept.at(set, v, number));
            body += QStringLiteral("<div class=\"block\"><p><b>%1.</b> %2</p>").arg(++number).arg(taskHtml(task.text))
                + (steps.isEmpty() ? QStringLiteral("<p>Ответ: <b>%1</b></p>").arg(answerText(task.answer)) : steps)
                + QStringLiteral("</div>\n");
        }
    }
    return webPage(QStringLiteral("Ключ, серия %1").arg(set.settings.seed), body);
}

} // namespace practice
