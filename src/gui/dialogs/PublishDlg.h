#pragma once
// The publish dialog: page name and title, the positioning method with its
// offsets, the HEAD and BODY code boxes with Copy buttons, Publish and Preview.
#include <QDialog>

#include <functional>
#include <memory>

#include "dialogs/DialogSupport.h"
#include "output/PublishModel.h"

class CMenuProperties;
class IMenuEditor;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CProgramSettings;
class CPrompt;

class CPublishDlg : public QDialog {
    Q_OBJECT
public:
    // `menu` gives the current menu (null: nothing to publish); `openPage`
    // shows the written page; `settings` (which must outlive the dialog) gives
    // the folders and holds the show-hints switch. The main window keeps one
    // dialog and runs it with exec() for each Publish command, after writing
    // the working copy.
    // The page question and what publishing reports go through `prompt` (which must outlive the dialog).
    CPublishDlg(CProgramSettings& settings, CPrompt& prompt, std::function<const CMenuProperties*()> menu,
                PageOpener openPage, QWidget* parent = nullptr);
    // The same on the document: its menu, and its folder as the source of the
    // menu files (taken again at each showing).
    CPublishDlg(CProgramSettings& settings, CPrompt& prompt, const IMenuEditor* editor, PageOpener openPage,
                QWidget* parent = nullptr);
    ~CPublishDlg() override;

    // Fields, code boxes and page writing. Its folders default to the
    // program's; tests point them elsewhere.
    CPublishModel& Model() { return *m_pModel; }

    QLineEdit* m_editPageName;
    QLineEdit* m_editPageTitle;
    QRadioButton* m_radioSimple;
    QRadioButton* m_radioLayered;
    QRadioButton* m_radioFlying;
    QSpinBox* m_spinTop;
    QSpinBox* m_spinLeft;
    QSpinBox* m_spinZIndex;
    QPlainTextEdit* m_editHead;
    QPlainTextEdit* m_editBody;
    QPushButton* m_btnCopyHead;
    QPushButton* m_btnCopyBody;
    QPushButton* m_btnPublish;
    QPushButton* m_btnPreview;
    QCheckBox* m_chkShowHints;

signals:
    // The show-hints setting was switched here; the main window's own switch follows it.
    void showHintsChanged(bool on);
    // Publish wrote `page` with the menu files beside it.
    void pagePublished(const QString& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetMethod(int positioning);
    void TakeFields();
    // Tells what publishing or the preview reported; true when the page was written.
    bool Report(const CResult<std::string>& written);
    void UpdateCode();
    void ShowCode();
    void CopyCode(bool head);
    void OnPublish();
    void OnPreview();

    CProgramSettings& m_settings;
    CPrompt& m_prompt;
    std::function<const CMenuProperties*()> m_getMenu;
    const IMenuEditor* m_pEditor = nullptr;
    std::unique_ptr<CCallbackPageViewer> m_pViewer;
    std::unique_ptr<CPublishModel> m_pModel;
    bool m_bFilling = false;
};
