#pragma once
// The texts of the XML layer's errors, exactly as the menu-level operations
// show them to the user.

inline constexpr const char kXmlErrCreateParser[] = "Unable to create XML parser object";
inline constexpr const char kXmlErrLoadFile[] = " Can not load XML-file";
inline constexpr const char kXmlErrLoadDescription[] = " Can not load description.xml";
inline constexpr const char kXmlErrLoadContainer[] = "Unable to load XML document into the parser";
inline constexpr const char kXmlErrSave[] = "Unable to save XML document";
inline constexpr const char kXmlErrTooDeep[] = "The XML document is nested deeper than 1000 levels";
