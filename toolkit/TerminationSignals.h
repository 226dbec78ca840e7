#pragma once

namespace Toolkit {

// Makes SIGTERM, SIGHUP and SIGINT end the program the ordinary way: every
// event loop returns 0, so main() destroys the windows and exits with 0.
// The signal handler only writes a byte to a pipe; the quit itself runs in
// the event loop. Installing twice changes nothing.
void quitOnTerminationSignals();

} // namespace Toolkit
