// The floor for start-up and memory the program can reach: the start window
// alone. The same picture, stored and shown the same way, and the same
// button with the same face, in a plain window of the same size; no other
// window, no icon, no translation, no lesson file.
#include "assets/Pictures.h"
#include "toolkit/Locale.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The layout's face names resolve to the same free faces.
    Toolkit::installFontSubstitutions();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Системы счисления"));
    auto *picture = new QLabel(&window);
    picture->setPixmap(Assets::titlePicture());
    picture->setGeometry(0, 0, 495, 355);
    auto *button = new QPushButton(QStringLiteral("Продолжить"), &window);
    QFont face(QStringLiteral("Bookman Old Style"));
    face.setPixelSize(16);
    face.setBold(true);
    button->setFont(face);
    button->setGeometry(152, 192, 193, 49);
    window.setFixedSize(495, 355);
    window.show();
    return application.exec();
}
