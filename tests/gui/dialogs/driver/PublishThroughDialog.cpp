// Publishes a menu folder the way a user does in the publish dialog (method,
// offsets, title, Publish, file name), for the browser test that plays the page.
// Usage: lk_publish_dialog_driver PROGRAM_FOLDER MENU_FOLDER PAGE simple|layered|flying TOP LEFT Z TITLE
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdio>
#include <string>

#include "../DialogInput.h"
#include "ScriptedPrompt.h"
#include "dialogs/PublishDlg.h"
#include "settings/ProgramSettings.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 9) {
        std::fprintf(stderr, "usage: lk_publish_dialog_driver PROGRAM MENU PAGE METHOD TOP LEFT Z TITLE\n");
        return 2;
    }
    const std::string program = WithTrailingSlash(argv[1]);
    const std::string menuFolder = WithTrailingSlash(argv[2]);
    const std::string method = argv[4];
    CXMLManager manager;
    std::unique_ptr<CMenuProperties> menu = LoadMenuOrNull(manager, menuFolder, false);
    if (!menu) {
        std::fprintf(stderr, "cannot load %s\n", menuFolder.c_str());
        return 1;
    }
    std::string opened;
    CProgramSettings settings;
    CScriptedPrompt prompt;
    CPublishDlg dlg(settings, prompt, [&] { return menu.get(); }, [&](const std::string& folder, const std::string& page) {
        opened = folder + page;
        return true;
    });
    dlg.Model().m_strProgramFolder = program;
    dlg.Model().m_strWorkFolder = menuFolder;
    dlg.show();
    dialog_input::ClickMark(method == "layered"  ? dlg.m_radioLayered
                            : method == "flying" ? dlg.m_radioFlying
                                                 : dlg.m_radioSimple);
    // The offsets take keys only where the method enables them.
    const bool offsets = method != "simple";
    if ((offsets && !(dialog_input::TypeInto(dlg.m_spinTop, argv[5]) &&
                      dialog_input::TypeInto(dlg.m_spinLeft, argv[6]) &&
                      dialog_input::TypeInto(dlg.m_spinZIndex, argv[7]))) ||
        !dialog_input::TypeInto(dlg.m_editPageTitle, QString::fromUtf8(argv[8]))) {
        std::fprintf(stderr, "the typed values did not reach the dialog's boxes\n");
        return 1;
    }

    prompt.fileAnswers.push_back(std::string(argv[3]));
    dialog_input::ClickAt(dlg.m_btnPublish);
    if (opened.empty()) return 1;
    std::printf("%s\n", opened.c_str());
    return 0;
}
