#pragma once
// A prompt that answers every question at once, for the fuzz targets: the
// loaders may ask about what they read, and nobody is there to answer.
#include "platform/Prompt.h"

class CSilentPrompt : public CPrompt {
public:
    PromptAnswer MessageBox(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
        return PromptAnswer::Ok;
    }
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> BrowseFolder(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    SkinChangeAnswer AskSkinChange(int, bool) override { return {}; }
};
