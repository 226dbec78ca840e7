#include "practice/window/Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <exception>

namespace practice {

namespace {

QString &chosenModulePath()
{
    static QString path;
    return path;
}

} // namespace

QString printModulePath()
{
    if (!chosenModulePath().isEmpty())
        return chosenModulePath();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" NUMSYS_PRACTICE_PRINT_MODULE));
}

void setPrintModulePath(const QString &path)
{
    chosenModulePath() = path;
}

QString failureReason(const PrintOutcome &outcome)
{
    return outcome.error.isEmpty() ? QStringLiteral("принтер «%1» недоступен").arg(outcome.printerName)
                                   : outcome.error;
}

PrintOutcome print(QWidget *parent, const PrintRequest &request)
{
    PrintOutcome outcome;
    // Loaded once and kept: Qt Print Support's dialogs stay registered with it.
    static QLibrary module;
    if (!module.isLoaded()) {
        module.setFileName(printModulePath());
        if (!module.load()) {
            outcome.status = PrintOutcome::Failed;
            outcome.error = QStringLiteral("не открывается модуль печати %1: %2")
                                .arg(QDir::toNativeSeparators(printModulePath()), module.errorString());
            return outcome;
        }
    }
    const auto function = reinterpret_cast<PrintFunction>(module.resolve(kPrintFunctionName));
    if (!function) {
        outcome.status = PrintOutcome::Failed;
        outcome.error = QStringLiteral("в модуле печати %1 нет функции печати")
                            .arg(QDir::toNativeSeparators(module.fileName()));
        return outcome;
    }
    PrintRequest guarded = request;
    QString thrown;
    guarded.paint = [&request, &thrown](QPagedPaintDevice *device) {
        if (!thrown.isEmpty())
            return;
        try {
            request.paint(device);
        } catch (const std::exception &error) {
            thrown = QString::fromUtf8(error.what());
        }
    };
    function(parent, guarded, outcome);
    if (!thrown.isEmpty()) {
        outcome.status = PrintOutcome::Failed;
        outcome.error = thrown;
    }
    return outcome;
}

} // namespace practice
