// larkspire-fontconv SCRIPT
// Turns a TrueType (or OpenType) font into a font movie for the menu movies,
// as the script in the current folder says (see ConverterScript.h).
// Exit status: 0 written, 1 failed (reason on stderr), 2 usage error.
#include "ConverterScript.h"
#include "FontMovieWriter.h"
#include "FontOutlines.h"
#include "WebFontSubset.h"
#include "fonts/FontMovie.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "larkspire-fontconv: %s\n", message.c_str());
    return 1;
}

// Written beside the target and renamed, so a failed write leaves no half file.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: larkspire-fontconv SCRIPT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return Fail(std::string("cannot read the script ") + argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    auto script = ParseConverterScript(text.str());
    if (!script) return Fail(std::string(argv[1]) + ": " + script.Error().Text());

    EmbeddedFont font;
    if (CStatus loaded = LoadFontOutlines(script->input, script->codePoints, font); !loaded)
        return Fail(loaded.Error().Text());
    if (!script->fontName.empty()) font.name = script->fontName;
    if (font.name.empty()) font.name = script->className;

    CResult<std::vector<uint8_t>> written = WriteFontMovie(font, script->className);
    if (!written) return Fail(written.Error().Text());
    const std::vector<uint8_t> movie = written.Take();
    // The output is checked as the program will check it before writing it.
    if (const auto back = ReadFontMovie(movie); !back)
        return Fail("the written movie does not read back: " + back.Error().Text());

    std::vector<uint8_t> webFont;
    if (!script->webFont.empty()) {
        CResult<std::vector<uint8_t>> subset = WriteWebFontSubset(script->input, script->codePoints);
        if (!subset) return Fail(subset.Error().Text());
        webFont = subset.Take();
    }
    // The web font first: a movie is only there when everything asked for is.
    if (!script->webFont.empty() && !WriteWhole(script->webFont, webFont)) return Fail("cannot write " + script->webFont);
    if (!WriteWhole(script->output, movie)) return Fail("cannot write " + script->output);
    std::printf("%s: %zu glyphs, font \"%s\", class %s, %zu bytes\n", script->output.c_str(), font.glyphs.size(),
                font.name.c_str(), script->className.c_str(), movie.size());
    if (!script->webFont.empty()) std::printf("%s: %zu bytes\n", script->webFont.c_str(), webFont.size());
    return 0;
}
