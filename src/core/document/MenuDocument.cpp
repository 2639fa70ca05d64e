#include "document/MenuDocument.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "fileops/FileOps.h"
#include "fileops/StagedOutput.h"
#include "lang/Lang.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuTemplates.h"
#include "platform/Files.h"
#include "platform/OwnedTemp.h"
#include "platform/Paths.h"
#include "project/ProjectArchive.h"
#include "xml/XMLManager.h"

namespace fs = std::filesystem;

namespace {

// Copies in blocks; false when either file cannot be opened or a block is written short.
bool CopyFileRaw(const std::string& source, const std::string& destination) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(destination.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char block[16000];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(block, 1, sizeof(block), in);
        if (n == 0) {
            ok = !std::ferror(in);
            break;
        }
        if (std::fwrite(block, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_directory(typeEc)) names.insert(it->path().filename().string());
    }
    return names;
}

// True when both files can be read and hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b) {
    std::string bytesA, bytesB;
    return ReadRegularFile(a, bytesA) && ReadRegularFile(b, bytesB) && bytesA == bytesB;
}

bool Mentions(const CMenuProperties& menu, const std::string& name) {
    if (menu.m_strOpenMenuDataXml.empty()) return true;  // not written yet: assume used
    return menu.UsesMediaFile(name);
}

}  // namespace

CMenuDocument::CMenuDocument(std::string workFolder, std::string programFolder)
    : m_strWorkFolder(WithTrailingSlash(NormalizeSeparators(workFolder))),
      m_strProgramFolder(WithTrailingSlash(NormalizeSeparators(programFolder))),
      m_pTemplates(std::make_unique<CMenuTemplates>()) {
    std::error_code ec;
    fs::create_directories(m_strWorkFolder, ec);
    // Beside the working folder, so media move there and back by renaming
    // (the same file system), and outside it, so no project file takes them along.
    std::string tmpl = m_strWorkFolder.substr(0, m_strWorkFolder.size() - 1) + ".stash-XXXXXX";
    if (m_strWorkFolder.size() > 1 && m_strWorkFolder.front() == '/' && mkdtemp(tmpl.data())) m_strStash = tmpl + "/";
    ResetHistory();
    m_undo.SetStepHook([this](const SItemTreeStep& step, bool done) {
        // A listener may remove itself while being told.
        std::vector<std::pair<int, TreeListener>> listeners = m_treeListeners;
        for (auto& l : listeners) l.second(step, done);
    });
}

CMenuDocument::~CMenuDocument() {
    m_undo.Clear();  // commands may hold items of the menu; they go first
    m_pMenu.reset();
    if (!m_strStash.empty()) {
        std::error_code ec;
        fs::remove_all(m_strStash, ec);
    }
}

// ---------------------------------------------------------------------------
// Events and history

namespace {
template <class L>
void EraseListener(std::vector<std::pair<int, L>>& listeners, int id) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](const auto& l) { return l.first == id; }),
                    listeners.end());
}
}  // namespace

int CMenuDocument::AddListener(Listener listener) {
    m_listeners.emplace_back(m_nNextListener, std::move(listener));
    return m_nNextListener++;
}

void CMenuDocument::RemoveListener(int id) { EraseListener(m_listeners, id); }

int CMenuDocument::AddTreeListener(TreeListener listener) {
    m_treeListeners.emplace_back(m_nNextListener, std::move(listener));
    return m_nNextListener++;
}

void CMenuDocument::RemoveTreeListener(int id) { EraseListener(m_treeListeners, id); }

void CMenuDocument::Announce(const SDocumentChange& change) {
    // A listener may remove itself while being told.
    std::vector<std::pair<int, Listener>> listeners = m_listeners;
    for (auto& l : listeners) l.second(change);
}

void CMenuDocument::RecordFlagsAtIndex() {
    const size_t index = static_cast<size_t>(m_undo.Index());
    m_flagsAt.resize(index + 1);
    m_flagsAt[index] = m_pMenu ? std::make_pair(m_pMenu->m_bGeneralModified, m_pMenu->m_bStructureModified)
                               : std::make_pair(false, false);
}

void CMenuDocument::RestoreFlagsAtIndex() {
    const size_t index = static_cast<size_t>(m_undo.Index());
    if (!m_pMenu || index >= m_flagsAt.size()) return;
    m_pMenu->m_bGeneralModified = m_flagsAt[index].first;
    m_pMenu->m_bStructureModified = m_flagsAt[index].second;
}

