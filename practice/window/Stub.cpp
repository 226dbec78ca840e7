// Placeholder until the window lands.
#include "practice/window/PracticeWindow.h"

#include <QApplication>

namespace practice {

int runWindow(int argc, char *argv[])
{
    QApplication application(argc, argv);
    return 0;
}

} // namespace practice
