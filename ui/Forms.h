#pragma once

// Creates the five windows hidden, in order, each running its creation
// handler; the start window is the first. destroyForms deletes them again.
void createForms();
void destroyForms();
