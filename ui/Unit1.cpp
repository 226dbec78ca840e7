#include "ui/Unit1.h"

#include "assets/Pictures.h"
#include "toolkit/Handler.h"
#include "ui/Forms.h"
#include "ui/Unit2.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : Toolkit::Form(parent)
{
    setupUi(this);
    // Before the layout is finished: the picture gives the label its size.
    Image1->setPixmap(Assets::titlePicture());
    finishLayout();
    // The window is as large as its picture and cannot be resized.
    setFitToContent(true);
    Toolkit::connectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::FormCreate()
{
    setOuterSize(505, 380);
}

void TForm1::Button1Click()
{
    // A click can come before start-up has built the intro window.
    createContentForms();
    Toolkit::switchHideFirst(this, Form2);
}
