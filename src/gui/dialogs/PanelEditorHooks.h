#pragma once
// The panels' editor hooks, answered with the HTML text and CSS editors.
// The editors record their own undo steps (each Apply, the OK), so a hook
// hands the panel nothing to store and returns as if cancelled.
#include <functional>
#include <optional>
#include <string>

class IMenuEditor;
class QWidget;

using HtmlTextHook = std::function<std::optional<std::string>(const std::string& text, bool showCancel)>;
using CssHook = std::function<std::optional<std::string>(const std::string& css)>;

// `text` is the panel's field itself: an accordion item's title or content,
// or the footer text of the current menu. A text found nowhere in the menu is
// edited as a copy and returned on OK for the panel to store.
HtmlTextHook MakeHtmlTextHook(IMenuEditor* editor, QWidget* parent);
CssHook MakeCssHook(IMenuEditor* editor, QWidget* parent);
