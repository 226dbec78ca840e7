#pragma once

namespace practice {

// Opens the «Практикум» window and runs the event loop; the exit code.
int runWindow(int argc, char *argv[]);

} // namespace practice
