#pragma once
// Support for LeakSanitizer builds. The graphics driver and the desktop libraries SDL loads keep some
// allocations for the whole process on purpose; the leak check runs after the driver has been unloaded,
// when those can no longer be told apart from ours. Keeping the libraries loaded lets the check name
// them, and the suppressions here leave only leaks in our own code to fail a run.
namespace romp {

// Marks every library loaded so far as never to be unloaded (sanitizer builds; elsewhere nothing).
void KeepLoadedLibrariesForLeakCheck();

}  // namespace romp
