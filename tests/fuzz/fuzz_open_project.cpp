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
    const CResult<std::string> menuXml = archive.ReadEntry("menu_data.xml");
    const CResult<std::string> openXml = archive.ReadEntry("open_menu_data.xml");
    // A checked archive reads the same however often an entry is read.
    const CResult<std::string> again = archive.ReadEntry("menu_data.xml");
    if (again.ok() != menuXml.ok() || (again && *again != *menuXml)) __builtin_trap();
    if (!menuXml || !openXml) return 0;
    CXMLManager manager;
    CResult<std::unique_ptr<CMenuProperties>> loaded = LoadMenuFromBytes(manager, *menuXml, *openXml);
    return 0;
}
