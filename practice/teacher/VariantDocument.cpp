#include "practice/teacher/VariantDocument.h"

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>

#include <exception>
#include <optional>

namespace practice {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString pageBreak(bool first, HtmlFlavour flavour)
{
    if (first)
        return {};
    return flavour == HtmlFlavour::Print ? QStringLiteral(" style=\"page-break-before: always\"")
                                         : QStringLiteral(" class=\"page\"");
}

QString wrapped(const QString &title, const QString &body, HtmlFlavour flavour)
{
    if (flavour == HtmlFlavour::Print)
        return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<title>%1</title><style>"
                          "body{font-family:'DejaVu Sans',sans-serif;max-width:48em;margin:2em auto;}"
                          ".page{page-break-before:always;break-before:page;}"
                          ".task{margin-bottom:5em;} .key td,.key th{border:1px solid #888;padding:.2em .5em;}"
                          ".key{border-collapse:collapse;margin-bottom:1em;}"
                          "@media screen{.page{border-top:1px dashed #888;padding-top:1em;margin-top:2em;}}"
                          "</style></head><body>\n")
               .arg(title.toHtmlEscaped())
        + body + QStringLiteral("</body></html>\n");
}

QString working(const Task &task)
{
    if (task.solve.isEmpty())
        return {};
    try {
        return renderHtml(solve(task.solve));
    } catch (const InputError &error) {
        return QStringLiteral("<p><i>Решение недоступно: %1</i></p>").arg(escaped(error.message()));
    } catch (const std::exception &error) {
        // A working that fails must not cost the key its answers.
        return QStringLiteral("<p><i>Решение недоступно: %1</i></p>").arg(escaped(QString::fromLocal8Bit(error.what())));
    }
}

} // namespace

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

