#include "toolkit/Fonts.h"
#include "toolkit/Handler.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Toolkit::setApplicationTitle(
        Toolkit::titleFromExecutablePath(QCoreApplication::applicationFilePath()));
    Toolkit::installFontSubstitutions();
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMSYS_APP_ID));

    // The program speaks Russian whatever the desktop's language, and so do
    // Qt's own texts (the error dialog's button).
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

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
