#pragma once

#include "toolkit/Form.h"
#include "ui_Unit5.h"

// The test window: a task sheet, five answers and their marking.
class TForm5 : public Toolkit::Form, public Ui::TForm5
{
public:
    explicit TForm5(QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click(); // "Приступить к заданию"
    void Button2Click(); // "Результаты"

    // Into the test from another window: switch here, start afresh, and
    // write the test mode ("1", "2" or "3") into the marker.
    void enterTest(QWidget *source, const QString &mode);
    // Another test mode while the test window shows.
    void changeMode(const QString &mode);

    // The answer key's text for a test mode (1 to 3), an operation index
    // (0 to 3) and a task (1 to 5).
    static QString answerKey(int mode, int operation, int task);
    // Whether an answer counts as right. Exact, except that hexadecimal
    // answers may use small letters and the look-alike Cyrillic А В С Е.
    static bool isRightAnswer(int mode, int operation, int task, const QString &answer);

    int errorCount() const { return m_errorCount; }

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
    // Test modes
    void N26Click();
    void N27Click();
    void N28Click();
    // Help
    void N36Click();
    void N37Click();
    void N38Click();

private:
    void reset();
    void hideResults();
    void setErrorCountText(const QString &text);
    QList<QLineEdit *> answerFields() const;
    QList<QLabel *> taskNumberLabels() const;

    int m_errorCount = 0;
};

extern TForm5 *Form5;

// The test mode marker: the hidden caption on the calculator window.
QString testMode();
void setTestMode(const QString &mode);