namespace {

QFont documentFont()
{
    // A face with Cyrillic that the set-up installs; the PDF embeds it.
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

void setUpA4(QPdfWriter &writer)
{
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// The resolution QTextDocument::print takes a document's own units in.
qreal sourceDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}

// Tells whether HTML that starts with a line and then a page break fits on
// two A4 pages laid out as QTextDocument::print lays out a document of ours:
// 2 mm page margins on the device, 2 cm around the text in the document's
// own units.
class PageFit
{
public:
    PageFit()
    {
        m_buffer.open(QIODevice::WriteOnly);
        setUpA4(m_writer);
        m_writer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    }

    bool fits(const QString &html)
    {
        QTextDocument document;
        document.setDefaultFont(documentFont());
        document.setHtml(html);
        document.documentLayout()->setPaintDevice(&m_writer);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setMargin(int((2 / 2.54) * sourceDpi()));
        document.rootFrame()->setFrameFormat(frame);
        document.setPageSize(QSizeF(m_writer.width(), m_writer.height()));
        return document.pageCount() <= 2;
    }

private:
    QBuffer m_buffer;
    QPdfWriter m_writer{&m_buffer};
};

QString variantPage(const Variant &variant, const QString &date, const QString &pageBreak, int room)
{
    QString page = QStringLiteral("<h2%1>Вариант %2</h2>").arg(pageBreak).arg(variant.number);
    page += QStringLiteral("<table width=\"100%\" cellpadding=\"4\"><tr>"
                           "<td width=\"55%\">Фамилия, имя: __________________________</td>"
                           "<td width=\"20%\">Класс: ______</td>"
                           "<td width=\"25%\" align=\"right\" style=\"white-space: nowrap\">Дата: %1</td>"
                           "</tr></table><hr>")
                .arg(date);
    int number = 0;
    for (const Task &task : variant.tasks) {
        ++number;
        // Room to write the working under each task.
        page += QStringLiteral("<p class=\"task\" style=\"margin-top: 10px; margin-bottom: %1px\"><b>%2.</b> %3</p>"
                               "<p align=\"right\">Ответ: ______________________</p>")
                    .arg(room)
                    .arg(number)
                    .arg(escaped(task.text));
    }
    return page;
}

QString variantsBody(const VariantSet &set, HtmlFlavour flavour)
{
    const QString date = set.settings.date.isValid() ? set.settings.date.toString(QStringLiteral("dd.MM.yyyy"))
                                                     : QStringLiteral("____________");
    std::optional<PageFit> pageFit;
    if (flavour == HtmlFlavour::Print)
        pageFit.emplace();
    QString body;
    for (const Variant &variant : set.variants) {
        // Measured as it prints: after a page break, which drops the heading's top margin.
        const auto fits = [&](int room) {
            return pageFit->fits(QStringLiteral("<p>.</p>")
                                 + variantPage(variant, date, pageBreak(false, HtmlFlavour::Print), room));
        };
        // Less room to write rather than a second sheet for a variant's last
        // lines; full room when even the least would not save the sheet.
        int room = 36;
        if (pageFit && !fits(room) && fits(4)) {
            room = 4;
            for (const int more : {24, 12})
                if (fits(more)) {
                    room = more;
                    break;
                }
        }
        body += variantPage(variant, date, pageBreak(body.isEmpty(), flavour), room);
    }
    return body;
}

// The key starts on a page of its own when it follows the variants.
QString keyBody(const VariantSet &set, HtmlFlavour flavour, bool first)
{
    const VariantSettings &settings = set.settings;
    QString body = QStringLiteral("<h2%6>Ключ к вариантам</h2>"
                                  "<p>Вариантов: %1, заданий в каждом: %2, серия: <b>%3</b>.<br>"
                                  "Виды заданий: %4.<br>Те же варианты и ключ даёт команда:</p>"
                                  "<pre style=\"font-size: 9pt\">%5</pre>")
                       .arg(settings.variants)
                       .arg(settings.tasksPerVariant)
                       .arg(settings.seed);
    QStringList kinds;
    for (const KindChoice &choice : settings.kinds)
        kinds.append(QStringLiteral("%1 (%2)").arg(kindTitle(choice.kind), levelTitle(choice.level)).toHtmlEscaped());
    body = body.arg(kinds.join(QStringLiteral("; ")), variantsCommandLine(settings).toHtmlEscaped(),
                    pageBreak(first, flavour));

    if (!settings.withWorking) {
        // One paragraph a variant; an answer never breaks inside, nor away
        // from its number, so the key reads without mistakes.
        for (const Variant &variant : set.variants) {
            body += QStringLiteral("<p style=\"margin-top: 4px; margin-bottom: 4px\"><b>Вариант&nbsp;%1.</b>")
                        .arg(variant.number);
            int number = 0;
            for (const Task &task : variant.tasks)
                body += QStringLiteral(" &nbsp; %1)&nbsp;%2").arg(++number).arg(escaped(task.answer).replace(
                            QLatin1Char(' '), QStringLiteral("&nbsp;")));
            body += QStringLiteral("</p>");
        }
        return body;
    }
    for (const Variant &variant : set.variants) {
        body += QStringLiteral("<h3>Вариант %1</h3>").arg(variant.number);
        int number = 0;
        for (const Task &task : variant.tasks) {
            ++number;
            // The working ends in its own answer box; the line is for tasks without one.
            const QString steps = working(task);
            if (steps.isEmpty())
                body += QStringLiteral("<p><b>%1.</b> %2<br>Ответ: <b>%3</b></p>")
                            .arg(number)
                            .arg(escaped(task.text), escaped(task.answer));
            else
                body += QStringLiteral("<p><b>%1.</b> %2</p>").arg(number).arg(escaped(task.text)) + steps;
        }
    }
    return body;
}

} // namespace

QString variantsHtml(const VariantSet &set, HtmlFlavour flavour)
{
    return wrapped(QStringLiteral("Варианты"), variantsBody(set, flavour), flavour);
}

QString keyHtml(const VariantSet &set, HtmlFlavour flavour)
{
    return wrapped(QStringLiteral("Ключ к вариантам, серия %1").arg(set.settings.seed), keyBody(set, flavour, true),
                   flavour);
}

QString variantsAndKeyHtml(const VariantSet &set)
{
    return wrapped(QStringLiteral("Варианты и ключ"),
                   variantsBody(set, HtmlFlavour::Print) + keyBody(set, HtmlFlavour::Print, false),
                   HtmlFlavour::Print);
}

void printHtml(const QString &html, QPagedPaintDevice *device)
{
    QTextDocument document;
    document.setDefaultFont(documentFont());
    document.setHtml(html);
    document.print(device);
}

QByteArray pdfFromHtml(const QString &html, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpA4(writer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("numsys-practice"));
        printHtml(html, &writer);
    }
    return bytes;
}

} // namespace practice
