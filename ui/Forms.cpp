#include "ui/Forms.h"

#include "toolkit/Handler.h"
#include "toolkit/Locale.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QApplication>
#include <QIcon>

namespace {

// Binds the global name before the creation handler runs, so the handler can
// reach its own window through it; an error there leaves the window as far
// as the handler got.
template <typename Window>
void create(Window *&instance)
{
    instance = new Window;
    Window *window = instance;
    Toolkit::runHandler([window] { window->FormCreate(); });
}

template <typename Window>
void destroy(Window *&instance)
{
    delete instance;
    instance = nullptr;
}

} // namespace

void createForms()
{
    create(Form1);
    create(Form2);
    create(Form3);
    create(Form4);
    create(Form5);
}

void destroyForms()
{
    destroy(Form5);
    destroy(Form4);
    destroy(Form3);
    destroy(Form2);
    destroy(Form1);
}

void setUpApplication()
{
    Toolkit::setApplicationTitle(
        Toolkit::titleFromExecutablePath(QCoreApplication::applicationFilePath()));
    Toolkit::installFontSubstitutions();
    Toolkit::installRussianQtTexts();
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMSYS_APP_ID));
    // The built-in icon: a theme lookup costs more start-up than it gives.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/" NUMSYS_APP_ID ".png").arg(size),
                     QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

void startUp()
{
    setUpApplication();
    // An error dialog during creation is the only window then; closing it
    // must not end the program.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    createForms();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    Form1->show();
}