void CMenuDocument::ResetHistory() {
    m_undo.Clear();
    m_flagsAt.clear();
    RecordFlagsAtIndex();
}

void CMenuDocument::AfterPush(int indexBefore) {
    // A new step keeps the flags it left. A step merged into the one before, or
    // one that changed nothing (dropped), is that earlier step again: its flags
    // stand, so a value typed back to where it was leaves no flag behind.
    if (m_undo.Index() > indexBefore)
        RecordFlagsAtIndex();
    else
        RestoreFlagsAtIndex();
}

void CMenuDocument::Push(std::unique_ptr<CUndoCommand> command) {
    if (!command) return;
    const int before = m_undo.Index();
    SDocumentChange change = m_undo.Push(std::move(command));
    AfterPush(before);
    Announce(change);
}

void CMenuDocument::Undo() {
    if (!m_undo.CanUndo()) return;
    SDocumentChange change = m_undo.Undo();
    RestoreFlagsAtIndex();
    Announce(change);
}

void CMenuDocument::Redo() {
    if (!m_undo.CanRedo()) return;
    SDocumentChange change = m_undo.Redo();
    RestoreFlagsAtIndex();
    Announce(change);
}

bool CMenuDocument::IsModified() const {
    if (!m_pMenu) return false;
    return m_pMenu->m_bGeneralModified || m_pMenu->m_bStructureModified || !m_undo.IsClean();
}

void CMenuDocument::MarkSaved() {
    if (m_pMenu) {
        m_pMenu->m_bGeneralModified = false;
        m_pMenu->m_bStructureModified = false;
    }
    m_undo.SetClean();
    RecordFlagsAtIndex();
}

// ---------------------------------------------------------------------------
// Replacing the menu

void CMenuDocument::SetMenu(std::unique_ptr<CMenuProperties> menu) {
    m_undo.Clear();  // commands refer to the old menu's objects
    m_pMenu = std::move(menu);
    ResetHistory();
    Announce({DocumentChangeKind::MenuReplaced, nullptr, ""});
}

std::unique_ptr<CMenuProperties> CMenuDocument::SwapMenu(std::unique_ptr<CMenuProperties> menu) {
    std::swap(m_pMenu, menu);
    return menu;
}

void CMenuDocument::NewFromPreset(const CMenuProperties& preset) {
    m_strProjectPath.clear();
    SetMenu(std::unique_ptr<CMenuProperties>(CMenuPropertiesFactory::CreateCopy(preset)));
}

// ---------------------------------------------------------------------------
// Working folder

void CMenuDocument::SyncMedia() {
    if (!m_pMenu) return;
    const std::string media = m_strWorkFolder + "menu_data/";
    // Media that an undone edit stopped using come back from the stash.
    if (!m_strStash.empty()) {
        const std::set<std::string> present = FilesIn(media);
        for (const std::string& name : FilesIn(m_strStash)) {
            if (present.count(name) || !Mentions(*m_pMenu, name)) continue;
            std::error_code ec;
            fs::create_directories(media, ec);
            fs::rename(m_strStash + name, media + name, ec);
            if (ec && CopyFileRaw(m_strStash + name, media + name)) fs::remove(m_strStash + name, ec);
        }
        // Unused media go to the stash instead of being deleted, so undo can use them again.
        for (const std::string& name : FilesIn(media)) {
            if (Mentions(*m_pMenu, name)) continue;
            std::error_code ec;
            fs::rename(media + name, m_strStash + name, ec);
            if (ec && CopyFileRaw(media + name, m_strStash + name)) fs::remove(media + name, ec);
        }
    }
    m_pMenu->RemoveUnusedMediaFilesIn(m_strWorkFolder);
}

