#pragma once
// Setting tables: each row ties one XML attribute (or the text of a child
// element) to one member of an owner object, with its value encoding. The same
// rows drive reading, writing and copying, so a setting is listed once; the
// rows stand in the order the attributes are written.
//
// Tables are lists of lines (kept in .def files)
//   LK_ELEMENT(path, rule)
//   LK_SETTING(kind, attribute, member, flags, movie field)
// included into an array of rows of the owner class:
//
//   LK_SETTING_TABLE(HorSlideLevel, Rows)
//   #include "menutypes/tables/HorSlideLevel.def"
//   LK_SETTING_TABLE_END
//
// The movie field is the field of the movies' settings class that the readers
// generated from the same files fill (empty: the movies read the value by hand
// or not at all).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <pugixml.hpp>

#include "xml/XmlSink.h"

enum class SettingKind : uint8_t { Element, Int, Real, Bool, Colour, Saturation, String, Text };

// How an Element row treats its element when it is missing. The rows up to the
// next Element row belong to it; rows before the first one to the base node.
enum SettingRule : uint8_t {
    kRequired,  // reading and writing stop there and report false
    kOptional,  // its rows are skipped
    kCreate,    // its rows are skipped on reading; writing makes it (last child)
};

enum SettingFlag : uint8_t {
    kPlain = 0,
    kIfSet = 1,           // read only when the attribute is there and not empty
    kGatesNext = 2,       // empty or missing: neither this row nor the next is read
    kResetOnRead = 4,     // reading starts from the owner's default value
    kWriteOnly = 8,       // written for the movie, never read back
    kReadOnly = 16,       // read, left alone on writing
    kEmptyIsDefault = 32, // an empty string reads and writes as the default
    kCrLf = 64,           // Text: every line feed is held as CR LF
};

using SettingField = std::variant<int32_t*, uint32_t*, double*, bool*, std::string*>;

template <class Owner>
struct SettingRow {
    SettingKind kind;
    // Attribute name; for Element rows a path of child elements ("a/b") under
    // the base node; for Text rows the name of the child element.
    const char* name;
    uint8_t flags;                 // SettingFlag bits; the SettingRule for Element rows
    SettingField (*bind)(Owner&);  // null for Element rows
    const char* movieField;        // "" when the generated movie readers skip the row
};

template <SettingKind K> struct SettingValueOf;
template <> struct SettingValueOf<SettingKind::Int> { using type = int32_t; };
template <> struct SettingValueOf<SettingKind::Real> { using type = double; };
template <> struct SettingValueOf<SettingKind::Bool> { using type = bool; };
template <> struct SettingValueOf<SettingKind::Colour> { using type = uint32_t; };
template <> struct SettingValueOf<SettingKind::Saturation> { using type = int32_t; };
template <> struct SettingValueOf<SettingKind::String> { using type = std::string; };
template <> struct SettingValueOf<SettingKind::Text> { using type = std::string; };

// A member of the wrong type for its kind does not compile.
template <SettingKind K>
SettingField BindSetting(typename SettingValueOf<K>::type& member) {
    return &member;
}

// Defines the static member function `function` of `Owner` that returns the
// rows listed (#include) between this line and LK_SETTING_TABLE_END.
#define LK_SETTING_TABLE(Owner, function)                  \
    std::span<const SettingRow<Owner>> Owner::function() { \
        static const SettingRow<Owner> rows[] = {
#define LK_SETTING_TABLE_END \
    };                       \
    return rows;             \
    }

#define LK_ELEMENT(path, rule) {SettingKind::Element, path, rule, nullptr, ""},
// The movie field is spelled after expansion, so a shared row list can name
// its movie object through a macro (LK_MOVIE_TIMING.waitMode).
#define LK_MOVIE_FIELD_TEXT(field) #field
#define LK_MOVIE_FIELD(field) LK_MOVIE_FIELD_TEXT(field)
#define LK_SETTING(kind, attribute, member, flags, movieField) \
    {SettingKind::kind, attribute, flags,                      \
     [](auto& o) { return BindSetting<SettingKind::kind>(o.member); }, LK_MOVIE_FIELD(movieField)},

namespace setting_detail {
// The element at `path` under `base`; with `create`, missing steps are made.
pugi::xml_node FindPath(pugi::xml_node base, const char* path, bool create);
// One row's value; `defaults` is the owner's default (only used with the flags that need it).
void ReadValue(SettingKind kind, uint8_t flags, pugi::xml_node node, const char* name, SettingField field,
               SettingField defaults);
void WriteValue(SettingKind kind, uint8_t flags, pugi::xml_node node, const char* name, SettingField field,
                SettingField defaults);
void CopyValue(SettingField to, SettingField from);
// The attribute text of a value row.
std::string ValueText(SettingKind kind, SettingField field);
bool NeedsDefault(uint8_t flags);
bool IsGateClosed(pugi::xml_node node, const char* name);
}  // namespace setting_detail

