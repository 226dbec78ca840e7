#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace practice {

// One input of an exercise's form on «Решение», in the order of the
// arguments of solve().
struct SolverField
{
    enum Type { Edit, Combo, Flag };
    Type type = Edit;
    QString name;  // the widget's objectName
    QString label; // the row's caption; a flag's own text
    QString text;  // an edit's starting text; the word a checked flag adds
    QString hint;  // an edit's placeholder and tooltip
    QList<std::pair<QString, QString>> items; // a combo box's texts and values
    int current = 0;                          // a combo box's starting item
    bool choosesKind = false;                 // the combo box's value is the kind itself
};

// The fields of one kind of exercise, in the order of the kind combo box.
struct SolverForm
{
    QString title; // the kind's item in the kind combo box
    QString kind;  // its value
    QString name;  // the form's objectName
    QList<SolverField> fields;
};

// Every kind's form, as data: the page builds a form from it only when it is
// needed, and measures the captions of all of them without building any.
const QList<SolverForm> &solverForms();

} // namespace practice
