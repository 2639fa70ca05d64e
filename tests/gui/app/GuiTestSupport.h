#pragma once
// A private copy of the staged installation, so GUI tests never write into
// build/stage (options.dat, the working folder) or disturb each other.
#include "settings/ProgramSettings.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>

class CTempInstallation {
public:
    // withPlayer false leaves the web player out (widget-only tests).
    explicit CTempInstallation(bool withPlayer = false) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(LK_STAGE_DIR) / "Data";
        const fs::path to = fs::path(m_dir.path().toStdString()) / "Data";
        for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path rel = fs::relative(it->path(), from);
            // Sessions of programs running from the stage come and go while this copies.
            if ((!withPlayer && rel == fs::path("Scripts") / "ruffle") || rel == fs::path("tmp") / "sessions") {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_directory()) fs::create_directories(to / rel);
            else fs::copy_file(it->path(), to / rel, fs::copy_options::overwrite_existing);
        }
        m_folder = m_dir.path().toStdString() + "/";
    }
    const std::string& Folder() const { return m_folder; }
    std::string OptionsFile() const { return m_folder + "options.dat"; }
    // Program settings for this installation, as the program's start-up sets them.
    CProgramSettings& Init() {
        m_settings.Init(m_folder);
        return m_settings;
    }
    CProgramSettings& Settings() { return m_settings; }

private:
    QTemporaryDir m_dir;
    std::string m_folder;
    CProgramSettings m_settings;
};
