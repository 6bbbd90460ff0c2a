#pragma once
// SIGTERM, SIGINT and SIGHUP (what `timeout`, Ctrl-C and a closed terminal send) end a run the
// orderly way, so that a --fresh-data folder is removed and the store closed: the handler only
// notes the signal, the session sees it as the end of the game, and once the session has been
// taken down the program ends by that signal. A second signal ends the process at once.
namespace desktop {

// Installs the handlers; call first thing in main (before SDL, which otherwise takes them).
void catchStopSignals();
// The signal that asked the run to stop; 0 while none has.
int stopSignal();
// "SIGTERM", "SIGINT", "SIGHUP" or the number.
const char* stopSignalName(int signal);
// With a stop signal noted: ends the process by it, as if it had never been caught (the caller's
// parent then sees how the run ended). Returns at once when none was noted.
void endByStopSignal();

}  // namespace desktop
