#pragma once
// Every test runs as if it had the process to itself. Linked into every test program: before
// each test starts and after it ended, resetProcess() puts back everything a process keeps
// across tests, so a test never sees what the one before it left. Fixtures that own nodes or
// callback targets also call it first in their TearDown, while those are still alive.
namespace testsupport {

// Ends every HTTP transfer in flight (no handler runs) and drops queued frame-loop work;
// stops the scene, timers, actions and touch listeners; empties the notification centre
// (observers and post hook), the frame and texture caches, the content faults already said
// and the autorelease pool; puts the
// silent audio back end, the real clock, time zone and random draws, the build settings (so
// the sample content root and the per-user data folder) and the standard-error log back;
// closes the store and empties the test program's private data folder; forgets the
// recorded host calls, the native-module stand-ins' state, the advertising configuration and
// the loaded banner.
void resetProcess();

}  // namespace testsupport
