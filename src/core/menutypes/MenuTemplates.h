#pragma once
// The template documents that a menu is written into, kept between writes of
// the same folder: a write then costs the text of the menu, not a read of the
// folder's files as well. What is kept is what reading the files written last
// would give, less the item elements, which are written as text straight from
// the item tree.
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"

class CMenuProperties;

class CMenuTemplates {
public:
    CMenuTemplates();
    ~CMenuTemplates();
    CMenuTemplates(const CMenuTemplates&) = delete;
    CMenuTemplates& operator=(const CMenuTemplates&) = delete;

    // Writes both files of `props` into `folder` (ends with "/"), byte for byte
    // as SaveMenu does after LoadMenu of props.m_strTemplateFolder. That folder
    // is read only when no kept documents stand for its files as they are now.
    // Files are replaced whole but not flushed to disk (scratch copies).
    CStatus Write(const std::string& folder, CMenuProperties& props);

private:
    struct CEntry;
    std::unique_ptr<CEntry> Take(const std::string& folder);
    // Most recently written first; two, so that undoing a skin change finds the
    // documents of the skin before.
    std::vector<std::unique_ptr<CEntry>> m_entries;
};
