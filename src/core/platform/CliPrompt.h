#pragma once
// Non-interactive prompt: messages go to stderr, questions take configured answers;
// file and colour questions are cancelled (a command takes its files as arguments).
#include "platform/Prompt.h"

class CCliPrompt : public CPrompt {
public:
    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon icon) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const std::string& title, const std::string& startFolder) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    SkinChangeAnswer AskSkinChange(int currentChoice, bool remember) override;

    // Answers given to questions; defaults: Yes for Yes/No(/Cancel), OK for OK/Cancel.
    PromptAnswer yesNoAnswer = PromptAnswer::Yes;
    PromptAnswer okCancelAnswer = PromptAnswer::Ok;
    SkinChangeAnswer skinChangeAnswer;
    bool quiet = false;                         // suppress stderr output
};
