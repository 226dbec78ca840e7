#pragma once

#include <functional>

class QWidget;

namespace practice {

// Runs work once, right after the first frame of window (a top-level widget)
// has been handed to the window system, in the same event: a pupil sees the
// window before the work starts, and code that waits for the window to be
// exposed finds the work done. Work given after the first paint waits for
// the next one; several works run in the order given.
void afterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace practice
