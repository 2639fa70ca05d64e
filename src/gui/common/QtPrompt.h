#pragma once
// The prompt interface of the core, answered with Qt dialogs.
#include "platform/Prompt.h"

#include <QString>

class QWidget;

class CQtPrompt : public CPrompt {
public:
    explicit CQtPrompt(QWidget* parent = nullptr) : m_pParent(parent) {}
    void SetParent(QWidget* parent) { m_pParent = parent; }

    PromptAnswer MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                            PromptIcon icon) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const std::string& title, const std::string& startFolder) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    SkinChangeAnswer AskSkinChange(int currentChoice, bool remember) override;

private:
    QWidget* m_pParent;
};

// "Label (*.a *.b)" filters from the core's (label, "*.a;*.b") pairs.
QString FileDialogFilter(const FileDialogRequest& request);
