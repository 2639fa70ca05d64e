#include "platform/Prompt.h"

#include "platform/CliPrompt.h"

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
