#include "toolkit/Locale.h"
#include "toolkit/Handler.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Toolkit::setApplicationTitle(
        Toolkit::titleFromExecutablePath(QCoreApplication::applicationFilePath()));
    Toolkit::installFontSubstitutions();
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMSYS_APP_ID));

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
