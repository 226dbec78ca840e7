#include "practice/teacher/PageComposer.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace practice {

namespace {

constexpr qreal marginMm = 12;
constexpr qreal headerGapMm = 3;
constexpr qreal blockGapMm = 2;

} // namespace

PageComposer::PageComposer(QPagedPaintDevice *device, Sheet sheet) : m_device(device), m_sheet(sheet)
{
    m_device->setPageOrientation(sheet == Sheet::Whole ? QPageLayout::Portrait : QPageLayout::Landscape);
    m_device->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

void PageComposer::setSheet(Sheet sheet)
{
    if (sheet == m_sheet)
        return;
    m_sheet = sheet;
    // Takes effect on the next page the device begins.
    m_device->setPageOrientation(sheet == Sheet::Whole ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (m_slots % 2 == 1)
        ++m_slots;
    m_sectionStarted = false;
}

PageComposer::~PageComposer()
{
    finish();
}

QFont PageComposer::documentFont()
{
    // A face with Cyrillic that the set-up installs; the PDF embeds it.
    return QFont(QStringLiteral("DejaVu Sans"), 11);
}

qreal PageComposer::mm(qreal millimetres) const
{
    return millimetres / 25.4 * m_device->logicalDpiY();
}

QString PageComposer::cacheKey(const QString &html, qreal width, qreal points)
{
    return QStringLiteral("%1/%2/").arg(width).arg(points) + html;
}

std::unique_ptr<QTextDocument> PageComposer::makeDocument(const QString &html, qreal width, qreal points,
                                                          QPaintDevice *device, bool keepShapes)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font = documentFont();
    font.setPointSizeF(points);
    // At the device's resolution: the text's faces, which take it from
    // here, are then the very ones drawn, each resolved once per thread
    // rather than looked up again for every piece of text.
    doc->setDefaultFont(QFont(font, device));
    doc->documentLayout()->setPaintDevice(device);
    doc->setDocumentMargin(0);
    if (!keepShapes) {
        // The width first: the text is then laid out once, not again at a new width.
        doc->setTextWidth(width);
        doc->setHtml(html);
        return doc;
    }
    // A page of no size lays nothing out: the lines are told to keep their
    // shapes before the width lays them out, once.
    doc->setPageSize(QSizeF(0, 0));
    doc->setHtml(html);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
    doc->setTextWidth(width);
    return doc;
}

std::shared_ptr<QTextDocument> PageComposer::document(const QString &html, qreal width, qreal points)
{
    const qreal size = points > 0 ? points : m_pointSize;
    const QString key = cacheKey(html, width, size);
    if (const auto found = m_laidOut.constFind(key); found != m_laidOut.constEnd())
        return found.value();
    std::shared_ptr<QTextDocument> doc = makeDocument(html, width, size, m_device);
    m_laidOut.insert(key, doc);
    return doc;
}

qreal PageComposer::blockWidth() const
{
    const qreal width = m_device->width();
    return m_sheet == Sheet::TwoUp ? (width - 2 * mm(marginMm)) / 2 : width;
}

void PageComposer::addLaidOutBlock(const QString &html, std::shared_ptr<QTextDocument> document)
{
    const QString key = cacheKey(html, blockWidth(), m_pointSize);
    m_laidOut.insert(key, std::move(document));
    addBlock(html);
    // Measured by another device, drawn once: not kept.
    m_laidOut.remove(key);
}

void PageComposer::startSection(const Header &header)
{
    m_laidOut.clear();
    m_header = header;
    m_sectionStarted = false;
}

void PageComposer::startPage(bool continued)
{
    const qreal width = m_device->width();
    const qreal height = m_device->height();
    const bool twoUp = m_sheet == Sheet::TwoUp;
    const bool left = !twoUp || m_slots % 2 == 0;
    if (m_failed)
        return;
    if (!m_painter.isActive()) {
        // A printer that cannot start reports it in its own state.
        if (!m_painter.begin(m_device)) {
            m_failed = true;
            return;
        }
    } else if (left)
        m_device->newPage();
    ++m_slots;
    if (twoUp) {
        // Both halves keep a full margin on each side of the cut.
        const qreal half = (width - 2 * mm(marginMm)) / 2;
        m_slot = QRectF(left ? 0 : width - half, 0, half, height);
        if (left) {
            m_painter.save();
            m_painter.setPen(QPen(Qt::gray, mm(0.2), Qt::DashLine));
            m_painter.drawLine(QPointF(width / 2, 0), QPointF(width / 2, height));
            m_painter.restore();
        }
    } else {
        m_slot = QRectF(0, 0, width, height);
    }
    m_y = 0;
    if (m_header) {
        auto doc = document(m_header(continued), m_slot.width(), documentFont().pointSizeF());
        m_painter.save();
        m_painter.translate(m_slot.topLeft());
        doc->drawContents(&m_painter);
        m_painter.restore();
        m_y = doc->size().height() + mm(headerGapMm);
    }
    m_bodyTop = m_y;
}

void PageComposer::ensurePage()
{
    if (!m_sectionStarted) {
        m_sectionStarted = true;
        startPage(false);
    }
}

qreal PageComposer::bodyHeightMm()
{
    const qreal header = m_header ? document(m_header(false), m_slot.isEmpty() ? m_device->width() : m_slot.width(),
                                                documentFont().pointSizeF())
                                        ->size()
                                        .height()
                                  : 0;
    const qreal slot = m_device->height();
    return (slot - header - mm(headerGapMm)) / mm(1);
}

qreal PageComposer::remainingMm()
{
    if (!m_sectionStarted)
        return bodyHeightMm();
    return (m_slot.height() - m_y) / mm(1);
}

qreal PageComposer::blockHeightMm(const QString &html, qreal roomMm, const QString &foot)
{
    const qreal width = blockWidth();
    qreal height = document(html, width)->size().height() + mm(roomMm);
    if (!foot.isEmpty())
        height += document(foot, width)->size().height();
    return height / mm(1);
}

void PageComposer::addBlock(const QString &html, qreal roomMm, const QString &foot)
{
    ensurePage();
    if (m_failed)
        return;
    // A document broken across pages is given a page size: a copy of its own.
    std::shared_ptr<QTextDocument> body = document(html, m_slot.width());
    std::shared_ptr<QTextDocument> footDoc = foot.isEmpty() ? nullptr : document(foot, m_slot.width());
    const qreal footHeight = footDoc ? footDoc->size().height() : 0;
    const qreal whole = body->size().height() + mm(roomMm) + footHeight;
    const auto room = [this] { return m_slot.height() - m_y; };

    if (whole > room() && m_y > m_bodyTop)
        startPage(true);
    if (whole <= room()) {
        m_painter.save();
        m_painter.translate(m_slot.left(), m_slot.top() + m_y);
        body->drawContents(&m_painter);
        m_painter.restore();
        m_y += body->size().height() + mm(roomMm);
    } else {
        // Taller than a page: the document breaks it between lines and
        // table rows, each part on a page of its own.
        const qreal pageHeight = room();
        m_laidOut.remove(m_laidOut.key(body));
        body->setPageSize(QSizeF(m_slot.width(), pageHeight));
        const int pages = body->pageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                startPage(true);
            const QRectF clip(0, page * pageHeight, m_slot.width(), pageHeight);
            m_painter.save();
            m_painter.translate(m_slot.left(), m_slot.top() + m_y - page * pageHeight);
            body->drawContents(&m_painter, clip);
            m_painter.restore();
        }
        // The last part ends where its text does.
        const qreal used = body->documentLayout()->blockBoundingRect(body->lastBlock()).bottom() - (pages - 1) * pageHeight;
        m_y += std::max<qreal>(0, used) + mm(roomMm);
        if (footDoc && m_y + footHeight > m_slot.height())
            startPage(true);
    }
    if (footDoc) {
        m_painter.save();
        m_painter.translate(m_slot.left(), m_slot.top() + m_y);
        footDoc->drawContents(&m_painter);
        m_painter.restore();
        m_y += footHeight;
    }
    m_y += mm(blockGapMm);
    // What was measured ahead is drawn soon after; a long section keeps no more.
    if (m_laidOut.size() > 64)
        m_laidOut.clear();
}

void PageComposer::finish()
{
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace practice
