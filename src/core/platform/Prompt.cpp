#include "platform/Prompt.h"

#include "platform/CliPrompt.h"
#include "platform/Error.h"

namespace {
CPrompt* g_pPrompt = nullptr;
}

CPrompt& Prompt() {
    static CCliPrompt fallback;
    return g_pPrompt ? *g_pPrompt : fallback;
}

void SetPrompt(CPrompt* prompt) { g_pPrompt = prompt; }

void ShowMessage(const std::string& text, const std::string& caption) {
    Prompt().MessageBox(text, caption, PromptButtons::Ok, PromptIcon::None);
}

void ShowError(const CError& error) {
    for (const SErrorMessage& m : error.messages) Prompt().MessageBox(m.text, m.caption, PromptButtons::Ok, PromptIcon::None);
}
