#include "practice/window/FirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace practice {

namespace {

// Watches the widget for its first paint and its window for the events that
// paint and flush it (an expose, an update request); once one of them has
// painted the widget, the work runs after that event's own handling, which
// ends with the frame flushed to the window system.
class FirstPaintWatcher : public QObject
{
public:
    explicit FirstPaintWatcher(QWidget *window) : QObject(window), m_widget(window)
    {
        setObjectName(QStringLiteral("firstPaintWatcher"));
        m_widget->installEventFilter(this);
        watchHandle();
    }

    void add(std::function<void()> work) { m_work.push_back(std::move(work)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::Paint)
                m_painted = true;
            else if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
                watchHandle();
            return false;
        }
        if (watched != m_handle || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        // The window's own handling first: it paints and flushes the frame.
        static_cast<QObject *>(m_handle)->event(event);
        if (m_painted)
            finish();
        return true;
    }

private:
    void watchHandle()
    {
        QWindow *handle = m_widget->windowHandle();
        if (!handle || handle == m_handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        m_handle->installEventFilter(this);
    }

    void finish()
    {
        m_widget->removeEventFilter(this);
        if (m_handle)
            m_handle->removeEventFilter(this);
        setObjectName(QString());
        const std::vector<std::function<void()>> work = std::move(m_work);
        deleteLater();
        for (const std::function<void()> &step : work)
            step();
    }

    QWidget *m_widget;
    QPointer<QWindow> m_handle;
    std::vector<std::function<void()>> m_work;
    bool m_painted = false;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    // One watcher a window, so that each event it forwards is painted once.
    auto *watcher = static_cast<FirstPaintWatcher *>(
        window->findChild<QObject *>(QStringLiteral("firstPaintWatcher"), Qt::FindDirectChildrenOnly));
    if (!watcher)
        watcher = new FirstPaintWatcher(window);
    watcher->add(std::move(work));
}

} // namespace practice
