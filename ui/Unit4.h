#pragma once

#include "toolkit/Form.h"
#include "ui_Unit4.h"

// The calculator window. Its hidden Label10 also holds the test mode.
class TForm4 : public Toolkit::Form, public Ui::TForm4
{
public:
    explicit TForm4(QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click();
    void Button2Click();

    // Topics
    void N6Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N23Click();
    // Test modes
    void N26Click();
    void N27Click();
    void N28Click();
    // Help
    void N36Click();
    void N37Click();
    void N38Click();

    // Kept for the whole run; every press that computes writes it.
    qint32 storedResult() const { return m_storedResult; }

protected:
    // Enter in an entry field or the operation group presses "Вычислить".
    void keyPressEvent(QKeyEvent *event) override;

private:
    qint32 m_storedResult = 0;
};

extern TForm4 *Form4;
