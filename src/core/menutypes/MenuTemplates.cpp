#include "menutypes/MenuTemplates.h"

#include <sys/stat.h>

#include "menutypes/MenuProperties.h"
#include "platform/Files.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"
#include "xml/XmlSink.h"

namespace {

// Tells a file apart from any other that may stand at its path later: a file is
// replaced by renaming a new one over it, which gives another inode.
struct SFileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{}, ctime{};
    bool operator==(const SFileStamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

SFileStamp Stamp(const std::string& path) {
    SFileStamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

// Stands in the kept document where the item elements go; the shell of the next
// write removes it as it would remove the items.
constexpr const char kMarkAttribute[] = "lk-items-written-here";
constexpr const char kMarkText[] = "<item lk-items-written-here=\"\"/>";

}  // namespace

struct CMenuTemplates::CEntry {
    std::string folder;  // whose files the documents stand for
    SFileStamp menuStamp, openStamp;
    CXMLManager manager;

    void StampFiles() {
        menuStamp = Stamp(folder + "menu_data.xml");
        openStamp = Stamp(folder + "open_menu_data.xml");
    }
    bool StandsFor(const std::string& f) const {
        return folder == f && menuStamp == Stamp(f + "menu_data.xml") && openStamp == Stamp(f + "open_menu_data.xml");
    }
};

CMenuTemplates::CMenuTemplates() = default;
CMenuTemplates::~CMenuTemplates() = default;

std::unique_ptr<CMenuTemplates::CEntry> CMenuTemplates::Take(const std::string& folder) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!(*it)->StandsFor(folder)) continue;
        std::unique_ptr<CEntry> entry = std::move(*it);
        m_entries.erase(it);
        return entry;
    }
    auto entry = std::make_unique<CEntry>();
    entry->folder = folder;
    entry->StampFiles();
    if (!entry->manager.LoadFolderDocuments(folder)) return nullptr;
    return entry;
}

CStatus CMenuTemplates::Write(const std::string& folder, CMenuProperties& props) {
    std::unique_ptr<CEntry> entry = Take(props.m_strTemplateFolder);
    if (!entry) return CError();
    CXMLManager& m = entry->manager;
    m.m_bDurable = false;
    if (!m.m_pMenuRoot || !m.m_pOpenRoot || XmlGetNodeName(m.m_pMenuRoot) != "menu") return CError();
    props.WriteGeneralSettings(m.m_pMenuRoot);
    props.WriteBehaviourSettings(m.m_pMenuRoot);
    pugi::xml_node structure;
    props.WriteMenuStructureShell(m.m_pOpenRoot, structure);

    // open_menu_data.xml: the kept document printed with a mark where the items
    // go, and the items' text put in its place. A structure that still holds an
    // `item` (a template with extra wrappers) keeps everything in the DOM, as
    // reading the file back would.
    std::string text = std::move(props.m_strOpenMenuDataXml);
    text.clear();
    std::string kept;  // the text that the kept document is read back from
    bool spliced = false;
    if (structure && !XmlFindChild(structure, "item")) {
        pugi::xml_node mark = structure.append_child("item");
        mark.append_attribute(kMarkAttribute);
        m.ClearDocumentTextInto(m.m_pOpenDoc, kept);
        const size_t at = kept.find(kMarkText);
        if (at != std::string::npos && kept.find(kMarkText, at + 1) == std::string::npos) {
            text.reserve(m.m_nOpenTextSize + m.m_nOpenTextSize / 16 + 4096);
            text.append(kept, 0, at);
            CXmlTextSink sink(text);
            props.WriteStructureItems(sink);
            text.append(kept, at + sizeof kMarkText - 1, std::string::npos);
            spliced = true;
        } else {
            structure.remove_child(mark);
        }
    }
    if (!spliced) {
        if (structure) {
            CXmlDomSink sink(structure);
            props.WriteStructureItems(sink);
        }
        m.ClearDocumentTextInto(m.m_pOpenDoc, text, m.m_nOpenTextSize);
    }
    m.m_nOpenTextSize = text.size();

    CError failures;
    std::string encoded;
    if (!WriteFileReplacing(folder + "open_menu_data.xml", m.EncodeClearText(m.m_pOpenDoc, text, encoded)))
        failures.Append(CError(kXmlErrSave, "XML Error!"));
    props.m_strOpenMenuDataXml = std::move(text);
    std::string keptBytes;
    const std::string& keptFile = m.EncodeClearText(m.m_pOpenDoc, spliced ? kept : props.m_strOpenMenuDataXml, keptBytes);

    // menu_data.xml: the container is checked by parsing it, and that parse is
    // the document a read of the file would give.
    const std::string container = m.ContainerText(m.m_pMenuRoot);
    const CResult<pugi::xml_node> containerRoot = m.LoadDocumentBytes(m.m_pMenuDoc, container, kXmlErrLoadContainer);
    if (!containerRoot)
        failures.Append(CError(containerRoot.Error().Text(), "XML Error!"));
    else if (!WriteFileReplacing(folder + "menu_data.xml", container))
        failures.Append(CError(kXmlErrSave, "XML Error!"));
    if (!failures.Silent()) return failures;  // the files are not what the documents say: read them next time

    // The documents become what reading the two files back gives (without the
    // items), so the next write starts where a fresh load would.
    // When they do not read back, the files are written all the same; the next write reads the folder.
    const CResult<pugi::xml_node> menuRoot = m.UnscrambleMenuRoot(*containerRoot);
    if (!menuRoot) return CStatus::Ok();
    m.m_pMenuRoot = *menuRoot;
    const CResult<pugi::xml_node> openRoot = m.LoadDocumentBytes(m.m_pOpenDoc, keptFile);
    if (!openRoot) return CStatus::Ok();
    m.m_pOpenRoot = *openRoot;
    entry->folder = folder;
    entry->StampFiles();
    m_entries.insert(m_entries.begin(), std::move(entry));
    if (m_entries.size() > 2) m_entries.pop_back();
    return CStatus::Ok();
}
