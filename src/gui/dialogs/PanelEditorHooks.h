#pragma once
// The panels' editor hooks, answered with the HTML text and CSS editors. The
// editors apply their texts on their own (Apply and OK are undo steps of the
// document), so Apply followed by Cancel keeps what was applied; on OK the
// hook also hands back the text.
#include <functional>
#include <optional>
#include <string>

#include "panels/PanelHooks.h"

class CPrompt;
class IMenuEditor;
class QWidget;

using TextHook = std::function<std::optional<std::string>(const STextTarget& target)>;

// The picture question goes through `prompt` and starts in `imagesFolder` (both must outlive the hook).
TextHook MakeHtmlTextHook(IMenuEditor* editor, CPrompt& prompt, std::string& imagesFolder, QWidget* parent);
TextHook MakeCssHook(IMenuEditor* editor, QWidget* parent);
