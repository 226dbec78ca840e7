#pragma once

// Installs the application's style: the one Qt chose, except that icons
// nobody may ever see are made only when first shown (the menu bars'
// overflow button). Installing it twice changes nothing.
void useApplicationStyle();
