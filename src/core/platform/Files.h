#pragma once
// Whole-file reads and writes that a swapped or half-written file cannot fool.
#include <string>

// Reads a regular file whole. A FIFO, device or folder in its place is refused
// at once (errno EINVAL) instead of blocking or reading forever. False with errno set.
bool ReadRegularFile(const std::string& path, std::string& bytes);
// The same into a buffer from `allocate` (the size the file had when opened,
// and a NUL after the bytes read, not counted in `size`, for scanners that stop
// on it), for parsers that take the buffer over. On failure nothing stays allocated.
bool ReadRegularFileBuffer(const std::string& path, void* (*allocate)(size_t), void (*release)(void*),
                           char*& data, size_t& size);

// Writes all `size` bytes to `fd`, going on after short writes. False with errno
// set to the real reason (a write that takes nothing counts as a full disk).
bool WriteAllBytes(int fd, const char* data, size_t size);

// Writes `bytes` to a temporary file in the target's folder, flushes it to disk
// and renames it over `path`, then flushes the folder: a reader sees the old
// file or the new one, never a cut one. A symbolic link standing at `path` is
// replaced, never written through. An existing file keeps its permission bits.
// False with errno set; nothing is left behind on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// The same without the flushes: readers still never see a cut file, but a crash
// may lose the new content. For scratch copies that are written over and over.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);
