// libFuzzer target: a menu folder made from arbitrary bytes is loaded and, when
// that works, saved again. Input layout: one mode byte, then the text of
// menu_data.xml and the text of open_menu_data.xml separated by the first NUL.
// Mode bit 0 set: the first text is the clear `menu` content and is stored in a
// proper scrambled container, so the type readers see it; clear: stored as is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "menutypes/MenuProperties.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "platform/Prompt.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

namespace {

class CSilentPrompt : public CPrompt {
public:
    PromptAnswer MessageBox(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
        return PromptAnswer::Ok;
    }
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> BrowseFolder(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    SkinChangeAnswer AskSkinChange(int, bool) override { return {}; }
};

const std::string& Folder() {
    static const std::string folder = [] {
        std::string f = (std::filesystem::temp_directory_path() / ("lkfuzz-" + std::to_string(getpid()) + "/")).string();
        std::filesystem::create_directories(f + "out/");
        // Held on the heap: the static string is already destroyed when exit handlers run.
        static const std::string* scratch = new std::string(f);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*scratch, ec);
        });
        return f;
    }();
    return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CSilentPrompt prompt;
    SetPrompt(&prompt);
    if (size < 1) return 0;
    const bool scramble = data[0] & 1;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t nul = rest.find('\0');
    std::string menuText = rest.substr(0, nul);
    std::string openText = nul == std::string::npos ? std::string() : rest.substr(nul + 1);

    const std::string& folder = Folder();
    if (scramble) {
        pugi::xml_document doc;
        if (!doc.load_string(menuText.c_str())) return 0;
        CXMLManager writer;
        try {
            writer.SaveScrambledDocument(doc.document_element(), folder + "menu_data.xml");
        } catch (const CXmlError&) {
            return 0;
        }
    } else {
        WriteFile(folder + "menu_data.xml", menuText);
    }
    WriteFile(folder + "open_menu_data.xml", openText);

    CXMLManager manager;
    std::unique_ptr<CMenuProperties> props = LoadMenuOrNull(manager, folder, false);
    if (!props) return 0;
    SaveMenu(manager, folder + "out/", props.get());
    std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(*props));
    return 0;
}
