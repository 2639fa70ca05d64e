#pragma once
// Process-wide program settings, the data folders under the program folder and
// the settings file options.dat (in SettingsFolder(), see UserPlaces.h).
#include <cstdint>
#include <string>
#include <vector>

// The program's settings: the program folder, the data folders under it and
// what options.dat keeps. The program (the desktop app, the CLI) owns one and
// hands it to what needs it. Folders end with "/". Data folders are resolved
// under the program folder without regard to case (the installation spells its
// top folder "Data").
class CProgramSettings {
public:
    // Sets the start-up language, every setting to its initial value with the
    // given program folder (ending with "/" or empty), loads the phrases, then
    // options.dat.
    void Init(const std::string& programFolder);
    // As above with the folder of the running program.
    void Init();

    // Reads options.dat; false (initial values kept) when it cannot be opened.
    bool Load();
    // Writes options.dat; false when it could not be written (the previous file stays).
    bool Save() const;
    // Deletes options.dat and puts the stored settings back to their initial
    // values, except the live preview and hints flags.
    void Reset();

    // The program's working folder: "work/" in its session folder once a session
    // is started, else "Data/tmp/curr_template/" under the program folder (found
    // whatever its case). Each document is given its own working folder; this is
    // the one the program's document uses.
    std::string WorkFolder() const;

    std::string m_strProgramFolder;
    std::string m_strLastFolder;      // last folder of the file dialogs
    std::string m_strImagesFolder;    // Data/Images/
    std::string m_strSoundsFolder;    // Data/Sounds/
    std::string m_strFontsFolder;     // Data/Fonts/
    bool m_bLivePreview = true;
    bool m_bShowHints = true;
    int32_t m_nSkinChangeChoice = 2;  // 0, 1 or 2
    bool m_bRememberSkinChoice = false;
    std::string m_strNewsLastId = "0";
    int32_t m_nNewsMode = 0;

private:
    void SetResettableDefaults();
};

extern const std::string g_strVersion;                 // "2.08"
extern const std::vector<std::string> g_WebSafeFonts;  // offered by the font properties
extern const std::string g_strDefaultFontLabel;        // "Default": the menu type's own font

// Size of the skin list thumbnails (also the width of its "Preview" column).
constexpr int kSkinThumbnailWidth = 130;
constexpr int kSkinThumbnailHeight = 40;

// The program file named by a command line: the quoted first part, or the text up
// to the first blank. The parameterless form uses this process's command line.
std::string GetProgramFileFromCommandLine(const std::string& commandLine);
std::string GetProgramFileFromCommandLine();
// Everything up to and including the last "\" or "/"; "" when there is none or
// the only one is the first character.
std::string GetFolderOfPath(const std::string& path);

// What a start without any skin tells the user before it ends: phrase 151.
std::string CorruptedInstallationText();

