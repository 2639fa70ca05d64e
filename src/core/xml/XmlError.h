#pragma once
// Errors of the XML layer travel as this exception; what() is the exact text
// that the menu-level operations show to the user.
#include <stdexcept>
#include <string>

inline constexpr const char kXmlErrCreateParser[] = "Unable to create XML parser object";
inline constexpr const char kXmlErrLoadFile[] = " Can not load XML-file";
inline constexpr const char kXmlErrLoadDescription[] = " Can not load description.xml";
inline constexpr const char kXmlErrLoadContainer[] = "Unable to load XML document into the parser";
inline constexpr const char kXmlErrSave[] = "Unable to save XML document";
inline constexpr const char kXmlErrTooDeep[] = "The XML document is nested deeper than 1000 levels";

class CXmlError : public std::runtime_error {
public:
    explicit CXmlError(const std::string& text) : std::runtime_error(text) {}
    std::string Text() const { return what(); }
};
