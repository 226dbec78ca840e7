#pragma once

class QWidget;

// What the menu items of the content windows do.
namespace Navigation {

// A topic from another window: to the lesson window, then show the file there
// (the lesson window's text is emptied first).
void showTopic(QWidget *from, const char *file);

// A help text from another window: the lesson window is shown before this one
// is hidden, and the file replaces the lesson text without emptying it first,
// so a missing file leaves the previous text.
void showHelp(QWidget *from, const char *file);

// To the calculator window, which keeps whatever it held.
void openCalculator(QWidget *from);

} // namespace Navigation
