#pragma once

#include <QIcon>

namespace practice {

// The window's icon at 16, 32, 48 and 64 pixels, from raw pixels made at
// build time from the desktop icons: no image decoder or plugin is loaded.
QIcon practiceIcon();

// The sizes practiceIcon() holds.
QList<int> practiceIconSizes();

} // namespace practice
