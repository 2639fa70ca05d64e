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
    CPublishDlg dlg(settings, [&] { return menu.get(); }, [&](const std::string& folder, const std::string& page) {
        opened = folder + page;
        return true;
    });
    dlg.Model().m_strProgramFolder = program;
    dlg.Model().m_strWorkFolder = menuFolder;
    dlg.show();
    (method == "layered" ? dlg.m_radioLayered : method == "flying" ? dlg.m_radioFlying : dlg.m_radioSimple)->click();
    dlg.m_spinTop->setValue(std::stoi(argv[5]));
    dlg.m_spinLeft->setValue(std::stoi(argv[6]));
    dlg.m_spinZIndex->setValue(std::stoi(argv[7]));
    dlg.m_editPageTitle->setText(QString::fromUtf8(argv[8]));

    CScriptedPrompt prompt;
    prompt.fileAnswers.push_back(std::string(argv[3]));
    dlg.m_btnPublish->click();
    if (opened.empty()) return 1;
    std::printf("%s\n", opened.c_str());
    return 0;
}
