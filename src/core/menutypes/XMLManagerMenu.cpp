// The menu-level operations of CXMLManager: a menu folder to a properties
// object and back.
#include <fstream>

#include "lang/Lang.h"
#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "platform/Prompt.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

std::unique_ptr<CMenuProperties> CXMLManager::LoadMenu(const std::string& folder, bool bReadDescription) {
    const std::string menuPath = folder + "menu_data.xml";
    // Only the container file's presence is probed here; any CXmlError thrown by the loads below
    // is shown as a message and gives null.
    if (!std::ifstream(menuPath, std::ios::binary).is_open()) return nullptr;  // not a menu folder: no message
    try {
        pugi::xml_node container = LoadDocument(m_pMenuDoc, menuPath);
        m_pMenuRoot = UnscrambleMenuRoot(container);
        if (!m_pMenuRoot) return nullptr;  // clear text is not accepted
        m_pOpenRoot = LoadDocument(m_pOpenDoc, folder + "open_menu_data.xml");
        if (!m_pOpenRoot) return nullptr;

        // CreateMenuProperties checks both roots and reads every settings block;
        // m_strTemplateFolder then records the folder the kept documents came from, which
        // CMenuTemplates::Write later passes to Take to find or reload that folder's documents.
        std::unique_ptr<CMenuProperties> props = CreateMenuProperties(m_pMenuRoot, m_pOpenRoot);
        if (!props) return nullptr;
        props->m_strTemplateFolder = folder;

        // The description goes into a local document so the two kept documents stay untouched; its
        // name and comments become the preset's.
        if (bReadDescription) {
            pugi::xml_document description;
            pugi::xml_node root = LoadDocument(description, folder + "description.xml", kXmlErrLoadDescription);
            props->m_strPresetName = XmlGetAttribute(root, "name");
            props->m_strPresetComments = XmlGetAttribute(root, "comments");
        }
        return props;
    } catch (const CXmlError& e) {
        ShowMessage(e.Text());
        return nullptr;
    }
}

// Needs a `menu` root; the type attributes of both roots must match, the program_version must be
// supported and the factory must know the type, each failure showing a phrase and returning null.
// Reading runs general settings, then behaviour, then structure.
std::unique_ptr<CMenuProperties> CXMLManager::CreateMenuProperties(pugi::xml_node menuRoot, pugi::xml_node openRoot) {
    if (!menuRoot || !openRoot || XmlGetNodeName(menuRoot) != "menu") return nullptr;
    const std::string type = XmlGetAttribute(menuRoot, "type");
    const std::string version = XmlGetAttribute(menuRoot, "program_version");
    const std::string openType = XmlGetAttribute(openRoot, "type");

    if (type != openType) {
        ShowMessage(GetPhrase(273) + type + "\n" + openType);
        return nullptr;
    }
    if (!IsSupportedProgramVersion(version)) {
        ShowMessage(GetPhrase(429) + version);
        return nullptr;
    }
    std::unique_ptr<CMenuProperties> props(CMenuPropertiesFactory::CreateByName(type));
    if (!props) {
        ShowMessage(GetPhrase(8) + type + "\"");
        return nullptr;
    }
    props->ReadGeneralSettings(menuRoot);
    props->ReadBehaviourSettings(menuRoot);
    props->ReadMenuStructure(openRoot);
    return props;
}

// Writes into the documents kept by LoadMenu, so a save needs an earlier load that left both roots
// set.
bool CXMLManager::SaveMenu(const std::string& folder, CMenuProperties* props) {
    if (!props || !m_pMenuRoot || !m_pOpenRoot || XmlGetNodeName(m_pMenuRoot) != "menu") return false;
    props->WriteGeneralSettings(m_pMenuRoot);
    props->WriteBehaviourSettings(m_pMenuRoot);
    props->WriteMenuStructure(m_pOpenRoot);

    // Both files are attempted; a file that could not be written makes the
    // whole save fail, so callers never take a failed save for a good one.
    bool saved = true;
    try {
        SaveClearDocument(m_pOpenDoc, folder + "open_menu_data.xml");
    } catch (const CXmlError& e) {
        Prompt().MessageBox(e.Text(), "XML Error!", PromptButtons::Ok);
        saved = false;
    }
    // Writing re-parses the document, so the old root node is gone.
    m_pOpenRoot = pugi::xml_node();
    // The new root is the last element child of the re-parsed document, found by walking back from
    // the last child past any non-element nodes.
    for (pugi::xml_node n = m_pOpenDoc.last_child(); n && !m_pOpenRoot; n = n.previous_sibling())
        if (n.type() == pugi::node_element) m_pOpenRoot = n;
    // The menu file is still attempted after the open file failed, and m_pMenuRoot is left as it
    // is.
    try {
        SaveScrambledDocument(m_pMenuRoot, folder + "menu_data.xml");
    } catch (const CXmlError& e) {
        Prompt().MessageBox(e.Text(), "XML Error!", PromptButtons::Ok);
        saved = false;
    }
    return saved;
}
