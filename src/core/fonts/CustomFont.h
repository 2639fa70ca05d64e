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

// True when the first eight characters of `name` are exactly "External".
bool IsExternalFont(const std::string& name);

extern const char* const kFontConverterProgram;  // "larkspire-fontconv"
extern const char* const kFontConverterScript;   // "convert_font_script"
extern const char* const kCustomFontInput;       // "custom_font.ttf"
extern const char* const kCustomFontMovie;       // "custom_font.swf"
extern const char* const kCustomWebFont;         // "custom_font.woff2": the same glyphs for pages
extern const char* const kExternalFontPrefix;    // "External "

// Where the converter is installed and where it runs (both end with "/").
struct FontConversionPlace {
    std::string fontsFolder;
    std::string scratchFolder;
    int timeoutSeconds = 120;  // a converter that hangs is stopped, not waited for forever
    // Data/Fonts/ under `programFolder` and the run's scratch folder "tmp/" (Data/tmp/ beside the program).
    static FontConversionPlace Installed(const std::string& programFolder);
};

enum class FontConversionStatus { Converted, Cancelled, Failed };

struct FontConversionResult {
    FontConversionStatus status = FontConversionStatus::Cancelled;
    std::string fontName;   // "External custom_font.swf" once converted
    std::string mediaPath;  // "menu_data/custom_font.swf" once imported
    std::string webFontPath;  // "menu_data/custom_font.woff2" when the converter wrote one
    std::string message;    // a failure: names the font file and what went wrong
    FontMovieInfo movie;    // what the converted movie holds
    std::string chosenFolder;  // the chosen font's folder, for the next dialog ("" when cancelled)
    bool ok() const { return status == FontConversionStatus::Converted; }
};

// Copies the converter, its script and `fontPath` into the scratch folder,
// runs the converter there and checks that it wrote a valid font movie
// (scratch folder + "custom_font.swf"), and the web font beside it when the
// script asks for one. Files left by an earlier run never count. Nothing outside
// the scratch folder changes.
FontConversionResult ConvertFontFile(const std::string& fontPath, const FontConversionPlace& place);

// Copies a file into the menu's media folder; returns "menu_data/<name>", or
// "" when it could not be copied.
using FontMediaImporter = std::function<std::string(const std::string& path)>;

// Converts the font the user has chosen and copies the movie into the menu's
// media: what the font settings' "Custom font" button needs before it stores
// the result's fontName as an undoable edit. "" means the dialog was
// cancelled. The result names the font's folder, converted or not. A failure
// leaves the media folder as it was.
FontConversionResult ImportCustomFont(const std::string& chosenPath, const FontMediaImporter& importMedia,
                                      const FontConversionPlace& place);

// Stores the new font name; empty: set the field and mark the menu's general
// settings modified.
using FontNameSetter = std::function<void(std::string& field, const std::string& value)>;

// The whole flow: ImportCustomFont, then the font name of a horizontal
// classic, slide-down or Mac slider menu through `setFontName`. A failure, or a menu
// without a font setting (the accordion), leaves the menu, its media folder
// and its font name as they were.
FontConversionResult ConvertCustomFont(CMenuProperties* props, const std::string& chosenPath,
                                       const FontMediaImporter& importMedia,
                                       const FontConversionPlace& place, const FontNameSetter& setFontName = {});

// The menu's font name field, or null for a menu type without one (the accordion).
std::string* MenuFontNameField(CMenuProperties* props);