// The row's member in a default-made owner, for the flags that need it
// (owners that cannot be made alone have no defaults: their rows use neither flag).
template <class Owner>
SettingField DefaultField(const SettingRow<Owner>& row) {
    if constexpr (std::is_default_constructible_v<Owner> && !std::is_abstract_v<Owner>) {
        if (!setting_detail::NeedsDefault(row.flags)) return {};
        static Owner* const defaults = new Owner();  // never freed: no order of destruction at exit
        return row.bind(*defaults);
    }
    return {};
}

// Reads the rows from `base` into `owner`; false when a kRequired element is
// missing (the rows before it stay read).
template <class Owner>
bool ReadSettings(std::span<const SettingRow<Owner>> rows, pugi::xml_node base, Owner& owner) {
    pugi::xml_node node = base;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingRow<Owner>& r = rows[i];
        if (r.kind == SettingKind::Element) {
            node = setting_detail::FindPath(base, r.name, false);
            if (!node && r.flags == kRequired) return false;
            continue;
        }
        if (!node || (r.flags & kWriteOnly)) continue;
        if ((r.flags & kGatesNext) && setting_detail::IsGateClosed(node, r.name)) {
            ++i;
            continue;
        }
        setting_detail::ReadValue(r.kind, r.flags, node, r.name, r.bind(owner), DefaultField(r));
    }
    return true;
}

// Writes the rows of `owner` under `base`; false when a kRequired element is
// missing (the rows before it stay written).
template <class Owner>
bool WriteSettings(std::span<const SettingRow<Owner>> rows, pugi::xml_node base, const Owner& owner) {
    Owner& source = const_cast<Owner&>(owner);  // bind is shared with reading; nothing is changed
    pugi::xml_node node = base;
    for (const SettingRow<Owner>& r : rows) {
        if (r.kind == SettingKind::Element) {
            node = setting_detail::FindPath(base, r.name, r.flags == kCreate);
            if (!node && r.flags == kRequired) return false;
            continue;
        }
        if (!node || (r.flags & kReadOnly)) continue;
        setting_detail::WriteValue(r.kind, r.flags, node, r.name, r.bind(source), DefaultField(r));
    }
    return true;
}

// Puts the attributes of the rows on the element `sink` has just opened; for
// rows without Element rows (a section), written in row order.
template <class Owner>
void WriteSettings(std::span<const SettingRow<Owner>> rows, CXmlSink& sink, const Owner& owner) {
    Owner& source = const_cast<Owner&>(owner);
    for (const SettingRow<Owner>& r : rows)
        if (r.bind && !(r.flags & kReadOnly)) sink.Attribute(r.name, setting_detail::ValueText(r.kind, r.bind(source)));
}

// The rows that follow the Element row `path` up to the next Element row; for
// "" the rows before the first one.
template <class Owner>
std::span<const SettingRow<Owner>> SettingSection(std::span<const SettingRow<Owner>> rows, std::string_view path) {
    size_t begin = 0;
    if (!path.empty()) {
        while (begin < rows.size() && !(rows[begin].kind == SettingKind::Element && rows[begin].name == path)) ++begin;
        if (begin < rows.size()) ++begin;
    }
    size_t end = begin;
    while (end < rows.size() && rows[end].kind != SettingKind::Element) ++end;
    return rows.subspan(begin, end - begin);
}

// The Element row `path` and the rows that belong to it.
template <class Owner>
std::span<const SettingRow<Owner>> SettingBlock(std::span<const SettingRow<Owner>> rows, std::string_view path) {
    const std::span<const SettingRow<Owner>> section = SettingSection(rows, path);
    if (section.data() == rows.data()) return section.first(0);  // no such element
    return {section.data() - 1, section.size() + 1};
}

// Whether every kRequired element of the rows is there (to read or write all or nothing).
template <class Owner>
bool HasRequiredElements(std::span<const SettingRow<Owner>> rows, pugi::xml_node base) {
    for (const SettingRow<Owner>& r : rows)
        if (r.kind == SettingKind::Element && r.flags == kRequired && !setting_detail::FindPath(base, r.name, false))
            return false;
    return true;
}

// Copies the member of every row from `from` to `to`.
template <class Owner>
void CopySettings(std::span<const SettingRow<Owner>> rows, Owner& to, const Owner& from) {
    for (const SettingRow<Owner>& r : rows)
        if (r.bind) setting_detail::CopyValue(r.bind(to), r.bind(const_cast<Owner&>(from)));
}

// Every line feed that is not already preceded by a carriage return gets one.
std::string TextToCrLf(const std::string& text);
