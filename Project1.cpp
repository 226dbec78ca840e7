#include "toolkit/TerminationSignals.h"
#include "ui/Forms.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Toolkit::quitOnTerminationSignals();
    startUp();
    // The loop ends when the last visible window is closed.
    application.exec();
    destroyForms();
    return 0;
}
