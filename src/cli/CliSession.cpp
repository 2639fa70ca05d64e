#include "CliSession.h"

#include "fileops/FileOps.h"
#include "lang/Lang.h"
#include "menutypes/MenuProperties.h"
#include "platform/CliPrompt.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/ProjectController.h"
#include "settings/ProgramSettings.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

CliSession::CliSession(const std::string& programFolder) {
    InitProgramSettings(programFolder);
    std::string tmpl = (std::filesystem::temp_directory_path() / "larkspire-work-XXXXXX").string();
    if (mkdtemp(tmpl.data())) m_workFolder = tmpl + "/";
    g_strWorkFolder = m_workFolder;
    m_controller = std::make_unique<CProjectController>();
}

CliSession::~CliSession() {
    m_controller.reset();
    if (!m_workFolder.empty()) {
        CFileOps ops;
        ops.SetAskIfReadOnly(false);
        ops.Delete(m_workFolder);
    }
}

void CliSession::AnswerFileDialogsWith(const std::string& path) {
    if (auto* cli = dynamic_cast<CCliPrompt*>(&Prompt())) cli->fileAnswer = path;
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
        m_controller->SetMenuProperties(props.Take().release());
        return true;
    }
    if (!m_controller->OpenProject(path) || !m_controller->GetMenuProperties()) {
        ShowMessage(GetPhrase(2));
        // The phrase alone does not say what was wrong with the file.
        if (!m_controller->LastOpenError().empty())
            std::fprintf(stderr, "larkspire-cli: %s\n", m_controller->LastOpenError().c_str());
        return false;
    }
    return true;
}
