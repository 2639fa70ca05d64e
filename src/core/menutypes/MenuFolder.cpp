#include "menutypes/MenuFolder.h"

#include <sys/stat.h>

#include "lang/Lang.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

namespace {

// open_menu_data.xml is loaded without its depth check: the item reader walks
// the structure anyway, so the check afterwards walks only the rest. Nothing
// else touches the document before the check, whatever the reading gave.
CResult<std::unique_ptr<CMenuProperties>> ReadMenuAndCheckDepth(CXMLManager& manager) {
    CResult<std::unique_ptr<CMenuProperties>> props = CreateMenuProperties(manager.m_pMenuRoot, manager.m_pOpenRoot);
    const int walked = props ? (*props)->m_nWalkedStructureLevels : -1;
    const pugi::xml_node structure = walked >= 0 ? XmlFindChild(manager.m_pOpenRoot, "menu_structure") : pugi::xml_node();
    XmlCheckDepth(manager.m_pOpenDoc, structure, walked);
    return props;
}

}  // namespace

CResult<std::unique_ptr<CMenuProperties>> LoadMenu(CXMLManager& manager, const std::string& folder,
                                                   bool bReadDescription) {
    const std::string menuPath = folder + "menu_data.xml";
    // Not a menu folder: no message. Only looked at, never opened here: a FIFO in
    // its place would block; the reader below refuses it with a message.
    struct stat st;
    if (::stat(menuPath.c_str(), &st) != 0) return CError();
    try {
        pugi::xml_node container = manager.LoadDocument(manager.m_pMenuDoc, menuPath);
        manager.m_pMenuRoot = manager.UnscrambleMenuRoot(container);
        if (!manager.m_pMenuRoot) return CError();  // clear text is not accepted
        manager.m_pOpenRoot =
            manager.LoadDocument(manager.m_pOpenDoc, folder + "open_menu_data.xml", kXmlErrLoadFile, false);
        if (!manager.m_pOpenRoot) {
            XmlCheckDepth(manager.m_pOpenDoc);
            return CError();
        }

        CResult<std::unique_ptr<CMenuProperties>> props = ReadMenuAndCheckDepth(manager);
        if (!props) return props;
        (*props)->m_strTemplateFolder = folder;

        if (bReadDescription) {
            pugi::xml_document description;
            pugi::xml_node root = manager.LoadDocument(description, folder + "description.xml", kXmlErrLoadDescription);
            (*props)->m_strPresetName = XmlGetAttribute(root, "name");
            (*props)->m_strPresetComments = XmlGetAttribute(root, "comments");
        }
        return props;
    } catch (const CXmlError& e) {
        return CError(e.Text());
    }
}

CResult<std::unique_ptr<CMenuProperties>> LoadMenuFromBytes(CXMLManager& manager, std::string_view menuBytes,
                                                            std::string_view openBytes) {
    try {
        pugi::xml_node container = manager.LoadDocumentBytes(manager.m_pMenuDoc, menuBytes);
        manager.m_pMenuRoot = manager.UnscrambleMenuRoot(container);
        if (!manager.m_pMenuRoot) return CError();
        manager.m_pOpenRoot = manager.LoadDocumentBytes(manager.m_pOpenDoc, openBytes, kXmlErrLoadFile, false);
        if (!manager.m_pOpenRoot) {
            XmlCheckDepth(manager.m_pOpenDoc);
            return CError();
        }
        return ReadMenuAndCheckDepth(manager);
    } catch (const CXmlError& e) {
        return CError(e.Text());
    }
}

CResult<std::unique_ptr<CMenuProperties>> CreateMenuProperties(pugi::xml_node menuRoot, pugi::xml_node openRoot) {
    if (!menuRoot || !openRoot || XmlGetNodeName(menuRoot) != "menu") return CError();
    const std::string type = XmlGetAttribute(menuRoot, "type");
    const std::string version = XmlGetAttribute(menuRoot, "program_version");
    const std::string openType = XmlGetAttribute(openRoot, "type");

    if (type != openType) return CError(GetPhrase(273) + type + "\n" + openType);
    if (!IsSupportedProgramVersion(version)) return CError(GetPhrase(429) + version);
    std::unique_ptr<CMenuProperties> props(CMenuPropertiesFactory::CreateByName(type));
    if (!props) return CError(GetPhrase(8) + type + "\"");
    props->ReadGeneralSettings(menuRoot);
    props->ReadBehaviourSettings(menuRoot);
    props->ReadMenuStructure(openRoot);
    return props;
}

CStatus SaveMenu(CXMLManager& manager, const std::string& folder, CMenuProperties* props) {
    if (!props || !manager.m_pMenuRoot || !manager.m_pOpenRoot || XmlGetNodeName(manager.m_pMenuRoot) != "menu")
        return CError();
    props->WriteGeneralSettings(manager.m_pMenuRoot);
    props->WriteBehaviourSettings(manager.m_pMenuRoot);
    props->WriteMenuStructure(manager.m_pOpenRoot);

    // Both files are attempted; a file that could not be written makes the
    // whole save fail, so callers never take a failed save for a good one.
    CError failures;
    // The menu's previous text lends its buffer to the new one; a save that fails
    // before the text exists leaves it empty, and then no medium counts as unused.
    manager.m_strOpenText = std::move(props->m_strOpenMenuDataXml);
    try {
        manager.SaveClearDocument(manager.m_pOpenDoc, folder + "open_menu_data.xml");
    } catch (const CXmlError& e) {
        failures.Append(CError(e.Text(), "XML Error!"));
    }
    props->m_strOpenMenuDataXml = std::move(manager.m_strOpenText);
    // Writing may rebuild the document, so the old root node may be gone.
    manager.m_pOpenRoot = pugi::xml_node();
    for (pugi::xml_node n = manager.m_pOpenDoc.last_child(); n && !manager.m_pOpenRoot; n = n.previous_sibling())
        if (n.type() == pugi::node_element) manager.m_pOpenRoot = n;
    try {
        manager.SaveScrambledDocument(manager.m_pMenuRoot, folder + "menu_data.xml");
    } catch (const CXmlError& e) {
        failures.Append(CError(e.Text(), "XML Error!"));
    }
    if (!failures.Silent()) return failures;
    return CStatus::Ok();
}

std::unique_ptr<CMenuProperties> LoadMenuOrNull(CXMLManager& manager, const std::string& folder, bool bReadDescription) {
    CResult<std::unique_ptr<CMenuProperties>> r = LoadMenu(manager, folder, bReadDescription);
    return r ? r.Take() : nullptr;
}
