#pragma once

#include "toolkit/Form.h"
#include "ui_Unit5.h"

// The test window: a task sheet, five answers and their marking.
class TForm5 : public Toolkit::Form, public Ui::TForm5
{
public:
    explicit TForm5(QWidget *parent = nullptr);

    void FormCreate();

    // Topics
    void N6Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N14Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N23Click();
    // Help
    void N36Click();
    void N37Click();
    void N38Click();
};

extern TForm5 *Form5;
