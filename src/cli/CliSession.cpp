#include "CliSession.h"

#include "CliCommand.h"

#include "project/ProjectArchive.h"

#include "document/MenuDocument.h"
#include "lang/Lang.h"
#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "platform/InterruptCleanup.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/PresetLibrary.h"
#include "session/ProgramSession.h"
#include "settings/ProgramSettings.h"
#include "settings/UserPlaces.h"
#include "xml/XMLManager.h"

#include <cstdio>
#include <cstdlib>

CliSession::CliSession(const CliContext& ctx) : m_prompt(ctx.prompt) {
    m_settings.Init(ctx.programFolder);
    // A session of its own, as every running program has: the working folder,
    // the media stash and the scratch folders all live in it.
    CResult<std::unique_ptr<CSession>> session = StartProgramSession(kCliProgram);
    if (session) {
        m_session = session.Take();
        m_workFolder = m_session->WorkFolder();
        // An interrupted command takes its session with it.
        m_interruptSlot = RegisterInterruptPath(m_session->Folder());
    } else {
        std::fprintf(stderr, "larkspire-cli: %s\n", session.Error().Text().c_str());
    }
    m_presets = std::make_unique<CPresetLibrary>(m_settings.m_strProgramFolder);

    m_document = std::make_unique<CMenuDocument>(m_workFolder, m_settings.m_strProgramFolder);
}

CliSession::~CliSession() {
    m_document.reset();
    UnregisterInterruptPath(m_interruptSlot);
    SetSessionFolder("");
    m_session.reset();
}

bool CliSession::OpenMenu(const std::string& path) {
    if (IsDirectory(path)) {
        // A menu folder is loaded as it is; it becomes the menu's template folder.
        CXMLManager manager;
        CResult<std::unique_ptr<CMenuProperties>> props =
            LoadMenu(manager, WithTrailingSlash(NormalizeSeparators(path)), false);
        if (!props) {
            ShowError(m_prompt, props.Error());
            return false;
        }
        m_document->SetMenu(props.Take());
        return true;
    }
    const CStatus opened = m_document->Open(path);
    if (opened.Error().code == kOpenNoMenu) ShowError(m_prompt, opened.Error());
    if (!opened) {
        ShowMessage(m_prompt, GetPhrase(2));
        // The phrase alone does not say what was wrong with the file.
        const std::string why = opened.Error().code == kOpenNoMenu ? std::string() : opened.Error().Text();
        if (!why.empty()) std::fprintf(stderr, "larkspire-cli: %s\n", why.c_str());
        return false;
    }
    return true;
}

bool CliSession::SaveAs(const std::string& path) {
    CError workingCopyError;
    CStatus saved = m_document->SaveAs(path, &workingCopyError);
    ShowError(m_prompt, workingCopyError);
    ShowError(m_prompt, saved.Error());
    return saved.ok();
}
