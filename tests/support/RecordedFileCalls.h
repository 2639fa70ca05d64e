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
    // What is wrong with the way a temporary file (its path starting with
    // `tempPrefix`) replaced `target` in `folder` (ending with "/"): "" when the
    // temporary file was synced, then renamed onto the target, then the folder
    // synced; otherwise which step is missing or out of order.
    std::string ReplacementOrderFault(const std::string& tempPrefix, const std::string& target,
                                      const std::string& folder) const;
};
