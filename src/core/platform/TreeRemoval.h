#pragma once
// Removing a folder tree however deep it is. The walk works on descriptors
// (openat/unlinkat) and climbs back through "..", so no path ever grows with
// the depth of the tree and at most two descriptors are open at a time: a tree
// far deeper than PATH_MAX, or than the descriptor limit, goes like any other.
#include <string>

// Removes `name` (relative to the folder `parentFd`, or a path with AT_FDCWD):
// a file or link is unlinked (a link is never followed), a folder is emptied
// and removed. Folders of other file systems mounted inside are not entered.
// Returns 0 or the errno of the first failure. Safe in a signal handler: it
// allocates nothing and uses only async-signal-safe calls.
int RemoveTreeAt(int parentFd, const char* name);

// The same for a path; true when nothing is left (also when nothing was there).
// On failure `err` gets the errno.
bool RemoveTree(const std::string& path, int* err = nullptr);
