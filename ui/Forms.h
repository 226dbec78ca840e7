#pragma once

// Creates the five windows hidden, in order, each running its creation
// handler; the start window is the first. destroyForms deletes them again.
void createForms();
void destroyForms();

// The application's title from the executable's name, the font
// substitutions, Qt's texts in Russian, the desktop file name and the icon.
void setUpApplication();

// Everything before the event loop: the application set-up, the start
// window, the intro text read (an error dialog then comes before any window
// is visible and does not end the program), and the start window shown.
// The four content windows are built right after the start window's first
// paint, in order, each running its creation handler, and in any case
// before the program handles its first click, key or close request.
void startUp();

// Builds the content windows now if start-up has left them for later.
void createContentForms();
