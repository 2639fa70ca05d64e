#pragma once
// Temporary files and folders that an interrupted process must not leave
// behind. Paths are registered while they exist; after InstallInterruptCleanup
// a SIGINT or SIGTERM removes every registered path (folders with their
// contents) and then ends the process by the same signal. Code that receives
// the stop signals itself (sigwait with the signals blocked) never reaches the
// handler and cleans up on its ordinary way out.
#include <string>

// A slot number for UnregisterInterruptPath, or -1 when every slot is taken
// (the path then simply stays unprotected).
int RegisterInterruptPath(const std::string& path);
void UnregisterInterruptPath(int slot);

void InstallInterruptCleanup();

// Removes a file, link or folder tree with system calls that are safe in a
// signal handler (links are removed, never followed).
void RemovePathTree(const char* path);
