/*
 * Carries out, row by row, the work that the setting table templates in the header drive: finding
 * element paths, reading and writing one value by its kind, copying a value between owners and
 * giving its attribute text. The flags of a row pick the steps of a read: kIfSet may skip it,
 * kResetOnRead loads the default first, and kEmptyIsDefault puts the default back afterwards. Text
 * rows use a child element's text, optionally kept as CR LF.
 */
#include "xml/SettingTable.h"

#include <cstring>
#include <string_view>

#include "xml/XmlHelpers.h"

namespace setting_detail {

// Splits the path at each '/' and steps down one child per part, so "a/b" finds "a" under base and
// then "b" under it. An empty path returns base itself. A missing step gives a null node unless
// `create`, which makes it instead.
pugi::xml_node FindPath(pugi::xml_node base, const char* path, bool create) {
    pugi::xml_node node = base;
    std::string_view rest = path;
    while (node && !rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string step(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        pugi::xml_node child = XmlFindChild(node, step);
        node = child || !create ? child : XmlCreateChild(node, step);
    }
    return node;
}

bool NeedsDefault(uint8_t flags) { return (flags & (kResetOnRead | kEmptyIsDefault)) != 0; }

bool IsGateClosed(pugi::xml_node node, const char* name) { return XmlGetAttribute(node, name).empty(); }

void ReadValue(SettingKind kind, uint8_t flags, pugi::xml_node node, const char* name, SettingField field,
               SettingField defaults) {
    // This comes before the reset, so a missing or empty attribute leaves the field exactly as it
    // was, not set to the default.
    if ((flags & kIfSet) && XmlGetAttribute(node, name).empty()) return;
    if (flags & kResetOnRead) CopyValue(field, defaults);
    switch (kind) {
    case SettingKind::Element: break;
    case SettingKind::Int: XmlReadInt(node, name, *std::get<int32_t*>(field)); break;
    case SettingKind::Real: XmlReadReal(node, name, *std::get<double*>(field)); break;
    case SettingKind::Bool: XmlReadBool(node, name, *std::get<bool*>(field)); break;
    case SettingKind::Colour: XmlReadColor(node, name, *std::get<uint32_t*>(field)); break;
    case SettingKind::Saturation: XmlReadSaturation(node, name, *std::get<int32_t*>(field)); break;
    case SettingKind::String: XmlReadString(node, name, *std::get<std::string*>(field)); break;
    case SettingKind::Text:
        // A missing child element leaves the text unchanged.
        if (pugi::xml_node child = XmlFindChild(node, name)) {
            std::string& text = *std::get<std::string*>(field);
            text = XmlGetText(child);
            if (flags & kCrLf) text = TextToCrLf(text);
        }
        break;
    }
    // Runs after the read, so an empty string from the file becomes the default; only String and
    // Text rows carry this flag's meaning.
    if ((flags & kEmptyIsDefault) && std::get<std::string*>(field)->empty()) CopyValue(field, defaults);
}

void WriteValue(SettingKind kind, uint8_t flags, pugi::xml_node node, const char* name, SettingField field,
                SettingField defaults) {
    switch (kind) {
    case SettingKind::Element: break;
    case SettingKind::Int: XmlWriteInt(node, name, *std::get<int32_t*>(field)); break;
    case SettingKind::Real: XmlWriteReal(node, name, *std::get<double*>(field)); break;
    case SettingKind::Bool: XmlWriteBool(node, name, *std::get<bool*>(field)); break;
    case SettingKind::Colour: XmlWriteColor(node, name, *std::get<uint32_t*>(field)); break;
    case SettingKind::Saturation: XmlWriteSaturation(node, name, *std::get<int32_t*>(field)); break;
    case SettingKind::String: {
        const std::string& value = *std::get<std::string*>(field);
        // An empty value writes the default's text, matching how it reads back.
        XmlWriteString(node, name, (flags & kEmptyIsDefault) && value.empty() ? *std::get<std::string*>(defaults) : value);
        break;
    }
    case SettingKind::Text: {
        pugi::xml_node child = XmlFindChild(node, name);
        // Reuses an existing child, so writing twice does not add a second element.
        XmlSetText(child ? child : XmlCreateChild(node, name), *std::get<std::string*>(field));
        break;
    }
    }
}

void CopyValue(SettingField to, SettingField from) {
    // Takes the pointer type from `to` and expects `from` to hold the same one, which rows bound
    // from the same member do.
    std::visit(
        [&](auto* target) {
            using Pointer = decltype(target);
            *target = *std::get<Pointer>(from);
        },
        to);
}

std::string ValueText(SettingKind kind, SettingField field) {
    switch (kind) {
    case SettingKind::Int: return XmlIntToText(*std::get<int32_t*>(field));
    case SettingKind::Real: return XmlRealToText(*std::get<double*>(field));
    case SettingKind::Bool: return XmlBoolToText(*std::get<bool*>(field));
    case SettingKind::Colour: return XmlColorToText(*std::get<uint32_t*>(field));
    case SettingKind::Saturation: return XmlSaturationToText(*std::get<int32_t*>(field));
    case SettingKind::String:
    case SettingKind::Text: return *std::get<std::string*>(field);
    case SettingKind::Element: break;
    }
    return {};
}

}  // namespace setting_detail

std::string TextToCrLf(const std::string& text) {
    std::string out;
    // Reserves about one extra byte per sixteen for the added CRs. For example, "a\nb\r\n" becomes
    // "a\r\nb\r\n", because only the first line feed lacks a CR.
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF that survived the parser stays as it is instead of
        // growing into CR CR LF on every read.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}
