#pragma once
// A menu folder (menu_data.xml + open_menu_data.xml) to a properties object and
// back. The manager keeps the documents read, so that a later save writes the
// settings into the same templates. Failures come back as values.
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/Error.h"

class CMenuProperties;
class CXMLManager;

// A new properties object read from `folder` (ends with "/"). A silent error
// when the folder holds no menu_data.xml or its menu_data.xml is not a container.
CResult<std::unique_ptr<CMenuProperties>> LoadMenu(CXMLManager& manager, const std::string& folder,
                                                   bool bReadDescription);
// Builds the properties of the menu type named in both roots.
CResult<std::unique_ptr<CMenuProperties>> CreateMenuProperties(pugi::xml_node menuRoot, pugi::xml_node openRoot);
// LoadMenu on the two files' bytes already in memory (no description, no
// template folder).
CResult<std::unique_ptr<CMenuProperties>> LoadMenuFromBytes(CXMLManager& manager, std::string_view menuBytes,
                                                            std::string_view openBytes);
// Writes the menu into `folder` through the manager's documents. Both files are
// attempted; the error holds one message per file that could not be written.
CStatus SaveMenu(CXMLManager& manager, const std::string& folder, CMenuProperties* props);

// Load, the null pointer for any failure (messages dropped): for callers that
// only want the menu when there is one.
std::unique_ptr<CMenuProperties> LoadMenuOrNull(CXMLManager& manager, const std::string& folder,
                                                bool bReadDescription);
