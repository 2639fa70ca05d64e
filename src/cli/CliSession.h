#pragma once
// What project-level commands share: program settings for the chosen program
// folder and a private working folder, so the command line never disturbs a
// running app's working copy.
#include <memory>
#include <string>

class CMenuProperties;
class CProjectController;
class CCliPrompt;

class CliSession {
public:
    explicit CliSession(const std::string& programFolder);
    ~CliSession();  // removes the private working folder
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    CProjectController& Controller() { return *m_controller; }
    const std::string& WorkFolder() const { return m_workFolder; }

    // Makes the project file (.lkp) or menu folder at `path` the current menu.
    // False (messages already shown) when it cannot be loaded.
    bool OpenMenu(const std::string& path);

    // Answers the next file or folder question with `path`.
    void AnswerFileDialogsWith(const std::string& path);

private:
    std::string m_workFolder;
    std::unique_ptr<CProjectController> m_controller;
};
