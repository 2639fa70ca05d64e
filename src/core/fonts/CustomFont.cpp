/*
 * Turns a TrueType file chosen by the user into a font movie by running the installed converter in
 * a scratch folder, then copies the movie into the menu's media and stores its font name on the
 * menu. ConvertFontFile checks the inputs, copies the converter, its script and the font into the
 * scratch folder, runs it through RunChildProcess and validates the movie with ReadFontMovieFile.
 * ImportCustomFont adds the copy into the media through a caller-given importer, and
 * ConvertCustomFont adds storing the name in the field that MenuFontNameField finds. Each failure
 * comes back as a FontConversionResult whose message, built by Failure, names the font file.
 */
#include "fonts/CustomFont.h"

#include "fonts/ChildProcess.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuPropertiesHorAndSlide.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"
#include "settings/UserPlaces.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

const char* const kFontConverterProgram = "larkspire-fontconv";
const char* const kFontConverterScript = "convert_font_script";
const char* const kCustomFontInput = "custom_font.ttf";
const char* const kCustomFontMovie = "custom_font.swf";
const char* const kCustomWebFont = "custom_font.woff2";
const char* const kExternalFontPrefix = "External ";

// A name that is exactly "External" matches as well; the prefix this code writes adds a space
// after it.
bool IsExternalFont(const std::string& name) { return name.size() >= 8 && name.compare(0, 8, "External") == 0; }

FontConversionPlace FontConversionPlace::Installed(const std::string& programFolder) {
    FontConversionPlace place;
    place.fontsFolder = ResolveCaseInsensitive(programFolder, "Data/Fonts/");
    place.scratchFolder = UserScratchFolder(programFolder, "tmp/");
    return place;
}

namespace {

// Copies a file, replacing the target; `executable` keeps the program runnable.
CStatus CopyInto(const std::string& from, const std::string& to, bool executable) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // overwrite_existing replaces a copy left by an earlier conversion.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return CError("cannot copy " + from + " to " + to + ": " + ec.message());
    // 0755 lets the converter be run from the scratch folder.
    if (executable && ::chmod(to.c_str(), 0755) != 0)
        return CError("cannot make " + to + " executable: " + std::strerror(errno));
    return CStatus::Ok();
}

FontConversionResult Failure(const std::string& fontPath, const std::string& why) {
    FontConversionResult r;
    r.status = FontConversionStatus::Failed;
    // First line: the font's file name; second line: the reason.
    r.message = "The font could not be converted: " + FileNameOf(fontPath) + "\n" + why;
    return r;
}

}  // namespace

FontConversionResult ConvertFontFile(const std::string& fontPath, const FontConversionPlace& place) {
    const std::string& t = place.scratchFolder;
    const std::string program = place.fontsFolder + kFontConverterProgram;
    const std::string script = place.fontsFolder + kFontConverterScript;
    // All inputs are checked before the scratch folder is touched.
    if (!IsRegularFile(fontPath)) return Failure(fontPath, "The font file cannot be found: " + fontPath);
    if (!IsRegularFile(program)) return Failure(fontPath, "The font converter is not installed: " + program);
    if (!IsRegularFile(script)) return Failure(fontPath, "The font converter's script is not installed: " + script);
    std::error_code ec;
    // The error code is ignored; whether the folder exists afterwards decides.
    std::filesystem::create_directories(t, ec);
    if (!IsDirectory(t)) return Failure(fontPath, "The scratch folder cannot be created: " + t);

    // Files of an earlier conversion must not pass for this one's.
    const std::string movie = t + kCustomFontMovie;
    for (const std::string& old : {movie, t + kCustomWebFont}) {
        // A file that was never there is fine; only one that is still there after removal fails
        // the conversion.
        std::filesystem::remove(old, ec);
        if (PathExists(old)) return Failure(fontPath, "An earlier converted font cannot be removed: " + old);
    }

    // Each copy runs only if the one before it succeeded, so the message names the first failure.
    CStatus copied = CopyInto(fontPath, t + kCustomFontInput, false);
    if (copied) copied = CopyInto(program, t + kFontConverterProgram, true);
    if (copied) copied = CopyInto(script, t + kFontConverterScript, false);
    if (!copied) return Failure(fontPath, copied.Error().Text());

    // The script is passed by its bare name because the working folder is the scratch folder.
    const ChildResult run =
        RunChildProcess(t + kFontConverterProgram, {kFontConverterScript}, t, place.timeoutSeconds);
    // Checked in this order: not started, timed out, killed by a signal, then a non-zero exit
    // status, which carries the end of stderr when there is any.
    if (!run.started) return Failure(fontPath, "The font converter could not be started: " + run.error);
    if (run.timedOut) return Failure(fontPath, "The font converter did not finish in time and was stopped.");
    if (run.signal) return Failure(fontPath, "The font converter stopped on signal " + std::to_string(run.signal) + ".");
    if (run.exitStatus != 0) {
        std::string why = "The font converter failed (exit status " + std::to_string(run.exitStatus) + ")";
        if (!run.errorOutput.empty()) why += ": " + run.errorOutput;
        return Failure(fontPath, why);
    }
    if (!IsRegularFile(movie)) return Failure(fontPath, "The font converter wrote no font movie.");
    auto info = ReadFontMovieFile(movie);
    if (!info) return Failure(fontPath, "The converter's output is not a valid font movie: " + info.Error().Text());
    // The converter keeps a space even for a font without one (drawn with the
    // font's missing-glyph box); a movie with nothing else draws no text at all.
    if (std::all_of(info->codes.begin(), info->codes.end(), [](uint16_t c) { return c == ' '; }))
        return Failure(fontPath, "The font has none of the characters that the converter's script asks for.");

    FontConversionResult r;
    r.status = FontConversionStatus::Converted;
    // ImportCustomFont replaces this with the name of the file the importer actually wrote.
    r.fontName = std::string(kExternalFontPrefix) + kCustomFontMovie;
    r.movie = *info;
    return r;
}

