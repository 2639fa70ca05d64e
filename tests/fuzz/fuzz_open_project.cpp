// libFuzzer target: the input is a project file in memory. It is opened and
// checked as the program opens projects, its two XML files are read into memory
// as `info` reads them, and the menu is loaded from those bytes. Nothing is
// written to disk, so runs are fast and inputs can be large.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "menutypes/MenuFolder.h"
#include "menutypes/MenuProperties.h"
#include "project/ProjectArchive.h"
#include "xml/XMLManager.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CProjectArchiveReader archive;
    if (!archive.OpenBytes(bytes)) return 0;
    std::string menuXml, openXml;
    const bool haveMenu = archive.ReadEntry("menu_data.xml", menuXml);
    const bool haveOpen = archive.ReadEntry("open_menu_data.xml", openXml);
    // A checked archive reads the same however often an entry is read.
    std::string again;
    if (archive.ReadEntry("menu_data.xml", again) != haveMenu || again != menuXml) __builtin_trap();
    if (!haveMenu || !haveOpen) return 0;
    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadMenuFromBytes(manager, menuXml, openXml);
    return 0;
}
