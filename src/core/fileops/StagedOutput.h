#pragma once
// A set of files written into a folder that may already hold an older set (a
// published menu, an exported project), so that the folder never holds a mix
// of the two: every file is written into a hidden staging folder beside the
// targets (same file system), and only when all of them are complete are they
// moved into place, each by one rename (a folder by an atomic exchange). A run
// killed while writing leaves the old set and a staging folder named after its
// process, which the next run into that folder removes; a full disk fails the
// run before anything in the folder has changed.
#include <string>
#include <vector>

#include "platform/Error.h"

class CStagedOutput {
public:
    CStagedOutput() = default;
    ~CStagedOutput();  // removes the staging folder (and the old entries moved into it)
    CStagedOutput(const CStagedOutput&) = delete;
    CStagedOutput& operator=(const CStagedOutput&) = delete;

    // Each step fails with "<what>: <the system's reason>" and the system's
    // error number as its code; after a failure the set is not committed.

    // Makes the staging folder in `folder` (which must exist), after removing what
    // killed runs left there.
    CStatus Begin(const std::string& folder);

    // Copies a file or a folder tree into the set under its own name.
    CStatus Copy(const std::string& source);
    // Adds a file `name` with `bytes`.
    CStatus Write(const std::string& name, const std::string& bytes);
    // A file the caller wrote into StageFolder() itself joins the set.
    void Adopt(const std::string& name) { m_entries.push_back(name); }
    // An entry of the target folder that must go when the new set has none of that name.
    void RemoveOnCommit(const std::string& name);

    // Moves the set into place, in the order it was added.
    CStatus Commit();

    // Links the copies left out (they lead outside the copied tree).
    const std::vector<std::string>& Warnings() const { return m_warnings; }
    const std::string& StageFolder() const { return m_strStage; }

private:
    bool Fail(const std::string& what, int err);
    CStatus Status(bool ok) const { return ok ? CStatus::Ok() : CStatus(m_error); }
    bool MayReplace(const std::string& name);
    bool MoveIntoPlace(const std::string& name);

    std::string m_strFolder;  // the target, ending with "/"
    std::string m_strStage;   // ending with "/"
    std::vector<std::string> m_entries;
    std::vector<std::string> m_removals;
    std::vector<std::string> m_warnings;
    CError m_error;  // the first failure
    bool m_bFailed = false;
    int m_nInterruptSlot = -1;
};
