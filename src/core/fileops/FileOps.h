#pragma once
// Copying, moving, renaming and deleting files and folder trees. A failure is a
// status whose message is "<file>: <reason>": the file the failed step worked on
// (else the path the call was given) and the reason; its code is the system's
// error number (0 for a failure of our own: "not found", "Wrong operation"). A
// user's Cancel to the read-only question is a failure with nothing to tell.
// Paths use "/" ("\" is accepted in input); folders may or may not end with "/".
#include "platform/Error.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CFileOps {
public:
    // CheckPath results.
    enum { PATH_ERROR = -1, PATH_NONE = 0, PATH_FILE = 1, PATH_FOLDER = 2 };

    CFileOps();

    void SetOverwriteMode(bool bOverwrite) { m_bOverwrite = bOverwrite; }
    void SetAskIfReadOnly(bool bAsk) { m_bAskIfReadOnly = bAsk; }
    // Who answers "<name> is read only. Do you want delete it?" (text, caption)
    // with Yes, No or Cancel. Without one, read-only files are kept (No).
    using ReadOnlyQuestion = std::function<PromptAnswer(const std::string& text, const std::string& caption)>;
    void SetReadOnlyQuestion(ReadOnlyQuestion ask) { m_askReadOnly = std::move(ask); }

    // Copies a file or a folder tree into/onto `destination`. Cancel counts as success.
    CStatus Copy(const std::string& source, const std::string& destination);
    // Copies as Copy does, deleting each source file afterwards, then the source;
    // read-only files are cleared without asking.
    CStatus Replace(const std::string& source, const std::string& destination);
    CStatus Rename(const std::string& oldPath, const std::string& newPath);
    // Deletes a file, or a folder with everything in it. Symbolic links are
    // removed as entries; what they point to is left alone.
    CStatus Delete(const std::string& path);
    // PATH_NONE, PATH_FILE, PATH_FOLDER or PATH_ERROR.
    int CheckPath(const std::string& path) const;

    // Symbolic links that copies left out (they lead outside the copied tree);
    // one line each, gathered over the life of this object.
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }

    bool m_bAskIfReadOnly = true;
    bool m_bOverwrite = false;
    bool m_bAborted = false;
    int32_t m_iRecursionLimit = -1;

    // The name tried next when a copy's target exists: "Copy of x.txt",
    // "Copy (1) of x.txt", "Copy (2) of x.txt", ...
    static std::string CopyName(const std::string& path);

private:
    // Runs `work`, turning the failure thrown inside it into the status;
    // `path` is named when no file being copied is.
    template <class F> CStatus Run(const std::string& path, F&& work, bool bCancelIsSuccess);
    bool DoCopy(const std::string& source, const std::string& destination, bool bMove);
    void CopyFolderContents(const std::string& source, const std::string& destination, bool bMove);
    void CopyOneFile(const std::string& source, std::string destination, bool bMove);
    void CopyLink(const std::string& source, std::string destination, bool bMove);
    // A link met while copying a tree: the file it names is copied when that lies
    // inside the tree, anything else is left out with a warning.
    void CopyLinkedFile(const std::string& source, const std::string& destination);
    // Makes `folder` a real folder: a link standing there is removed (overwrite
    // mode) or refused, so nothing is ever written through it.
    void MakeDestinationFolder(const std::string& folder);
    void DoDelete(const std::string& path);
    bool MayDelete(const std::string& path);

    bool m_bCancelled = false;       // the current call ended in the user's Cancel
    bool m_bSkipCopyRoot = false;    // a folder is being copied into its own tree:
    uint64_t m_skipDev = 0;          // never descend into the copy being made
    uint64_t m_skipIno = 0;
    std::string m_copyRoot;          // real path of the tree being copied
    std::vector<std::string> m_warnings;
    std::string m_sFailedFile;       // the file being copied, named should the copy fail

private:
    ReadOnlyQuestion m_askReadOnly;
};
