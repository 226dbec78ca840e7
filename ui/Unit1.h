#pragma once

#include "toolkit/Form.h"
#include "ui_Unit1.h"

// The start window: the title picture and "Продолжить".
class TForm1 : public Toolkit::Form, public Ui::TForm1
{
public:
    explicit TForm1(QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click();
};

extern TForm1 *Form1;
