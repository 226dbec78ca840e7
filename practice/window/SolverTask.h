#pragma once

#include "practice/window/WorkingTables.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QTextDocument>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace practice {

// A working as the page shows it, or the reason there is none.
struct WorkingResult
{
    bool ok = false;
    QString html;     // the working for the page, printing and PDF
    QString text;     // the plain-text form, for copying
    // The HTML parsed for the page (when asked for), owned by the result
    // until a view takes it over as its parent.
    std::shared_ptr<QTextDocument> document;
    QString message;  // the error when not ok
    int argument = -1; // the argument at fault, -1 when none
};

// Solves and renders off the GUI thread. A newer request supersedes an older
// one: only the latest result is delivered, by a queued signal, and no
// exception leaves the worker.
class SolverTask : public QObject
{
    Q_OBJECT

public:
    explicit SolverTask(QObject *parent = nullptr);
    ~SolverTask() override;

    void start(const QStringList &arguments);
    // The same, the HTML parsed as well into a document in the page's font,
    // told whether it is taller than the page, so that the GUI thread only
    // lays it out, once.
    void start(const QStringList &arguments, const WorkingPage &page);
    // Forgets the request under way; its result is dropped.
    void cancel();
    bool busy() const { return m_pending; }

    // What the worker does, on the calling thread.
    static WorkingResult work(const QStringList &arguments);

signals:
    void finished(const practice::WorkingResult &result);

private:
    void run(const QStringList &arguments, const std::optional<WorkingPage> &page);

    QThreadPool m_pool;
    quint64 m_request = 0;
    bool m_pending = false;
};

} // namespace practice
