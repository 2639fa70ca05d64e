// scramble / unscramble: convert between a clear menu_data.xml text and the
// scrambled container the program and the menu movies read.
#include "CliCommand.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/Prompt.h"
#include "platform/Text.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

namespace {

// Writes text to the named file, or to stdout when path is empty. Any failure is reported through
// the prompt and the function returns false.
bool WriteOut(CPrompt& prompt, const std::string& path, const std::string& text) {
    std::FILE* f = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
    if (!f) {
        ShowMessage(prompt, "Can not write " + path + ": " + SystemErrorText(errno));
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // stdout is flushed rather than closed. A file is closed even after a short write, and either
    // failure makes the result false.
    ok = (path.empty() ? std::fflush(f) == 0 : std::fclose(f) == 0) && ok;
    if (!ok) ShowMessage(prompt, "Can not write " + (path.empty() ? std::string("standard output") : path));
    return ok;
}

int RunScramble(CliContext& ctx) {
    std::vector<std::string> pos = CliArgs(ctx.args).Positionals();
    if (pos.size() != 2) throw CliUsageError{"IN and OUT expected"};
    CXMLManager manager;
    pugi::xml_document doc;
    // The source keeps its line layout inside the container, as the program
    // keeps it when it rewrites a loaded menu.
    std::string source;
    // A read failure becomes the load-file error and a parse failure keeps the parser's status.
    // Both reach the error message below.
    CStatus done = ReadRegularFile(pos[0], source) ? XmlParseString(doc, source).Status() : CError(kXmlErrLoadFile);
    if (done) {
        pugi::xml_node root = doc.document_element();
        // Only a document whose root element is menu is scrambled; any other root fails before OUT
        // is written.
        if (XmlGetNodeName(root) != "menu") {
            ShowMessage(ctx.prompt, pos[0] + ": the root element is not menu");
            return kCliFailed;
        }
        done = manager.SaveScrambledDocument(root, pos[1]);
    }
    if (!done) {
        ShowMessage(ctx.prompt, done.Error().Text());
        return kCliFailed;
    }
    return kCliOk;
}

int RunUnscramble(CliContext& ctx) {
    std::vector<std::string> pos = CliArgs(ctx.args).Positionals();
    // One or two positionals are accepted. With only IN, the clear text goes to stdout.
    if (pos.empty() || pos.size() > 2) throw CliUsageError{"IN [OUT] expected"};
    std::string clear;
    CXMLManager manager;
    pugi::xml_document container;
    CResult<pugi::xml_node> root = manager.LoadDocument(container, pos[0]);
    // A file that loads as XML but yields no clear text is rejected with its own message, before
    // any unscrambling.
    if (root && !manager.ContainerClearText(*root, clear)) {
        ShowMessage(ctx.prompt, pos[0] + ": not a scrambled menu container");
        return kCliFailed;
    }
    if (root) root = manager.UnscrambleMenuRoot(*root);  // the clear text must parse
    // A load failure or an unscramble failure ends here with that error's text, and nothing is
    // written.
    if (!root) {
        ShowMessage(ctx.prompt, root.Error().Text());
        return kCliFailed;
    }
    // The output always ends in a newline: an empty text becomes "\n", "...</menu>" gains one, and
    // text that already ends in "\n" is left as it is.
    if (clear.empty() || clear.back() != '\n') clear += '\n';
    return WriteOut(ctx.prompt, pos.size() == 2 ? pos[1] : std::string(), clear) ? kCliOk : kCliFailed;
}

}  // namespace

LK_CLI_COMMAND(scramble, "IN OUT", "clear menu XML (its menu element) -> scrambled menu_data.xml container",
               RunScramble);
LK_CLI_COMMAND(unscramble, "IN [OUT]", "scrambled menu_data.xml container -> clear text (stdout without OUT)",
               RunUnscramble);
