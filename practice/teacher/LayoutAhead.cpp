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

// A thread whose event loop deletes the documents handed to it, in the
// order they come; it ends once the last of them is deleted.
class LayoutAhead::Freeing
{
public:
    Freeing()
    {
        m_thread.setObjectName(QStringLiteral("freeing blocks"));
        m_context.moveToThread(&m_thread);
        m_thread.start(QThread::LowPriority);
    }
    ~Freeing()
    {
        // Queued after every document and its timers' hand-over, so that
        // each is delivered before the thread ends.
        QMetaObject::invokeMethod(&m_context, [this] { m_thread.quit(); }, Qt::QueuedConnection);
        m_thread.wait();
    }
    // Called on the thread the document lives in.
    void free(QTextDocument *document)
    {
        if (document->thread() != QThread::currentThread()) {
            delete document;
            return;
        }
        document->moveToThread(&m_thread);
        document->deleteLater();
    }

private:
    QThread m_thread;
    QObject m_context; // lives in the thread
};

LayoutAhead::LayoutAhead(const PageComposer &composer, QPagedPaintDevice *device, int count, Html html)
    : m_freeing(std::make_shared<Freeing>()),
      m_pool(std::make_unique<QThreadPool>()),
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
    m_ahead.clear();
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
            // The shaped lines kept, which the drawing thread then draws
            // without shaping them once more.
            std::unique_ptr<QTextDocument> doc =
                PageComposer::makeDocument(block.html, m_width, m_points, m_measure.get(), true);
            doc->size(); // the whole layout, here
            // The lines keep no face of this thread for the drawing one to use.
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                b.layout()->setFont(b.layout()->font());
            doc->moveToThread(drawing);
            // Whoever lets the last copy go, the freeing thread deletes it,
            // and lives on until it has.
            block.document = std::shared_ptr<QTextDocument>(doc.release(),
                                                            [freeing = m_freeing](QTextDocument *d) { freeing->free(d); });
            return block;
        }));
    }
}

void LayoutAhead::addNext(PageComposer &composer)
{
    // Taken, not copied: the future keeps no copy to be let go elsewhere.
    Block block = m_ahead.front().takeResult();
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
