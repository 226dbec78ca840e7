#include "ui/Unit2.h"

#include "content/FileLoad.h"
#include "content/FileNames.h"
#include "toolkit/Handler.h"
#include "ui/Navigation.h"
#include "ui/Unit5.h"

using Toolkit::connectHandler;
using namespace LessonFiles;
using namespace Navigation;

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : Toolkit::Form(parent)
{
    setupUi(this);
    finishLayout();
    setCreamBackground();
    Memo1->setCentred();
    Memo1->setInert();

    const auto on = [this](QAction *item, void (TForm2::*handler)()) {
        connectHandler(item, &QAction::triggered, this, handler);
    };
    on(N6, &TForm2::N6Click);
    on(N8, &TForm2::N8Click);
    on(N9, &TForm2::N9Click);
    on(N10, &TForm2::N10Click);
    on(N15, &TForm2::N15Click);
    on(N16, &TForm2::N16Click);
    on(N17, &TForm2::N17Click);
    on(N18, &TForm2::N18Click);
    on(N19, &TForm2::N19Click);
    on(N20, &TForm2::N20Click);
    on(N21, &TForm2::N21Click);
    on(N22, &TForm2::N22Click);
    on(N23, &TForm2::N23Click);
    on(N24, &TForm2::N24Click);
    on(N26, &TForm2::N26Click);
    on(N27, &TForm2::N27Click);
    on(N28, &TForm2::N28Click);
    on(N36, &TForm2::N36Click);
    on(N37, &TForm2::N37Click);
    on(N38, &TForm2::N38Click);
}

void TForm2::FormCreate()
{
    setOuterSize(600, 500);
    Memo1->clearText();
    FileLoad::loadFile(Memo1, QString::fromLatin1(Intro));
}

void TForm2::N6Click() { showTopic(this, Purpose); }
void TForm2::N8Click() { showTopic(this, Positional); }
void TForm2::N9Click() { showTopic(this, NonPositional); }
void TForm2::N10Click() { showTopic(this, Mixed); }
void TForm2::N15Click() { showTopic(this, IntegersToDecimal); }
void TForm2::N16Click() { showTopic(this, FinitePartsToDecimal); }
void TForm2::N17Click() { showTopic(this, PeriodicPartsToDecimal); }
void TForm2::N18Click() { showTopic(this, IntegersFromDecimal); }
void TForm2::N19Click() { showTopic(this, FinitePartsFromDecimal); }
void TForm2::N20Click() { showTopic(this, Addition); }
void TForm2::N21Click() { showTopic(this, Subtraction); }
void TForm2::N22Click() { showTopic(this, Multiplication); }
void TForm2::N23Click() { showTopic(this, Division); }
void TForm2::N24Click() { openCalculator(this); }
void TForm2::N36Click() { showHelp(this, AboutProgram); }
void TForm2::N37Click() { showHelp(this, AboutAuthors); }
void TForm2::N38Click() { showHelp(this, Literature); }
void TForm2::N26Click() { Form5->enterTest(this, QStringLiteral("1")); }
void TForm2::N27Click() { Form5->enterTest(this, QStringLiteral("2")); }
void TForm2::N28Click() { Form5->enterTest(this, QStringLiteral("3")); }
