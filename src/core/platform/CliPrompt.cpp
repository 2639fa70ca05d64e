/*
 * Answers prompts without a user. Messages go to stderr unless quiet is set, and questions return
 * the configured answers. File, folder and colour dialogs return nothing, as if the user had
 * cancelled them.
 */
#include "platform/CliPrompt.h"

#include "platform/Text.h"

#include <cstdio>

PromptAnswer CCliPrompt::MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                                    PromptIcon) {
    if (!quiet) {
        // Names and texts from someone else's files must not drive the terminal.
        const std::string shown = EscapeControls(text);
        // The default caption is left out, so only a caption of the caller's own prefixes the
        // text.
        if (!caption.empty() && caption != "Larkspire")
            std::fprintf(stderr, "%s: %s\n", EscapeControls(caption).c_str(), shown.c_str());
        else
            std::fprintf(stderr, "%s\n", shown.c_str());
    }
    switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        case PromptButtons::OkCancel: return okCancelAnswer;
        // A Yes/No question offers no Cancel, so a configured Cancel is turned into No.
        case PromptButtons::YesNo: return yesNoAnswer == PromptAnswer::Cancel ? PromptAnswer::No : yesNoAnswer;
        case PromptButtons::YesNoCancel: return yesNoAnswer;
    }
    // Reached only with a value outside the enum.
    return PromptAnswer::Ok;
}

std::optional<std::string> CCliPrompt::OpenFile(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> CCliPrompt::SaveFile(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> CCliPrompt::BrowseFolder(const std::string&, const std::string&) { return std::nullopt; }
std::optional<uint32_t> CCliPrompt::ChooseColour(uint32_t) { return std::nullopt; }
SkinChangeAnswer CCliPrompt::AskSkinChange(int, bool) { return skinChangeAnswer; }
