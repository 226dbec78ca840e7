#pragma once

class QLabel;
class QWidget;

namespace Toolkit {

// Gives a message label the role of a notification: a screen reader speaks
// it when it appears, which Qt 6.4 offers no other way to ask for (Orca 43
// speaks a notification that shows, but not an alert that is no window). Its
// name is its text unless an accessible name is set. Call before the label
// is shown.
void makeAlert(QLabel *label);

// Speaks a visible alert again, for a message that was already showing
// (the same mistake twice) or whose text changed in place.
void announce(QWidget *alert);

} // namespace Toolkit
