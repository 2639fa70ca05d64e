#pragma once
// What project-level commands share: program settings for the chosen program
// folder and a document in the working folder of a session of its own, so the
// command line never disturbs a running app's working copy.
#include <memory>
#include <string>

#include "settings/ProgramSettings.h"

struct CliContext;
class CPrompt;

class CMenuDocument;
class CPresetLibrary;
class CSession;

class CliSession {
public:
    // The program folder and the prompt (which must outlive the session) of the command line.
    explicit CliSession(const CliContext& ctx);
    ~CliSession();  // removes the session folder
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    CMenuDocument& Document() { return *m_document; }
    CPresetLibrary& Presets() { return *m_presets; }
    CProgramSettings& Settings() { return m_settings; }
    CPrompt& UserPrompt() { return m_prompt; }
    const std::string& WorkFolder() const { return m_workFolder; }

    // Makes the project file (.lkp) or menu folder at `path` the current menu.
    // False (messages already shown) when it cannot be loaded.
    bool OpenMenu(const std::string& path);
    // Saves the project at `path` (".lkp" forced); false after showing the failure.
    bool SaveAs(const std::string& path);

private:
    CPrompt& m_prompt;
    CProgramSettings m_settings;
    std::unique_ptr<CSession> m_session;
    std::string m_workFolder;
    std::unique_ptr<CPresetLibrary> m_presets;
    std::unique_ptr<CMenuDocument> m_document;
    int m_interruptSlot = -1;
};
