#pragma once

#include "toolkit/Form.h"
#include "ui_Unit3.h"

// The lesson window: every lesson and help text is read here.
class TForm3 : public Toolkit::Form, public Ui::TForm3
{
public:
    explicit TForm3(QWidget *parent = nullptr);

    void FormCreate();

    // Empties the memo, then loads the file into it: a successful display
    // always sets the text afresh, a failed one leaves the memo empty.
    void lessonDisplay(const char *file);

    // Topics
    void N6Click();
    void N29Click();
    void N30Click();
    void N31Click();
    void N34Click();
    void N35Click();
    void N36Click();
    void N37Click();
    void N38Click();
    void N25Click();
    void N26Click();
    void N27Click();
    void N28Click();
    // Calculator
    void N10Click();
    // Test modes
    void N12Click();
    void N13Click();
    void N14Click();
    // Help
    void N22Click();
    void N23Click();
    void N24Click();
};

extern TForm3 *Form3;
