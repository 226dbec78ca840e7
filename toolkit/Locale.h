#pragma once

class QWidget;

namespace Toolkit {

// The layouts name the classic Windows faces; these map them to free faces
// with Cyrillic letters (Liberation, URW Bookman, DejaVu).
void installFontSubstitutions();

// Layout fonts are stored in points for a 96 dpi screen. Turning each into
// its pixel size there keeps text in proportion to the controls whatever dpi
// the display reports; device-pixel scaling still enlarges both together.
void usePixelFonts(QWidget *window);

// The program speaks Russian whatever the desktop's language, and so do Qt's
// own texts (dialog buttons) when Qt's translations are installed.
bool installRussianQtTexts();

} // namespace Toolkit
