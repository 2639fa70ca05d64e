#pragma once
// Process-wide program settings, the data folders under the program folder and
// the settings file options.dat kept beside the program.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Folders end with "/". Data folders are resolved under the program folder
// without regard to case (the installation spells its top folder "Data").
extern std::string g_strProgramFolder;
extern std::string g_strLastFolder;      // last folder of the file dialogs
extern std::string g_strImagesFolder;    // Data/Images/
extern std::string g_strSoundsFolder;    // Data/Sounds/
extern std::string g_strFontsFolder;     // Data/Fonts/
extern bool g_bLivePreview;
extern bool g_bShowHints;
extern int32_t g_nSkinChangeChoice;      // 0, 1 or 2
extern bool g_bRememberSkinChoice;
extern std::string g_strNewsLastId;
extern int32_t g_nNewsMode;

extern const std::string g_strVersion;                 // "2.08"
extern const std::vector<std::string> g_WebSafeFonts;  // offered by the font properties
extern const std::string g_strDefaultFontLabel;        // "Default": the menu type's own font

// Size of the skin list thumbnails (also the width of its "Preview" column).
constexpr int kSkinThumbnailWidth = 130;
constexpr int kSkinThumbnailHeight = 40;

// Sets the start-up language, every setting to its initial value with the given
// program folder (ending with "/" or empty), loads the phrases, then options.dat.
void InitProgramSettings(const std::string& programFolder);
// As above with the folder of the running program.
void InitProgramSettings();

// Reads options.dat; false (initial values kept) when it cannot be opened.
bool LoadProgramSettings();
// Writes options.dat; false when it could not be written (the previous file stays).
bool SaveProgramSettings();
// Deletes options.dat and puts the stored settings back to their initial values,
// except the live preview and hints flags.
void ResetProgramSettings();

// The program file named by a command line: the quoted first part, or the text up
// to the first blank. The parameterless form uses this process's command line.
std::string GetProgramFileFromCommandLine(const std::string& commandLine);
std::string GetProgramFileFromCommandLine();
// Everything up to and including the last "\" or "/"; "" when there is none or
// the only one is the first character.
std::string GetFolderOfPath(const std::string& path);

// Shows phrase 151 and ends the process with exit code 0 (through the exit
// handler, which tests may replace).
void ExitCorruptedInstallation();
void SetExitHandler(std::function<void(int)> handler);  // empty: std::exit

// Where options.dat and the program's other settings files live (ends with "/").
std::string SettingsFolder();

// The desktop program's working folder, "Data/tmp/curr_template/" under the
// program folder (found whatever its case). Each document is given its own
// working folder; this is the one the program's document uses.
std::string AppWorkFolder();
