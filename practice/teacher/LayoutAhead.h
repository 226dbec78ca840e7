#pragma once

#include <QFuture>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QTextDocument;
class QThreadPool;

namespace practice {

class PageComposer;

// The blocks a composer is to add one after another, their HTML made and
// laid out in the thread pool a few blocks ahead of their turn, so that the
// composer's thread only draws. A device of the composer's resolution that
// nobody draws on measures them, so they come out as the composer's own.
class LayoutAhead
{
public:
    using Html = std::function<QString(int index)>; // called in the pool

    LayoutAhead(const PageComposer &composer, QPagedPaintDevice *device, int count, Html html);
    ~LayoutAhead();
    LayoutAhead(const LayoutAhead &) = delete;
    LayoutAhead &operator=(const LayoutAhead &) = delete;

    // Adds the next block to the composer.
    void addNext(PageComposer &composer);

private:
    struct Block
    {
        QString html;
        std::shared_ptr<QTextDocument> document;
    };
    void queue();

    class Freeing;
    // Drawn blocks are freed in a thread of their own: freeing memory the
    // pool's threads took would keep the drawing waiting on their allocator.
    std::shared_ptr<Freeing> m_freeing;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<QBuffer> m_nowhere; // the measuring device's file, never opened
    std::unique_ptr<QPdfWriter> m_measure;
    qreal m_width, m_points;
    int m_count, m_queued = 0;
    Html m_html;
    std::deque<QFuture<Block>> m_ahead;
};

} // namespace practice
