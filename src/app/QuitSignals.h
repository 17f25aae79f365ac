#pragma once
// SIGTERM, SIGINT and SIGHUP end the game the way closing its window does: the main loop sees the
// request at its next frame, or at once when it is waiting for input, and quits after the game
// has saved. A signal the parent asked us to ignore (a background job's SIGINT) stays ignored.

namespace Lexiweave::QuitSignals {

// Call before any other thread starts: the signals are taken by one thread of ours, so they
// never interrupt the game's or the libraries' threads at a random point.
void Install();
// The signal received (0 for none); thread-safe.
int Received();
// Sleeps this long, or until a signal comes: a frame paced to the display ends its wait at once.
void Sleep(double seconds);
// For a run that has nothing left to save and is about to wait on the player (a refused start
// showing its message box): from now on a quit signal ends the process at once, and what this
// thread starts (the box's own process) takes the signals as any program does.
void EndProcessOnSignal();

}  // namespace Lexiweave::QuitSignals
