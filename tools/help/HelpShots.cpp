// Draws the help pages' pictures of the dialogs from the real dialog classes,
// filled with the starter skins, so the pictures follow the program.
// Usage: lk_help_shots PROGRAM_FOLDER OUT_FOLDER
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdio>
#include <memory>

#include "dialogs/PreviewInBrowserDlg.h"
#include "dialogs/PublishDlg.h"
#include "dialogs/SitemapOptionDlg.h"
#include "dialogs/TextEditDlg.h"
#include "document/MenuEditor.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuProperties.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

namespace {
// Loads the skin folder Data/templates-/<skin>/ under the program folder, with the path passed
// through ResolveCaseInsensitive. It returns null when LoadMenuOrNull fails, and main treats that
// as a missing starter skin.
std::unique_ptr<CMenuProperties> LoadSkin(const std::string& program, const char* skin) {
    CXMLManager manager;
    return LoadMenuOrNull(manager, ResolveCaseInsensitive(program, std::string("Data/templates-/") + skin + "/"), false);
}

// Shows the widget and processes pending events so it is laid out and painted before grab()
// captures it. It prints the outcome and returns it so main can combine every result with &=.
bool Save(QWidget* w, const std::string& out, const char* name) {
    w->show();
    QApplication::processEvents();
    const bool ok = w->grab().save(QString::fromStdString(out + name));
    std::printf("%s%s %s\n", out.c_str(), name, ok ? "written" : "FAILED");
    return ok;
}

// Shows the dialogs only; nothing is written.
class CStillEditor : public IMenuEditor {
public:
    // Hands the loaded skin to the dialogs. Pushed undo commands are dropped, no listener is kept,
    // and media import and the work folder both yield empty strings.
    explicit CStillEditor(CMenuProperties* menu) : m_pMenu(menu) {}
    CMenuProperties* Menu() const override { return m_pMenu; }
    void Push(std::unique_ptr<CUndoCommand>) override {}
    int AddListener(Listener) override { return 0; }
    void RemoveListener(int) override {}
    std::string ImportMediaFile(const std::string&) override { return ""; }
    std::string WorkFolder() const override { return ""; }
    CMenuProperties* m_pMenu;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lk_help_shots PROGRAM_FOLDER OUT_FOLDER\n");
        return 2;
    }
    // The trailing slash lets Save form a file path by plain concatenation, out + name.
    const std::string program = WithTrailingSlash(argv[1]);
    const std::string out = WithTrailingSlash(argv[2]);
    CProgramSettings settings;
    // Only the program folder is set, so m_strImagesFolder keeps whatever CProgramSettings starts
    // with.
    settings.m_strProgramFolder = program;
    auto horizontal = LoadSkin(program, "Classic Blue HH");
    auto accordion = LoadSkin(program, "Accordion Soft");
    if (!horizontal || !accordion) {
        std::fprintf(stderr, "lk_help_shots: the starter skins are missing under %s\n", program.c_str());
        return 1;
    }
    bool ok = true;

    // The lambda captures horizontal by reference, which stays valid because the dialog lives no
    // longer than main.
    CPublishDlg publish(settings, [&] { return horizontal.get(); }, nullptr);
    publish.show();
    publish.m_editPageTitle->setText("My shop");
    publish.m_radioLayered->click();
    publish.m_spinTop->setValue(10);
    publish.m_spinLeft->setValue(20);
    publish.m_spinZIndex->setValue(5);
    // Using &= lets the remaining pictures still be drawn after one fails.
    ok &= Save(&publish, out, "publish.png");

    CPreviewInBrowserDlgHor style;
    style.show();
    style.m_radios[1]->setChecked(true);
    ok &= Save(&style, out, "sample_style.png");

    CSitemapOptionDlg sitemap(horizontal.get(), nullptr);
    sitemap.show();
    sitemap.findChild<QLineEdit*>()->setText("http://www.example.com/");
    ok &= Save(&sitemap, out, "sitemap.png");

    CStillEditor editor(accordion.get());
    // This yields null when the first top-level child is not an accordion item or there is none;
    // in that case the footer text dialog is used instead.
    auto* item = dynamic_cast<CFlashMenuItemAccordion*>(accordion->GetRootItem()->m_pFirstChild);
    std::unique_ptr<CTextEditDlg> text;
    if (item) text.reset(CTextEditDlg::ForItemContent(&editor, item, settings.m_strImagesFolder, nullptr));
    else text.reset(CTextEditDlg::ForFooter(&editor, settings.m_strImagesFolder, nullptr));
    // Appends sample HTML after the item's existing text so the picture shows formatted content.
    text->m_editText->setPlainText(text->m_editText->toPlainText() +
                                   "\n<p>Opening hours: <b>9 &ndash; 17</b></p>\n<img src=\"menu_data/icon_home.png\" />");
    ok &= Save(text.get(), out, "text_editor.png");
    // Returns 0 only when all four pictures were saved.
    return ok ? 0 : 1;
}
