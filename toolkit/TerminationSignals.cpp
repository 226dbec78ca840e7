#include "toolkit/TerminationSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace Toolkit {

namespace {

int wakeUp[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    // Only async-signal-safe calls here. A full pipe already holds a request.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

bool quitPending = false;

// Ends whichever event loop runs now, and any that starts later, until the
// main loop has ended: a signal during start-up arrives in an error dialog's
// loop, before the main one runs.
void endEventLoops()
{
    if (!quitPending)
        return;
    QCoreApplication::exit(0);
    QTimer::singleShot(0, QCoreApplication::instance(), endEventLoops);
}

} // namespace

void quitOnTerminationSignals()
{
    static QPointer<QSocketNotifier> notifier;
    if (notifier || !QCoreApplication::instance())
        return;
    if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeUp[0] = wakeUp[1] = -1;
        return;
    }
    notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        quitPending = true;
        endEventLoops();
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, notifier,
                     [] { quitPending = false; });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace Toolkit
