#pragma once
// Custom fonts: a TrueType file chosen by the user becomes the font movie
// "custom_font.swf" in the menu's media folder, and the menu's font name
// becomes "External custom_font.swf". The converter (larkspire-fontconv) and
// its script are installed in Data/Fonts/; they are copied into a scratch
// folder and run there, reading custom_font.ttf and writing custom_font.swf.
//
// Nothing here shows a dialog: the caller asks for the font file and shows
// the message of a failed conversion.
#include <functional>
#include <string>

#include "fonts/FontMovie.h"

class CMenuProperties;
class CControlsManager;

// True when the first eight characters of `name` are exactly "External".
bool IsExternalFont(const std::string& name);

extern const char* const kFontConverterProgram;  // "larkspire-fontconv"
extern const char* const kFontConverterScript;   // "convert_font_script"
extern const char* const kCustomFontInput;       // "custom_font.ttf"
extern const char* const kCustomFontMovie;       // "custom_font.swf"
extern const char* const kExternalFontPrefix;    // "External "

// Where the converter is installed and where it runs (both end with "/").
struct FontConversionPlace {
    std::string fontsFolder;
    std::string scratchFolder;
    int timeoutSeconds = 120;  // a converter that hangs is stopped, not waited for forever
    // Data/Fonts/ and Data/tmp/ under g_strProgramFolder.
    static FontConversionPlace Installed();
};

enum class FontConversionStatus { Converted, Cancelled, Failed };

struct FontConversionResult {
    FontConversionStatus status = FontConversionStatus::Cancelled;
    std::string fontName;   // "External custom_font.swf" once converted
    std::string mediaPath;  // "menu_data/custom_font.swf" once imported
    std::string message;    // a failure: names the font file and what went wrong
    FontMovieInfo movie;    // what the converted movie holds
    bool ok() const { return status == FontConversionStatus::Converted; }
};

// Copies the converter, its script and `fontPath` into the scratch folder,
// runs the converter there and checks that it wrote a valid font movie
// (scratch folder + "custom_font.swf"). A movie left by an earlier run never
// counts. Nothing outside the scratch folder changes.
FontConversionResult ConvertFontFile(const std::string& fontPath, const FontConversionPlace& place);

// Copies a file into the menu's media folder; returns "menu_data/<name>", or
// "" when it could not be copied.
using FontMediaImporter = std::function<std::string(const std::string& path)>;

// The whole flow once the user has chosen `chosenPath` ("" means the dialog
// was cancelled: nothing changes). Remembers the font's folder in
// g_strFontsFolder, converts, imports the movie, sets the font name of a
// horizontal classic, slide-down or Mac slider menu, marks the menu's general
// settings modified and asks `manager` (may be null) for a deferred preview
// update. A failure leaves the menu, its media folder and its font name as
// they were.
FontConversionResult ConvertCustomFont(CMenuProperties* props, const std::string& chosenPath, CControlsManager* manager,
                                       const FontMediaImporter& importMedia,
                                       const FontConversionPlace& place = FontConversionPlace::Installed());

// The menu's font name field, or null for a menu type without one (the accordion).
std::string* MenuFontNameField(CMenuProperties* props);
