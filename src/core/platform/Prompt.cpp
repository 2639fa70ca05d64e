/*
 * Routes a plain message, or each message of an error, to the prompt's OK box with no icon.
 */
#include "platform/Prompt.h"

#include "platform/Error.h"

void ShowMessage(CPrompt& prompt, const std::string& text, const std::string& caption) {
    prompt.MessageBox(text, caption, PromptButtons::Ok, PromptIcon::None);
}

void ShowError(CPrompt& prompt, const CError& error) {
    for (const SErrorMessage& m : error.messages) prompt.MessageBox(m.text, m.caption, PromptButtons::Ok, PromptIcon::None);
}
