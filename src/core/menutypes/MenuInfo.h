#pragma once
// Summary of a loaded menu for the command line and tools: type, program
// version, movie size and the item tree, as text or as one JSON object.
#include <string>

class CMenuProperties;

// {"type": code, "typeName": "...", "version": "...", "width": W, "height": H,
//  "items": [{"text", "url", "target", "pageCode", "children": [...]}]}
std::string FormatMenuInfoJson(const CMenuProperties& props);
// Human-readable form: a header and the item tree indented by depth.
std::string FormatMenuInfoText(const CMenuProperties& props);
// `text` as a quoted JSON string literal (UTF-8 passes through).
std::string MenuInfoJsonString(const std::string& text);