std::string* MenuFontNameField(CMenuProperties* props) {
    // Only these two property classes have a font name field.
    if (auto* hs = dynamic_cast<CMenuPropertiesHorAndSlide*>(props)) return &hs->m_strFontName;
    if (auto* mac = dynamic_cast<CMenuProp_MacHorSlider_pro_v_2_0*>(props)) return &mac->m_strFontName;
    return nullptr;
}

FontConversionResult ImportCustomFont(const std::string& chosenPath, const FontMediaImporter& importMedia,
                                      const FontConversionPlace& place) {
    // The default result is Cancelled, and its chosenFolder stays "".
    if (chosenPath.empty()) return FontConversionResult{};  // cancelled
    FontConversionResult r = ConvertFontFile(chosenPath, place);
    // Set before the check so that a failed conversion still names the folder.
    r.chosenFolder = GetFolderOfPath(chosenPath);
    if (!r.ok()) return r;
    // A missing importer counts like a copy that failed.
    const std::string media = importMedia ? importMedia(place.scratchFolder + kCustomFontMovie) : "";
    if (media.empty()) {
        FontConversionResult failed = Failure(chosenPath, "The font movie cannot be copied into the menu's media folder.");
        failed.chosenFolder = r.chosenFolder;
        return failed;
    }
    r.mediaPath = media;
    // Taken from the imported file's name, so a different name chosen by the importer is followed.
    r.fontName = std::string(kExternalFontPrefix) + FileNameOf(media);
    // The page runtime draws with the web font; without it the page plays the movie instead.
    const std::string webFont = place.scratchFolder + kCustomWebFont;
    // importMedia is set here, because an empty importer has already returned above; a failed copy
    // leaves webFontPath "".
    if (IsRegularFile(webFont)) r.webFontPath = importMedia(webFont);
    return r;
}

FontConversionResult ConvertCustomFont(CMenuProperties* props, const std::string& chosenPath,
                                       const FontMediaImporter& importMedia, const FontConversionPlace& place,
                                       const FontNameSetter& setFontName) {
    if (chosenPath.empty()) return FontConversionResult{};  // cancelled
    std::string* field = MenuFontNameField(props);
    // Checked before any conversion, so nothing is written to the scratch folder or the media for
    // such a menu.
    if (!field) {
        FontConversionResult r = Failure(chosenPath, "This menu type has no font setting.");
        r.chosenFolder = GetFolderOfPath(chosenPath);
        return r;
    }
    FontConversionResult r = ImportCustomFont(chosenPath, importMedia, place);
    if (!r.ok()) return r;
    // The setter lets the caller store the name as an undoable edit; without it the field is set
    // directly and the menu is marked modified.
    if (setFontName) {
        setFontName(*field, r.fontName);
    } else {
        *field = r.fontName;
        props->SetGeneralModified(true);
    }
    return r;
}
