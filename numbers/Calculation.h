#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The calculator window's "Вычислить" press, apart from the widgets.

// What the window holds when the button is pressed.
struct PressInput
{
    QString edit1; // first number
    QString edit2; // its base
    QString edit3; // second number
    QString edit4; // its base
    QString edit6; // base to write the answer in; may be empty
    // Index of the chosen operation: 0 "Сложение", 1 "Вычитание",
    // 2 "Умножение", 3 "Деление"; -1 (or any other index) means none.
    int operation = -1;
    qint32 storedResult = 0; // kept between presses, 0 at program start
};

// What one press did before it ended. An unset field was not touched; the
// window applies the set ones and then shows the error, if any.
struct PressEffects
{
    std::optional<bool> label8Visible; // "Введите производимую операцию"
    std::optional<bool> label9Visible; // "Данное число не существует ..."
    std::optional<QString> edit5;      // answer in decimal
    std::optional<QString> edit7;      // answer in the target base
    qint32 storedResult = 0;           // value to keep, changed or not
    std::optional<QString> error;      // message of the Error that ended the press
};

// Runs one press. Never throws: an Error ends the press and its message is
// recorded in the effects, together with everything done before it.
PressEffects computePress(const PressInput &input);
