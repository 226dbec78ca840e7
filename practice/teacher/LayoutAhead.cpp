#include "practice/teacher/LayoutAhead.h"

#include "practice/teacher/PageComposer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace practice {

LayoutAhead::LayoutAhead(const PageComposer &composer, QPagedPaintDevice *device, int count, Html html)
    : m_pool(std::make_unique<QThreadPool>()),
      m_nowhere(std::make_unique<QBuffer>()),
      m_measure(std::make_unique<QPdfWriter>(m_nowhere.get())),
      m_width(composer.blockWidth()),
      m_points(composer.pointSize()),
      m_count(count),
      m_html(std::move(html))
{
    // A few threads keep ahead of the drawing; each more holds its own faces.
    m_pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
    // Text is laid out by the device's resolution alone.
    m_measure->setResolution(device->logicalDpiY());
    m_measure->setPageLayout(device->pageLayout());
    queue();
}

LayoutAhead::~LayoutAhead()
{
    for (QFuture<Block> &future : m_ahead)
        future.waitForFinished();
    m_pool->waitForDone();
}

void LayoutAhead::queue()
{
    // Enough that a run of long workings does not keep the drawing waiting,
    // few enough to hold little in memory.
    const int ahead = 10 * m_pool->maxThreadCount() + 2;
    QThread *drawing = QThread::currentThread();
    while (m_queued < m_count && int(m_ahead.size()) < ahead) {
        const int index = m_queued++;
        m_ahead.push_back(QtConcurrent::run(m_pool.get(), [this, index, drawing] {
            Block block{m_html(index), nullptr};
            std::unique_ptr<QTextDocument> doc = PageComposer::makeDocument(block.html, m_width, m_points, m_measure.get());
            // Laid out again keeping the shaped lines, which the drawing
            // thread then draws without shaping them once more.
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                b.layout()->setCacheEnabled(true);
            doc->markContentsDirty(0, doc->characterCount());
            doc->size(); // the whole layout, here
            // The lines keep no face of this thread for the drawing one to use.
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                b.layout()->setFont(b.layout()->font());
            doc->moveToThread(drawing);
            block.document = std::move(doc);
            return block;
        }));
    }
}

void LayoutAhead::addNext(PageComposer &composer)
{
    Block block = m_ahead.front().result();
    m_ahead.pop_front();
    // The document's layout timers follow it to this thread by a queued call;
    // delivered now, they are stopped here and not left pending when it goes.
    QCoreApplication::sendPostedEvents(block.document.get(), QEvent::MetaCall);
    for (QObject *part : block.document->findChildren<QObject *>())
        QCoreApplication::sendPostedEvents(part, QEvent::MetaCall);
    queue();
    composer.addLaidOutBlock(block.html, std::move(block.document));
}

} // namespace practice
