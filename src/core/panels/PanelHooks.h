#pragma once
// What the panels ask of the rest of the program besides the grid and the
// document: dialogs that live in the GUI and lists owned by the main window.
// An empty hook counts as a dialog the user cancelled.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentChange.h"
#include "fonts/CustomFont.h"  // IsExternalFont: a font converted from the user's TrueType file

class CMenuProperties;
class CFlashMenuItem;

// A text the HTML or CSS editor changes: the field in the menu, the change a
// new text is, and whether the editor offers Cancel.
struct STextTarget {
    std::string* field = nullptr;
    SDocumentChange change;
    bool showCancel = true;
};

struct SPanelHooks {
    // The behaviour preset list must match the chosen HH or HV variant.
    std::function<void()> fillPresetList;
    // The tree shows the edited item (with its current text).
    std::function<void(CFlashMenuItem*)> selectMenuItem;
    // The HTML text editor and the CSS editor. They may apply texts on their
    // own (Apply); they return the text on OK, or nothing on Cancel. The panel
    // then stores what still differs as one more step.
    std::function<std::optional<std::string>(const STextTarget& target)> editHtmlText;
    std::function<std::optional<std::string>(const STextTarget& target)> editCss;
    // Lets the user pick a TrueType font and converts it into the menu's media;
    // the font name to store ("External custom_font.swf"), or nothing when cancelled.
    std::function<std::optional<std::string>()> convertCustomFont;
    // The effect presets of the additional images (not owned; may be null).
    const std::vector<CMenuProperties*>* effectPresets = nullptr;
};
