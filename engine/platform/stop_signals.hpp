#pragma once
// SIGINT and SIGTERM ask the app to stop. The handler only records which signal
// came (all a signal handler may safely do); the host's frame loop sees it at
// the next frame, inside a long scenario step too, and quits the ordinary way:
// the quit notification runs and the preferences are saved. A second signal
// ends the process at once, as if no handler were there.

namespace ry {

// Takes over SIGINT and SIGTERM for the whole process (SDL keeps its hands off
// signals that already have a handler).
void InstallStopSignalHandlers();
// The signal that asked the app to stop, or 0.
int ReceivedStopSignal();
// Forgets a received signal (tests).
void ClearStopSignal();

}  // namespace ry
