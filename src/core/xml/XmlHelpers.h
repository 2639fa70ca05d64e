#pragma once
// DOM helpers and value encodings shared by every reader and writer of menu XML.
// A node argument may be empty (pugi::xml_node()); reads then give empty results
// and writes do nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/Error.h"

// ---- DOM access -----------------------------------------------------------

// Element and processing-instruction names as they stand; "#comment", "#text",
// "#cdata-section", "#document" for those node kinds; "" for an empty node.
std::string XmlGetNodeName(pugi::xml_node node);
// First child (document order) whose node name equals `name`, case-sensitive.
pugi::xml_node XmlFindChild(pugi::xml_node parent, const std::string& name);
// First following sibling whose node name equals `name`.
pugi::xml_node XmlFindNextSibling(pugi::xml_node node, const std::string& name);
// First child that is not a comment.
pugi::xml_node XmlFirstNonComment(pugi::xml_node parent);
// The attribute's value; "" when the node is not an element or lacks the attribute.
std::string XmlGetAttribute(pugi::xml_node node, const std::string& name);
// Sets or replaces the attribute (elements only).
void XmlSetAttribute(pugi::xml_node node, const std::string& name, const std::string& value);
// Appends a new element `name` as the last child; empty node when that is not possible.
pugi::xml_node XmlCreateChild(pugi::xml_node parent, const std::string& name);
// Value of the first child when it is a text or CDATA node; "" otherwise.
std::string XmlGetText(pugi::xml_node node);
// Replaces the whole content of the node by one text node.
void XmlSetText(pugi::xml_node node, const std::string& text);
// Removes the text children of `parent` that hold only blanks and line breaks:
// left between rewritten elements, they would pile up with every save.
void XmlRemoveBlankText(pugi::xml_node parent);
// Parses `text` into `doc` (replacing its content) with white space kept and
// returns the document's root element; empty node for an empty text. Fails
// with " Can not load XML-file" when the text does not parse.
CResult<pugi::xml_node> XmlParseString(pugi::xml_document& doc, const std::string& text);
// The node's XML text, without indentation or line breaks added.
std::string XmlNodeText(pugi::xml_node node);

// Menus nest a handful of levels. Far deeper documents are refused when they are
// loaded: code that walks or frees a tree recursively would run out of stack.
inline constexpr int kXmlMaxDepth = 1000;
// Empties `doc` and fails with kXmlErrTooDeep when it is deeper than kXmlMaxDepth.
CStatus XmlCheckDepth(pugi::xml_document& doc);
// The same, but the nodes below `walked` are not visited again: a reader has
// just gone through all of them and found `walkedLevels` levels there.
CStatus XmlCheckDepth(pugi::xml_document& doc, pugi::xml_node walked, int walkedLevels);

// Visits `first`, its following siblings and everything below them in document
// order, without recursion. `enter(node, state)` gets the state that was returned
// for the node's parent (`state` for the first level) and returns the state for
// the node's children. Returns the number of levels visited (0 when `first` is
// empty), so a reader that walks a subtree anyway also learns its depth.
template <class State, class Enter>
int XmlWalkFrom(pugi::xml_node first, State state, Enter&& enter) {
    if (!first) return 0;
    std::vector<State> states{state};  // states[k]: the state of level k + 1's parent
    int deepest = 1;
    pugi::xml_node n = first;
    while (n) {
        State entered = enter(n, states.back());
        if (pugi::xml_node child = n.first_child()) {
            states.push_back(entered);
            if (static_cast<int>(states.size()) > deepest) deepest = static_cast<int>(states.size());
            n = child;
            continue;
        }
        pugi::xml_node next = n.next_sibling();
        while (!next && states.size() > 1) {
            states.pop_back();
            n = n.parent();
            next = n.next_sibling();
        }
        n = next;
    }
    return deepest;
}

// Parse flags used for documents read from files and for texts parsed with
// white space preserved.
unsigned XmlLoadFlags();
unsigned XmlPreserveFlags();

// ---- value encodings --------------------------------------------------------
// Text form -> value: each reader returns whether it assigned `value`.
// Value -> text form: the writers.

// bool: "1"/"0"; reads 1/true/yes/enable and 0/false/no/disable, any case;
// other texts (also "") leave the value unchanged.
std::string XmlBoolToText(bool value);
bool XmlTextToBool(std::string_view text, bool& value);

// int: decimal. Reads the leading decimal number (leading blanks and a sign
// allowed, no digits give 0, out-of-range values saturate); "" leaves it unchanged.
std::string XmlIntToText(int32_t value);
bool XmlTextToInt(std::string_view text, int32_t& value);

// colour: held as 0x00BBGGRR, written "0x" + RRGGBB in upper-case hex; reads
// hexadecimal RRGGBB with or without 0x/0X, either case, up to the first other
// character; "" leaves it unchanged.
std::string XmlColorToText(uint32_t clr);
bool XmlTextToColor(std::string_view text, uint32_t& clr);
// Hexadecimal number as read for colours (0 when no digits).
uint32_t XmlParseHex(std::string_view text);

// real: default stream format (6 significant digits, shortest form, "C" locale
// whatever the process locale is). Reads the leading decimal number, 0.0 when
// there is none; always assigns.
std::string XmlRealToText(double value);
bool XmlTextToReal(std::string_view text, double& value);

// saturation percent: int 0-100 written as percent/100 in the real format;
// read as a real times 100, truncated toward zero. Always assigns.
std::string XmlSaturationToText(int32_t percent);
bool XmlTextToSaturation(std::string_view text, int32_t& percent);

// ---- attribute shortcuts: XmlGetAttribute/XmlSetAttribute plus the codec ----
bool XmlReadString(pugi::xml_node node, const std::string& name, std::string& value);  // always assigns
bool XmlReadBool(pugi::xml_node node, const std::string& name, bool& value);
bool XmlReadInt(pugi::xml_node node, const std::string& name, int32_t& value);
bool XmlReadColor(pugi::xml_node node, const std::string& name, uint32_t& clr);
bool XmlReadReal(pugi::xml_node node, const std::string& name, double& value);
bool XmlReadSaturation(pugi::xml_node node, const std::string& name, int32_t& percent);

void XmlWriteString(pugi::xml_node node, const std::string& name, const std::string& value);
void XmlWriteBool(pugi::xml_node node, const std::string& name, bool value);
void XmlWriteInt(pugi::xml_node node, const std::string& name, int32_t value);
void XmlWriteColor(pugi::xml_node node, const std::string& name, uint32_t clr);
void XmlWriteReal(pugi::xml_node node, const std::string& name, double value);
void XmlWriteSaturation(pugi::xml_node node, const std::string& name, int32_t percent);
