// set-font: the custom font flow of the font properties without the dialog.
#include "CliCommand.h"
#include "platform/Text.h"
#include "CliSession.h"

#include "document/MenuDocument.h"
#include "document/commands/ValueCommands.h"
#include "fileops/FileOps.h"
#include "fonts/CustomFont.h"
#include "lang/Lang.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/ProgramSettings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A scratch folder of this run only, so a running editor's conversion is never disturbed.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "larkspire-font-XXXXXX").string();
        if (mkdtemp(tmpl.data())) m_path = tmpl + "/";
    }
    ~ScratchFolder() {
        if (m_path.empty()) return;
        CFileOps ops;
        ops.SetAskIfReadOnly(false);
        ops.Delete(m_path);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

int RunSetFont(CliContext& ctx) {
    CliArgs args(ctx.args);
    auto pos = args.Positionals();
    if (pos.size() != 2) throw CliUsageError{"FILE.lkp and FONT.ttf expected"};
    CliSession session(ctx);
    CMenuDocument& doc = session.Document();
    if (!session.OpenMenu(pos[0]) || IsDirectory(pos[0])) {
        std::fprintf(stderr, "Fail to open menu project!\n");
        return kCliFailed;
    }
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "larkspire-cli: cannot create a scratch folder\n");
        return kCliFailed;
    }
    FontConversionPlace place = FontConversionPlace::Installed(session.Settings().m_strProgramFolder);
    place.scratchFolder = scratch.Path();
    // The import is checked here: the project's copy must really be there.
    auto import = [&doc](const std::string& path) {
        const std::string media = doc.ImportMediaFile(path);
        return IsRegularFile(doc.WorkFolder() + media) ? media : std::string();
    };
    // The font name changes as one edit of the document, as in the font settings.
    auto setFontName = [&doc](std::string& field, const std::string& value) {
        doc.Push(MakeGeneralValueCommand<std::string>(GetPhrase(474), doc.Menu(), &field, value, "font_name"));
    };
    const FontConversionResult r = ConvertCustomFont(doc.Menu(), pos[1], import, place, setFontName);
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", EscapeControls(r.message).c_str());
        return kCliFailed;
    }
    if (!session.SaveAs(doc.ProjectPath())) return kCliFailed;
    // The name inside the font file is the font maker's text: shown, never obeyed.
    std::printf("%s: font \"%s\", %d glyphs\n", EscapeControls(r.fontName).c_str(),
                EscapeControls(r.movie.fontName).c_str(), r.movie.glyphCount);
    return kCliOk;
}

}  // namespace

LK_CLI_COMMAND_NAMED(set_font, "set-font", "FILE.lkp FONT.ttf",
                     "converts a TrueType font into the project's custom font movie and saves the project", RunSetFont);
