#include "ui/Navigation.h"

#include "content/FileLoad.h"
#include "toolkit/Form.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace Navigation {

void showTopic(QWidget *from, const char *file)
{
    Toolkit::switchHideFirst(from, Form3);
    Form3->lessonDisplay(file);
}

void showHelp(QWidget *from, const char *file)
{
    Toolkit::switchShowFirst(from, Form3);
    FileLoad::loadFile(Form3->Memo1, QString::fromLatin1(file));
}

void openCalculator(QWidget *from)
{
    Toolkit::switchHideFirst(from, Form4);
}

} // namespace Navigation
