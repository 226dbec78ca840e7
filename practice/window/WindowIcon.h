#pragma once

#include <QIcon>

namespace practice {

// The window's icon at 16, 32, 48 and 64 pixels, from pixels compiled in
// uncompressed: no image decoder or plugin is loaded for it.
QIcon practiceIcon();

// The sizes practiceIcon() holds.
QList<int> practiceIconSizes();

} // namespace practice
