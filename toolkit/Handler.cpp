#include "toolkit/Handler.h"

#include "toolkit/Error.h"

#include <QMessageBox>

#include <new>

namespace Toolkit {

namespace {

QString &titleStorage()
{
    static QString title;
    return title;
}

ErrorReporter &reporterStorage()
{
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

QString titleFromExecutablePath(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void setApplicationTitle(const QString &title)
{
    titleStorage() = title;
}

QString applicationTitle()
{
    return titleStorage();
}

QString errorDialogText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void setErrorReporter(ErrorReporter reporter)
{
    reporterStorage() = std::move(reporter);
}

void resetErrorReporter()
{
    reporterStorage() = nullptr;
}

void showErrorDialog(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorDialogText(message),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorDialog"));
    // The message quotes typed text and file paths: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void reportError(const QString &message)
{
    if (reporterStorage())
        reporterStorage()(message);
    else
        showErrorDialog(message);
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Error &error) {
        reportError(error.message());
    } catch (const std::bad_alloc &) {
        reportError(QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace Toolkit
