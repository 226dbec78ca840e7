#pragma once

#include "toolkit/Form.h"
#include "ui_Unit2.h"

#include <optional>

// The intro window: the intro text and the menu bar.
class TForm2 : public Toolkit::Form, public Ui::TForm2
{
public:
    explicit TForm2(QWidget *parent = nullptr);

    void FormCreate();

    // Start-up reads the intro text before the start window is shown, so a
    // failure is reported before any window is visible; the window, built
    // later, is given the outcome before its creation handler runs: the
    // text, or none when the read failed (and was reported).
    static QString readIntroText();
    void takeIntroText(std::optional<QString> text);

    // Topics
    void N6Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N23Click();
    // Calculator
    void N24Click();
    // Test modes
    void N26Click();
    void N27Click();
    void N28Click();
    // Help
    void N36Click();
    void N37Click();
    void N38Click();

private:
    bool m_introGiven = false;
    std::optional<QString> m_introText;
};

extern TForm2 *Form2;