CStatus CMenuDocument::WriteWorkingCopy() {
    CMenuProperties* props = m_pMenu.get();
    if (!props) return CError();
    // The documents of the folder the menu came from are the templates the
    // settings are written into; after a first write that is the working folder,
    // whose documents stay loaded instead of being read back every time.
    if (CStatus saved = m_pTemplates->Write(m_strWorkFolder, *props); !saved) {
        CError error = saved.Error();
        error.Append(CError(GetPhrase(3) + "\n" + m_strWorkFolder));
        return error;
    }
    if (props->m_strTemplateFolder != m_strWorkFolder) {
        const std::string movie = props->GetMovieFileName();
        if (!CopyFileRaw(props->m_strTemplateFolder + movie, m_strWorkFolder + movie)) {
            std::string().swap(props->m_strOpenMenuDataXml);
            return CError(GetPhrase(0));
        }
        CFileOps ops;
        ops.SetOverwriteMode(true);
        const std::string media = ResolveCaseInsensitive(props->m_strTemplateFolder, "menu_data/");
        if (IsDirectory(media)) ops.Copy(media, m_strWorkFolder);
        SyncMedia();
        props->m_strTemplateFolder = m_strWorkFolder;
        CopyTypePlayer(props->GetMenuType());
    }
    SyncMedia();
    // The written text served the sweep above; kept, it would cost as much as
    // the whole file for every menu in memory (and every copy of it).
    std::string().swap(props->m_strOpenMenuDataXml);
    return CStatus::Ok();
}

std::string CMenuDocument::ImportMediaFile(const std::string& path) {
    const std::string name = FileNameOf(path);
    std::error_code ec;
    fs::create_directories(m_strWorkFolder + "menu_data", ec);
    const std::string target = m_strWorkFolder + "menu_data/" + name;
    // A file chosen from the menu's own media is already in place: copying it
    // onto itself would truncate it before it is read.
    if (!name.empty() && fs::equivalent(path, target, ec)) return "menu_data/" + name;
    if (name.empty() || !CopyFileRaw(path, target)) return "";
    // A stashed file of the same name is older content; the imported one wins.
    if (!m_strStash.empty()) fs::remove(m_strStash + name, ec);
    return "menu_data/" + name;
}

bool CMenuDocument::ClearWorkFolder() {
    // Never empty the root or a relative nowhere: the working folder must be a real, named folder.
    const std::string work = m_strWorkFolder;
    if (work.empty() || work == "/" || work.front() != '/' || work.find("/../") != std::string::npos) return false;
    CFileOps ops;
    ops.SetAskIfReadOnly(false);
    if (PathExists(work.substr(0, work.size() - 1))) ops.Delete(work);
    std::error_code ec;
    fs::create_directories(work, ec);
    return IsDirectory(work);
}

std::string CMenuDocument::TypePlayerFolder(int menuType) const {
    static const char* const kFolders[] = {"", "HorClassic/", "SlideDown/", "MacHorSlider/", "Accrodion/"};
    const char* sub = menuType >= 1 && menuType <= 4 ? kFolders[menuType] : "";
    return ResolveCaseInsensitive(m_strProgramFolder, std::string("Data/templates-/0000_templates/") + sub);
}

bool CMenuDocument::CopyTypePlayer(int menuType) {
    CFileOps ops;
    ops.SetOverwriteMode(true);
    const std::string folder = WithTrailingSlash(TypePlayerFolder(menuType));
    // The note beside the movie lets published pages draw the menu without the Flash emulator.
    ops.Copy(folder + "menu_html5.json", m_strWorkFolder);
    return ops.Copy(folder + "menu.swf", m_strWorkFolder).ok();
}

void CMenuDocument::RestoreWebNote() {
    if (!m_pMenu) return;
    const std::string folder = WithTrailingSlash(TypePlayerFolder(m_pMenu->GetMenuType()));
    // Only the very movie the note was written for gets it: any other movie (older,
    // replaced, foreign) keeps playing as a movie.
    if (!IsRegularFile(folder + "menu_html5.json") || !SameBytes(folder + "menu.swf", m_strWorkFolder + "menu.swf")) return;
    CFileOps ops;
    ops.SetOverwriteMode(true);
    ops.Copy(folder + "menu_html5.json", m_strWorkFolder);
}

// ---------------------------------------------------------------------------
// Project files

