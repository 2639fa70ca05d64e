#include "CliSession.h"

#include "project/ProjectArchive.h"

#include "document/MenuDocument.h"
#include "fileops/FileOps.h"
#include "lang/Lang.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "platform/InterruptCleanup.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/PresetLibrary.h"
#include "settings/ProgramSettings.h"
#include "xml/XMLManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

CliSession::CliSession(const std::string& programFolder) {
    InitProgramSettings(programFolder);
    std::string tmpl = (std::filesystem::temp_directory_path() / "larkspire-work-XXXXXX").string();
    if (mkdtemp(tmpl.data())) m_workFolder = tmpl + "/";
    m_presets = std::make_unique<CPresetLibrary>();
    m_presets->SetErrorCallback([](const CError& e) { ShowError(e); });
    m_document = std::make_unique<CMenuDocument>(m_workFolder, g_strProgramFolder);
    // An interrupted command takes its private folders with it.
    if (!m_workFolder.empty()) m_interruptSlots[0] = RegisterInterruptPath(m_workFolder);
    if (!m_document->MediaStash().empty()) m_interruptSlots[1] = RegisterInterruptPath(m_document->MediaStash());
}

CliSession::~CliSession() {
    m_document.reset();
    for (int slot : m_interruptSlots) UnregisterInterruptPath(slot);
    if (!m_workFolder.empty()) {
        CFileOps ops;
        ops.SetAskIfReadOnly(false);
        ops.Delete(m_workFolder);
    }
}

bool CliSession::OpenMenu(const std::string& path) {
    if (IsDirectory(path)) {
        // A menu folder is loaded as it is; it becomes the menu's template folder.
        CXMLManager manager;
        CResult<std::unique_ptr<CMenuProperties>> props =
            LoadMenu(manager, WithTrailingSlash(NormalizeSeparators(path)), false);
        if (!props) {
            ShowError(props.Error());
            return false;
        }
        m_document->SetMenu(props.Take());
        return true;
    }
    SOpenResult opened = m_document->Open(path);
    ShowError(opened.error);
    if (!opened.menuLoaded) {
        ShowMessage(GetPhrase(2));
        // The phrase alone does not say what was wrong with the file.
        if (!opened.archiveError.empty())
            std::fprintf(stderr, "larkspire-cli: %s\n", opened.archiveError.c_str());
        return false;
    }
    return true;
}

bool CliSession::SaveAs(const std::string& path) {
    CError workingCopyError;
    CStatus saved = m_document->SaveAs(path, &workingCopyError);
    ShowError(workingCopyError);
    ShowError(saved.Error());
    return saved.ok();
}
