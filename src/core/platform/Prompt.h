#pragma once
// Everything GUI-free code shows or asks goes through this interface: Qt dialogs
// in the app, a scripted double in tests, non-interactive answers in the CLI.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    std::string title;
    std::string startFolder;                 // may be empty
    std::string defaultName;                 // save dialogs
    std::string defaultExtension;            // without dot, e.g. "lkp"
    std::vector<std::pair<std::string, std::string>> filters;  // (label, "*.png;*.jpg")
};

// The three choices of the skin change question, plus the remember flag.
struct SkinChangeAnswer {
    int choice = 2;          // 0, 1 or 2
    bool remember = false;
    bool accepted = true;    // false: the user closed the dialog (Cancel)
};

class CPrompt {
public:
    virtual ~CPrompt() = default;
    virtual PromptAnswer MessageBox(const std::string& text, const std::string& caption,
                                    PromptButtons buttons = PromptButtons::Ok,
                                    PromptIcon icon = PromptIcon::None) = 0;
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> BrowseFolder(const std::string& title, const std::string& startFolder) = 0;
    // Colour as 0x00BBGGRR.
    virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;
    virtual SkinChangeAnswer AskSkinChange(int currentChoice, bool remember) = 0;
};

// There is no process-wide prompt: the front end makes one and hands it to
// the controller layer, so code below it can only return what went wrong.

// Shortcut for the common OK box with the default caption "Larkspire".
void ShowMessage(CPrompt& prompt, const std::string& text, const std::string& caption = "Larkspire");

class CError;
// Shows each message of the error in turn (nothing for a silent one).
void ShowError(CPrompt& prompt, const CError& error);