CStatus CMenuDocument::Open(const std::string& path) {
    const std::string projectPath = WithExtension(path, ".lkp");
    // The archive is checked before the working folder is touched: a file that is
    // not a project (or holds entries that would land outside the folder) leaves
    // the current project as it was.
    // The archive is opened once: what was checked is what gets extracted.
    CProjectArchiveReader archive;
    if (CStatus checked = archive.Open(projectPath); !checked) return CError(kOpenNotAProject, checked.Error().Text());
    // Saves of this folder's projects that were killed left their temporary files here.
    const size_t slash = projectPath.find_last_of('/');
    SweepStaleTemporaries(slash == std::string::npos ? std::string(".") : projectPath.substr(0, slash + 1));

    m_strProjectPath = projectPath;
    const CStatus extracted = ClearWorkFolder() ? archive.ExtractTo(m_strWorkFolder) : CStatus(CError(""));
    if (!extracted) {
        SetMenu(nullptr);
        return CError(kOpenNotExtracted, extracted.Error().Text());
    }
    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadMenu(manager, m_strWorkFolder, false);
    if (!loaded) {
        CError error = loaded.Error();
        error.code = kOpenNoMenu;
        SetMenu(nullptr);
        return error;
    }
    std::unique_ptr<CMenuProperties> menu = loaded.Take();
    // An opened project counts as changed until it is saved.
    menu->SetStructureModified(true);
    SetMenu(std::move(menu));
    // The note vouches for the movie, so a project's own note is never taken on
    // trust: the installation's note comes back when the movie is our player.
    std::error_code ec;
    fs::remove(m_strWorkFolder + "menu_html5.json", ec);
    RestoreWebNote();
    return CStatus::Ok();
}

CStatus CMenuDocument::SaveAs(const std::string& path, CError* workingCopyError, bool bWriteWorkingCopy) {
    if (bWriteWorkingCopy) {
        CStatus written = WriteWorkingCopy();  // its failure does not stop the save
        if (!written && workingCopyError) *workingCopyError = written.Error();
    }
    const std::string target = WithExtension(path, ".lkp");
    m_strProjectPath = target;
    // The reason goes along: a full disk must not read like any other failure.
    if (CStatus written = CProjectArchive::WriteFolder(m_strWorkFolder, target); !written) {
        const std::string why = written.Error().Text();
        return CError(GetPhrase(3) + "\n" + target + (why.empty() ? std::string() : "\n" + why));
    }
    MarkSaved();
    return CStatus::Ok();
}

CStatus CMenuDocument::ExportTo(const std::string& folderIn) {
    const std::string target = WithTrailingSlash(NormalizeSeparators(folderIn));
    // The files are written beside the targets and moved into place when all are
    // there: a failed or interrupted export leaves the folder's earlier project whole.
    CStagedOutput out;
    if (CStatus begun = out.Begin(target); !begun) return CError(GetPhrase(0) + "\n" + begun.Error().Text());
    std::vector<std::string> sources;
    const std::string media = m_strWorkFolder + "menu_data";
    if (IsDirectory(media)) sources.push_back(media);
    for (const char* name : {"menu_data.xml", "open_menu_data.xml", "menu.swf"}) sources.push_back(m_strWorkFolder + name);
    // The note beside the movie lets a page draw our menu without the Flash emulator.
    if (IsRegularFile(m_strWorkFolder + "menu_html5.json")) sources.push_back(m_strWorkFolder + "menu_html5.json");
    else out.RemoveOnCommit("menu_html5.json");
    for (const std::string& source : sources) {
        if (CStatus copied = out.Copy(source); !copied) return CError(GetPhrase(0) + "\n" + copied.Error().Text());
    }
    if (CStatus committed = out.Commit(); !committed) return CError(GetPhrase(0) + "\n" + committed.Error().Text());
    return CStatus::Ok();
}

CStatus CMenuDocument::ImportFrom(const std::string& folderIn) {
    const std::string source = WithTrailingSlash(NormalizeSeparators(folderIn));
    CFileOps ops;
    ops.SetOverwriteMode(true);
    bool ok = true;
    for (const char* name : {"menu.swf", "menu_data.xml", "open_menu_data.xml"})
        ok = ok && ops.Copy(source + name, m_strWorkFolder);
    if (!ok) {
        SetMenu(nullptr);
        return CError(GetPhrase(180));
    }
    if (IsDirectory(source + "menu_data")) ops.Copy(source + "menu_data/", m_strWorkFolder);
    // The note of the menu that was here before must not stand beside the imported movie,
    // and the folder's own note is not taken on trust (RestoreWebNote below).
    std::error_code ec;
    fs::remove(m_strWorkFolder + "menu_html5.json", ec);
    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadMenu(manager, m_strWorkFolder, false);
    if (!loaded) {
        SetMenu(nullptr);
        return loaded.Error();
    }
    std::unique_ptr<CMenuProperties> menu = loaded.Take();
    menu->SetStructureModified(true);
    SetMenu(std::move(menu));
    RestoreWebNote();
    return CStatus::Ok();
}
