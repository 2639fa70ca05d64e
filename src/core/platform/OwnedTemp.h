#pragma once
// Hidden temporary files and folders written beside their targets, named
// "<prefix><pid>-<start>-XXXXXX": the process id and its start time say who
// made one, so a later run can tell the leftover of a process that was killed
// from the work of one still running (or of a new process with a reused id),
// and remove it. Prefixes: ".lk-" (files being replaced, staged output) and
// ".lkp-" (project archives being saved).
#include <string>

// A new temporary file in `folder` (opened O_CLOEXEC, mode 0600); its path in
// `path`. -1 with errno set on failure.
int CreateOwnedTempFile(const std::string& folder, const char* prefix, std::string& path);
// A new temporary folder in `folder` (mode 0700); "" with errno set on failure.
std::string CreateOwnedTempFolder(const std::string& folder, const char* prefix);

// True when `name` (an entry of `folder`) is one of our temporaries whose
// process has ended. Older names without an owner ("<prefix>XXXXXX") count as
// left over once they have not changed for a quarter of an hour: a save still
// running keeps writing to its file.
bool IsStaleTemporary(const std::string& folder, const std::string& name);

// Removes the stale temporaries directly in `folder`; how many went.
int SweepStaleTemporaries(const std::string& folder);
