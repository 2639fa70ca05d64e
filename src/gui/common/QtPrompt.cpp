/*
 * Answers the core's prompt calls with modal Qt dialogs parented to m_pParent. Paths come back as
 * UTF-8 std::string and cancelled dialogs as std::nullopt, and FileDialogFilter builds the filter
 * string that both file dialogs use.
 */
#include "QtPrompt.h"

#include "QtText.h"
#include "SkinChangeDialog.h"
#include "platform/Text.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

PromptAnswer CQtPrompt::MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                                   PromptIcon icon) {
    QMessageBox box(m_pParent);
    box.setWindowTitle(Q(caption.empty() ? std::string("Larkspire") : caption));
    // Messages name files and texts from other people's projects: shown as they
    // are, never as markup, with control characters made visible.
    box.setTextFormat(Qt::PlainText);
    box.setText(Q(EscapeControls(text)));
    box.setAccessibleName(box.windowTitle());
    switch (icon) {
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::None: break;
    }
    switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Closing the box with its close button or Escape means Cancel (or No without Cancel).
    if (buttons == PromptButtons::YesNo) box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    // Any other result, such as Cancel or a box closed without a button, becomes Cancel, except
    // that an Ok-only box always answers Ok.
    default: return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
}

QString FileDialogFilter(const FileDialogRequest& request) {
    QStringList parts;
    for (const auto& [label, patterns] : request.filters) {
        QString pattern = Q(patterns);
        // Semicolons become spaces, and a label that has a bracket keeps only its text before the
        // first '('; for example, ("Projects (*.lkp)", "*.lkp;*.lk2") gives "Projects (*.lkp
        // *.lk2)".
        pattern.replace(';', ' ');
        // Labels that already name their patterns are kept as they are.
        parts << (Q(label).contains('(') ? Q(label).section('(', 0, 0).trimmed() + " (" + pattern + ")"
                                         : Q(label) + " (" + pattern + ")");
    }
    return parts.join(";;");
}

std::optional<std::string> CQtPrompt::OpenFile(const FileDialogRequest& request) {
    const QString path = QFileDialog::getOpenFileName(m_pParent, Q(request.title), Q(request.startFolder),
                                                      FileDialogFilter(request));
    if (path.isEmpty()) return std::nullopt;
    return S(path);
}

std::optional<std::string> CQtPrompt::SaveFile(const FileDialogRequest& request) {
    QString start = Q(request.startFolder);
    // The default name is joined to the start folder so the dialog opens there with the name
    // filled in; with no folder, the name alone is used.
    if (!request.defaultName.empty()) start = start.isEmpty() ? Q(request.defaultName) : start + "/" + Q(request.defaultName);
    QFileDialog dialog(m_pParent, Q(request.title), start, FileDialogFilter(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt adds this suffix when the typed name has none.
    dialog.setDefaultSuffix(Q(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(dialog.selectedFiles().first());
}

std::optional<std::string> CQtPrompt::BrowseFolder(const std::string& title, const std::string& startFolder) {
    const QString path = QFileDialog::getExistingDirectory(m_pParent, Q(title), Q(startFolder));
    if (path.isEmpty()) return std::nullopt;
    // A chosen folder always ends in '/'.
    return S(path.endsWith('/') ? path : path + "/");
}

std::optional<uint32_t> CQtPrompt::ChooseColour(uint32_t initial) {
    // The core's colours are 0x00BBGGRR.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, m_pParent);
    // An invalid colour means the dialog was cancelled.
    if (!c.isValid()) return std::nullopt;
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

SkinChangeAnswer CQtPrompt::AskSkinChange(int currentChoice, bool remember) {
    CSkinChangeDialog dialog(currentChoice, remember, m_pParent);
    return dialog.Ask();
}
