#pragma once
// Shared by the menu type tests: fixture folders, DOM documents from text, the
// read and write slots run in loader order, and dumps of item trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "StatusAssert.h"
#include "TempDir.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuProperties.h"
#include "xml/XmlHelpers.h"

inline std::string MenuFixtureFolder(const std::string& type) {
    return std::string(LK_FIXTURES_DIR) + "/menus/" + type + "/";
}

// Copies the fixture's three XML files into dir/<name>/ and returns that folder.
inline std::string CopyMenuFixture(const TempDir& dir, const std::string& type, const std::string& name = "menu") {
    const std::string to = dir / (name + "/");
    std::filesystem::create_directories(to);
    for (const char* f : {"menu_data.xml", "open_menu_data.xml", "menu_data.source.xml"})
        std::filesystem::copy_file(MenuFixtureFolder(type) + f, to + f);
    return to;
}

// Parses `text` into `doc` and returns the root element (fails the test when it does not parse).
inline pugi::xml_node ParseDoc(pugi::xml_document& doc, const std::string& text) {
    pugi::xml_parse_result r = doc.load_string(text.c_str(), XmlPreserveFlags());
    EXPECT_TRUE(r) << r.description() << "\n" << text;
    return doc.document_element();
}

inline std::string ReadFixtureText(const std::string& type, const std::string& file) {
    return TempDir::Read(MenuFixtureFolder(type) + file);
}

// Every stored field of every item, depth-first, one line per item.
inline void DumpItems(const CFlashMenuItem* first, int depth, std::string& out) {
    for (const CFlashMenuItem* it = first; it; it = it->m_pNext) {
        auto* t = dynamic_cast<const CFlashMenuItemType0*>(it);
        out += std::string(depth, '.') + (t ? "" : "<not type0>");
        if (t)
            out += t->m_strText + "|" + t->m_strIcon + "|" + std::to_string(t->m_bTakeLevelColorizeData) + "|" +
                   std::to_string(t->m_clrColorizeNormal) + "," + std::to_string(t->m_clrColorizeMouseover) + "," +
                   std::to_string(t->m_clrColorizeSelected) + "|" + std::to_string(t->m_nSaturationNormal) + "," +
                   std::to_string(t->m_nSaturationMouseover) + "," + std::to_string(t->m_nSaturationSelected) +
                   "|" + t->m_strIllustrationClipPath + "@" + std::to_string(t->m_nIllustrationClipPosX) + "," +
                   std::to_string(t->m_nIllustrationClipPosY);
        out += "|" + it->m_strUrl + "|" + it->m_strOpenWindow + "|" + it->m_strCallFunctionName + "|" +
               it->m_strCallFunctionParameter + "\n";
        DumpItems(it->m_pFirstChild, depth + 1, out);
    }
}

inline std::string DumpTree(const CFlashMenuItem* root) {
    if (!root) return "<null>";
    std::string out;
    DumpItems(root->m_pFirstChild, 0, out);
    return out;
}

// The clear `menu` element and the open_menu_data.xml root, as the read and
// write slots see them.
struct MenuDocs {
    pugi::xml_document menuDoc, openDoc;
    pugi::xml_node menu, open;
    MenuDocs(const std::string& menuText, const std::string& openText) {
        menu = Must(XmlParseString(menuDoc, menuText));
        open = Must(XmlParseString(openDoc, openText));
    }
};

inline MenuDocs FixtureMenuDocs(const std::string& type) {
    return MenuDocs(ReadFixtureText(type, "menu_data.source.xml"), ReadFixtureText(type, "open_menu_data.xml"));
}

// The three reads, then the three writes, in the order the loader and saver use.
inline void ReadAll(CMenuProperties& m, MenuDocs& d) {
    ASSERT_TRUE(m.ReadGeneralSettings(d.menu));
    ASSERT_TRUE(m.ReadBehaviourSettings(d.menu));
    ASSERT_TRUE(m.ReadMenuStructure(d.open));
}

inline void WriteAll(CMenuProperties& m, MenuDocs& d) {
    ASSERT_TRUE(m.WriteGeneralSettings(d.menu));
    ASSERT_TRUE(m.WriteBehaviourSettings(d.menu));
    ASSERT_TRUE(m.WriteMenuStructure(d.open));
}

// Texts of the tree with nesting, e.g. "A(B;C);D".
inline std::string Outline(const CFlashMenuItem* first) {
    std::string out;
    for (const CFlashMenuItem* i = first; i; i = i->m_pNext) {
        if (i != first) out += ";";
        out += i->GetItemText();
        if (i->m_pFirstChild) out += "(" + Outline(i->m_pFirstChild) + ")";
    }
    return out;
}
