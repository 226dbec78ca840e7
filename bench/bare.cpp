// The floor for start-up and memory: the least a Qt Widgets program does to
// put a window on screen. An optional WIDTH HEIGHT gives it the start
// window's size, so both paint the same number of pixels.
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    if (argc >= 3)
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return application.exec();
}
