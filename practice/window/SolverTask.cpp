#include "practice/window/SolverTask.h"

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/render/TextRenderer.h"
#include "practice/window/WorkingView.h"

#include <exception>

namespace practice {

SolverTask::SolverTask(QObject *parent) : QObject(parent)
{
    // Two, so that a request never waits behind a superseded one still running.
    m_pool.setMaxThreadCount(2);
}

SolverTask::~SolverTask()
{
    // The worker posts to this object: it must be done before this goes.
    m_pool.clear();
    m_pool.waitForDone();
}

WorkingResult SolverTask::work(const QStringList &arguments)
{
    WorkingResult result;
    try {
        const Solution solution = solve(arguments);
        result.html = renderHtml(solution);
        result.text = renderText(solution);
        result.ok = true;
    } catch (const InputError &error) {
        result.message = error.message();
        result.argument = error.argument();
    } catch (const std::exception &error) {
        // A fault of the engine must not take the window down with it.
        result.message = QStringLiteral("Не удалось решить задание: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        result.message = QStringLiteral("Не удалось решить задание");
    }
    return result;
}

void SolverTask::start(const QStringList &arguments)
{
    run(arguments, std::nullopt);
}

void SolverTask::start(const QStringList &arguments, const WorkingPage &page)
{
    run(arguments, page);
}

void SolverTask::run(const QStringList &arguments, const std::optional<WorkingPage> &page)
{
    const quint64 request = ++m_request;
    m_pending = true;
    m_pool.clear(); // an older request not yet begun is not worth beginning
    m_pool.start([this, request, arguments, page] {
        WorkingResult result = work(arguments);
        if (result.ok && page) {
            // Deleted here unless a view has become its parent.
            result.document.reset(WorkingView::parseWorking(result.html, *page), [](QTextDocument *document) {
                if (!document->parent())
                    delete document;
            });
        }
        QMetaObject::invokeMethod(
            this,
            [this, request, result] {
                if (request != m_request)
                    return;
                m_pending = false;
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
}

void SolverTask::cancel()
{
    ++m_request;
    m_pending = false;
    m_pool.clear();
}

} // namespace practice
