#include "ui/Unit5.h"

#include "content/FileNames.h"
#include "toolkit/Handler.h"
#include "ui/Navigation.h"

using Toolkit::connectHandler;
using namespace LessonFiles;
using namespace Navigation;

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : Toolkit::Form(parent)
{
    setupUi(this);
    finishLayout();
    setCreamBackground();

    const auto on = [this](QAction *item, void (TForm5::*handler)()) {
        connectHandler(item, &QAction::triggered, this, handler);
    };
    on(N6, &TForm5::N6Click);
    on(N8, &TForm5::N8Click);
    on(N9, &TForm5::N9Click);
    on(N10, &TForm5::N10Click);
    on(N14, &TForm5::N14Click);
    on(N15, &TForm5::N15Click);
    on(N16, &TForm5::N16Click);
    on(N17, &TForm5::N17Click);
    on(N18, &TForm5::N18Click);
    on(N20, &TForm5::N20Click);
    on(N21, &TForm5::N21Click);
    on(N22, &TForm5::N22Click);
    on(N23, &TForm5::N23Click);
    on(N36, &TForm5::N36Click);
    on(N37, &TForm5::N37Click);
    on(N38, &TForm5::N38Click);
}

void TForm5::FormCreate()
{
    setOuterSize(600, 500);
    Memo1->clearText();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
}

void TForm5::N6Click() { showTopic(this, Purpose); }
void TForm5::N8Click() { showTopic(this, Positional); }
void TForm5::N9Click() { showTopic(this, NonPositional); }
void TForm5::N10Click() { showTopic(this, Mixed); }
void TForm5::N14Click() { showTopic(this, IntegersToDecimal); }
void TForm5::N15Click() { showTopic(this, FinitePartsToDecimal); }
void TForm5::N16Click() { showTopic(this, PeriodicPartsToDecimal); }
void TForm5::N17Click() { showTopic(this, IntegersFromDecimal); }
void TForm5::N18Click() { showTopic(this, FinitePartsFromDecimal); }
void TForm5::N20Click() { showTopic(this, Addition); }
void TForm5::N21Click() { showTopic(this, Subtraction); }
void TForm5::N22Click() { showTopic(this, Multiplication); }
void TForm5::N23Click() { showTopic(this, Division); }
void TForm5::N36Click() { showHelp(this, AboutProgram); }
void TForm5::N37Click() { showHelp(this, AboutAuthors); }
void TForm5::N38Click() { showHelp(this, Literature); }
