#pragma once

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace practice {

// Lays out blocks of HTML on the pages of a printer or a PDF writer, page by
// page as it goes: a block that fits a page is never cut, one that does not
// starts on a page of its own and breaks between its lines. Each page, or
// each half of a sheet when two go on one, starts with the header of its
// section.
class PageComposer
{
public:
    enum class Sheet { Whole, Landscape, TwoUp };

    explicit PageComposer(QPagedPaintDevice *device, Sheet sheet = Sheet::Whole);
    ~PageComposer();
    PageComposer(const PageComposer &) = delete;
    PageComposer &operator=(const PageComposer &) = delete;

    // Later sections on sheets of this kind, from a fresh sheet.
    void setSheet(Sheet sheet);
    Sheet sheet() const { return m_sheet; }

    // The header drawn at the top of every page of the section; `continued`
    // is true on its pages after the first. A section starts on a fresh page.
    using Header = std::function<QString(bool continued)>;
    void startSection(const Header &header);

    // A block: its HTML, then `roomMm` of empty room, then `foot` (HTML).
    void addBlock(const QString &html, qreal roomMm = 0, const QString &foot = {});

    // The height a block would take, in millimetres, and the height of the
    // body of a page under the current section's header.
    qreal blockHeightMm(const QString &html, qreal roomMm = 0, const QString &foot = {});
    qreal bodyHeightMm();
    // Room left on the current page; a whole body when the section has none yet.
    qreal remainingMm();

    // The default face's size for the blocks that follow, in points.
    void setPointSize(qreal points) { m_pointSize = points; }
    qreal pointSize() const { return m_pointSize; }
    // The width a block is laid out at on the current kind of sheet, in device units.
    qreal blockWidth() const;

    // A block whose document was made by makeDocument() at blockWidth() and
    // pointSize(), for a device of the same resolution, and laid out.
    void addLaidOutBlock(const QString &html, std::shared_ptr<QTextDocument> document);

    // A block's document as the composer makes it: the default face at
    // `points`, no margin, laid out at `width` for `device`. Its lines keep
    // their shaped text when `keepShapes`, for a thread that only draws them.
    static std::unique_ptr<QTextDocument> makeDocument(const QString &html, qreal width, qreal points,
                                                       QPaintDevice *device, bool keepShapes = false);

    // Ends the last page; nothing may be added afterwards.
    void finish();

    static QFont documentFont();

private:
    std::shared_ptr<QTextDocument> document(const QString &html, qreal width, qreal points = 0);
    static QString cacheKey(const QString &html, qreal width, qreal points);
    qreal mm(qreal millimetres) const;
    void startPage(bool continued);
    void ensurePage();

    QPagedPaintDevice *m_device;
    Sheet m_sheet;
    QPainter m_painter;
    QRectF m_slot;       // the current page or half sheet, in device units
    qreal m_y = 0;       // where the next block goes, in the slot
    qreal m_bodyTop = 0; // below the header
    int m_slots = 0;     // slots begun so far
    bool m_sectionStarted = false;
    bool m_failed = false; // the device would not start
    Header m_header;
    qreal m_pointSize = 11;
    // Documents measured for the current section, drawn without a second layout.
    QHash<QString, std::shared_ptr<QTextDocument>> m_laidOut;
};

} // namespace practice
