#include "ui/Unit3.h"

#include "content/FileLoad.h"
#include "content/FileNames.h"
#include "toolkit/Handler.h"
#include "ui/Navigation.h"
#include "ui/Unit5.h"

using Toolkit::connectItem;
using namespace LessonFiles;

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : Toolkit::Form(parent)
{
    setupUi(this);
    finishLayout();
    setCreamBackground();
    // The pupil reads with the keyboard too: caret, selection and copy.
    Memo1->setReadable();

    connectItem(N6, this, &TForm3::N6Click);
    connectItem(N29, this, &TForm3::N29Click);
    connectItem(N30, this, &TForm3::N30Click);
    connectItem(N31, this, &TForm3::N31Click);
    connectItem(N34, this, &TForm3::N34Click);
    connectItem(N35, this, &TForm3::N35Click);
    connectItem(N36, this, &TForm3::N36Click);
    connectItem(N37, this, &TForm3::N37Click);
    connectItem(N38, this, &TForm3::N38Click);
    connectItem(N25, this, &TForm3::N25Click);
    connectItem(N26, this, &TForm3::N26Click);
    connectItem(N27, this, &TForm3::N27Click);
    connectItem(N28, this, &TForm3::N28Click);
    connectItem(N10, this, &TForm3::N10Click);
    connectItem(N12, this, &TForm3::N12Click);
    connectItem(N13, this, &TForm3::N13Click);
    connectItem(N14, this, &TForm3::N14Click);
    connectItem(N22, this, &TForm3::N22Click);
    connectItem(N23, this, &TForm3::N23Click);
    connectItem(N24, this, &TForm3::N24Click);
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
