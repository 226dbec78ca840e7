#pragma once

#include "practice/window/SolverTask.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace practice {

class WorkingView;

// «Решение»: an exercise's fields, and its working as the engine writes it.
class SolverPage : public QWidget
{
    Q_OBJECT

public:
    explicit SolverPage(QWidget *parent = nullptr);

    // Builds the fields of every kind not built yet. Only the kind shown is
    // built with the page; the others follow after the first paint, or at
    // once when another kind is chosen.
    void ensureForms();
    // The arguments of solve() the fields make up for the chosen kind.
    QStringList arguments();
    // Solves what the fields hold off the GUI thread; workingShown() follows.
    void solveExercise();
    // The working shown, as plain text (empty when none).
    QString workingText() const { return m_result.text; }

signals:
    // A working (ok) or an input error is on the page, a long working
    // once all of it is in.
    void workingShown(bool ok);

private:
    // The inputs of one kind of exercise. Both lists run parallel to the
    // arguments of solve(): the input each argument is read from (null for
    // a combo box) and the label its error is shown in.
    struct Form
    {
        QWidget *page = nullptr;
        QFormLayout *layout = nullptr;
        bool built = false;
        QComboBox *kindCombo = nullptr; // a combo box that chooses the kind itself (the column's operation)
        QList<QLineEdit *> edits;
        QList<QLabel *> errors;
        QList<QComboBox *> combos; // the combo box of an argument, null for an edit
        QList<QCheckBox *> flags;  // each adds its word after the arguments when checked
        QStringList flagWords;
    };

    void buildForm(int index);
    QWidget *addEdit(Form &form, const QString &name, const QString &label, const QString &text,
                     const QString &hint);
    QWidget *addCombo(Form &form, QComboBox *combo, const QString &label, bool chooseKind);
    QWidget *addFlag(Form &form, const QString &name, const QString &text, const QString &word);
    QLabel *caption(Form &form, const QString &text, QWidget *buddy);
    QLabel *errorLabel(QWidget *parent, const QString &name);
    void clearErrors();
    void showError(int argument, const QString &message);
    void showResult(const WorkingResult &result);
    void clearWorking();
    int labelsWidth();
    void copyWorking();
    void printWorking();
    void saveWorkingPdf();

    QComboBox *m_kind;
    QStackedWidget *m_stack;
    QList<Form> m_forms;
    int m_labelsWidth = 0;
    QLabel *m_generalError;
    WorkingView *m_working;
    QList<QPushButton *> m_workingActions;
    SolverTask *m_task;
    WorkingResult m_result;
};

} // namespace practice
