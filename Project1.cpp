#include "toolkit/Locale.h"
#include "toolkit/Handler.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Toolkit::setApplicationTitle(
        Toolkit::titleFromExecutablePath(QCoreApplication::applicationFilePath()));
    Toolkit::installFontSubstitutions();
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMSYS_APP_ID));
    QIcon icon;
    for (const char *size : {"16x16", "32x32", "48x48", "256x256"})
        icon.addFile(QStringLiteral(":/icons/%1/" NUMSYS_APP_ID ".png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(NUMSYS_APP_ID), icon));

    Toolkit::installRussianQtTexts();

    // An error dialog during start-up is the only window then; closing it
    // must not end the program.
    application.setQuitOnLastWindowClosed(false);
    createForms();
    application.setQuitOnLastWindowClosed(true);

    Form1->show();
    application.exec();
    destroyForms();
    return 0;
}
