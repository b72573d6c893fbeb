// Ends the event loop cleanly on SIGTERM, SIGINT and SIGHUP, so windows, pages and local
// storage are closed in order instead of being cut off. No-op where there are no such signals.
#pragma once

namespace nuvelo::desktop {

// Call once, on the GUI thread, after the QApplication exists.
void quitOnTerminationSignals();

}  // namespace nuvelo::desktop
