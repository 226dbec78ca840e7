#pragma once

// Creates the five windows hidden, in order, each running its creation
// handler; the start window is the first. destroyForms deletes them again.
void createForms();
void destroyForms();

// The application's title from the executable's name, the font
// substitutions, Qt's texts in Russian, the desktop file name and the icon.
void setUpApplication();

// Everything before the event loop: the application title from the
// executable's name, fonts, Qt's texts, the windows, and the start window
// shown. An error dialog during creation does not end the program.
void startUp();
