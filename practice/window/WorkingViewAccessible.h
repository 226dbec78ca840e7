#pragma once

namespace practice {

// Registers the accessible interface of WorkingView (once): a read-only
// multi-line text whose content is the working's plain-text form, one step
// a line, raised and lowered digits as Unicode ones, and whose caret is the
// view's reader caret, so that a screen reader reads it line by line.
void installWorkingViewAccessible();

} // namespace practice
