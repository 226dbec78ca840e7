#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <functional>

namespace Toolkit {

// The application title: the executable's file name cut at its first full
// stop, every character after the first in lower case ("LESSON.EXE" gives
// "Lesson"). It captions the error dialog.
QString titleFromExecutablePath(const QString &path);
void setApplicationTitle(const QString &title);
QString applicationTitle();

// The text the error dialog shows for a message: a full stop is appended when
// the last character's code is above that of the full stop itself.
QString errorDialogText(const QString &message);

// Who shows an error that escaped a handler. The default opens the modal
// error dialog; tests install their own to collect messages.
using ErrorReporter = std::function<void(const QString &message)>;
void setErrorReporter(ErrorReporter reporter);
void resetErrorReporter();
void reportError(const QString &message);

// The modal error dialog itself (a QMessageBox with the stop icon and OK).
void showErrorDialog(const QString &message);

// Runs one handler to its end. An error it raises ends it at the failing
// step and is reported; nothing escapes into Qt's event loop.
void runHandler(const std::function<void()> &handler);

// Connects a signal to a handler that ignores the signal's arguments and runs
// under runHandler.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver,
                                       void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        runHandler([receiver, handler] { (receiver->*handler)(); });
    });
}

// A menu item's click runs its handler.
template <typename Receiver>
QMetaObject::Connection connectItem(QAction *item, Receiver *receiver, void (Receiver::*handler)())
{
    return connectHandler(item, &QAction::triggered, receiver, handler);
}

} // namespace Toolkit
