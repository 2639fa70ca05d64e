// larkspire-fontconv SCRIPT
// Turns a TrueType (or OpenType) font into a font movie for the menu movies,
// as the script in the current folder says (see ConverterScript.h).
// Exit status: 0 written, 1 failed (reason on stderr), 2 usage error.
#include "ConverterScript.h"
#include "FontMovieWriter.h"
#include "FontOutlines.h"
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
    std::string error;
    auto script = ParseConverterScript(text.str(), error);
    if (!script) return Fail(std::string(argv[1]) + ": " + error);

    EmbeddedFont font;
    if (!LoadFontOutlines(script->input, script->codePoints, font, error)) return Fail(error);
    if (!script->fontName.empty()) font.name = script->fontName;
    if (font.name.empty()) font.name = script->className;

    std::vector<uint8_t> movie;
    try {
        movie = WriteFontMovie(font, script->className);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    // The output is checked as the program will check it before writing it.
    if (!ReadFontMovie(movie, error)) return Fail("the written movie does not read back: " + error);

    // Written beside the target and renamed, so a failed write leaves no half movie.
    const std::string temp = script->output + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return Fail("cannot write " + temp);
        }
    }
    if (std::rename(temp.c_str(), script->output.c_str()) != 0) {
        std::remove(temp.c_str());
        return Fail("cannot write " + script->output);
    }
    std::printf("%s: %zu glyphs, font \"%s\", class %s, %zu bytes\n", script->output.c_str(), font.glyphs.size(),
                font.name.c_str(), script->className.c_str(), movie.size());
    return 0;
}
