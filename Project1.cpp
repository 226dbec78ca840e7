#include "ui/Forms.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    startUp();
    // The loop ends when the last visible window is closed.
    application.exec();
    destroyForms();
    return 0;
}
