#include "ui/Unit3.h"

#include "content/FileLoad.h"
#include "content/FileNames.h"
#include "toolkit/Handler.h"
#include "ui/Navigation.h"
#include "ui/Unit5.h"

using Toolkit::connectHandler;
using namespace LessonFiles;

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : Toolkit::Form(parent)
{
    setupUi(this);
    finishLayout();
    setCreamBackground();

    const auto on = [this](QAction *item, void (TForm3::*handler)()) {
        connectHandler(item, &QAction::triggered, this, handler);
    };
    on(N6, &TForm3::N6Click);
    on(N29, &TForm3::N29Click);
    on(N30, &TForm3::N30Click);
    on(N31, &TForm3::N31Click);
    on(N34, &TForm3::N34Click);
    on(N35, &TForm3::N35Click);
    on(N36, &TForm3::N36Click);
    on(N37, &TForm3::N37Click);
    on(N38, &TForm3::N38Click);
    on(N25, &TForm3::N25Click);
    on(N26, &TForm3::N26Click);
    on(N27, &TForm3::N27Click);
    on(N28, &TForm3::N28Click);
    on(N10, &TForm3::N10Click);
    on(N12, &TForm3::N12Click);
    on(N13, &TForm3::N13Click);
    on(N14, &TForm3::N14Click);
    on(N22, &TForm3::N22Click);
    on(N23, &TForm3::N23Click);
    on(N24, &TForm3::N24Click);
}

void TForm3::FormCreate()
{
    setOuterSize(600, 500);
}

void TForm3::lessonDisplay(const char *file)
{
    Memo1->clearText();
    FileLoad::loadFile(Memo1, QString::fromLatin1(file));
}

void TForm3::N6Click() { lessonDisplay(Purpose); }
void TForm3::N29Click() { lessonDisplay(Positional); }
void TForm3::N30Click() { lessonDisplay(NonPositional); }
void TForm3::N31Click() { lessonDisplay(Mixed); }
void TForm3::N34Click() { lessonDisplay(IntegersToDecimal); }
void TForm3::N35Click() { lessonDisplay(FinitePartsToDecimal); }
void TForm3::N36Click() { lessonDisplay(PeriodicPartsToDecimal); }
void TForm3::N37Click() { lessonDisplay(IntegersFromDecimal); }
void TForm3::N38Click() { lessonDisplay(FinitePartsFromDecimal); }
void TForm3::N25Click() { lessonDisplay(Addition); }
void TForm3::N26Click() { lessonDisplay(Subtraction); }
void TForm3::N27Click() { lessonDisplay(Multiplication); }
void TForm3::N28Click() { lessonDisplay(Division); }
void TForm3::N10Click() { Navigation::openCalculator(this); }
void TForm3::N22Click() { lessonDisplay(AboutProgram); }
void TForm3::N23Click() { lessonDisplay(AboutAuthors); }
void TForm3::N24Click() { lessonDisplay(Literature); }
void TForm3::N12Click() { Form5->enterTest(this, QStringLiteral("1")); }
void TForm3::N13Click() { Form5->enterTest(this, QStringLiteral("2")); }
void TForm3::N14Click() { Form5->enterTest(this, QStringLiteral("3")); }
