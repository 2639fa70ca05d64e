#pragma once
// fsync and rename as the code under test calls them, in order, for tests that
// check that data reach the disk before a rename makes them visible. The test
// binary is linked with --wrap=fsync,--wrap=rename: every call still happens,
// and while a recorder lives it is written down with the path it concerns.
#include <string>
#include <vector>

struct SFileCall {
    std::string call;  // "fsync" or "rename"
    std::string path;  // the synced file or folder; the rename's source
    std::string to;    // the rename's target
};

class CFileCallRecorder {
public:
    CFileCallRecorder();
    ~CFileCallRecorder();
    const std::vector<SFileCall>& Calls() const;
    // Index of the first call matching, or -1.
    int Find(const std::string& call, const std::string& pathPart) const;
    // Whether `folder` (ending with "/") was synced after call `index`.
    bool FolderSyncedAfter(int index, const std::string& folder) const;
};
