#include "platform/CliPrompt.h"

#include <cstdio>

PromptAnswer CCliPrompt::MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                                    PromptIcon) {
    if (!quiet) {
        if (!caption.empty() && caption != "Larkspire")
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        case PromptButtons::OkCancel: return okCancelAnswer;
        case PromptButtons::YesNo: return yesNoAnswer == PromptAnswer::Cancel ? PromptAnswer::No : yesNoAnswer;
        case PromptButtons::YesNoCancel: return yesNoAnswer;
    }
    return PromptAnswer::Ok;
}

std::optional<std::string> CCliPrompt::OpenFile(const FileDialogRequest&) { return fileAnswer; }
std::optional<std::string> CCliPrompt::SaveFile(const FileDialogRequest&) { return fileAnswer; }
std::optional<std::string> CCliPrompt::BrowseFolder(const std::string&, const std::string&) { return fileAnswer; }
std::optional<uint32_t> CCliPrompt::ChooseColour(uint32_t) { return std::nullopt; }
SkinChangeAnswer CCliPrompt::AskSkinChange(int, bool) { return skinChangeAnswer; }
