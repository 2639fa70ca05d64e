#include "RecoveryDialog.h"

#include "QtText.h"
#include "lang/Lang.h"

#include <QDateTime>
#include <QLocale>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString T(const char* english, const char* russian) {
    return QString::fromUtf8(StartupLanguage() == LANG_RUSSIAN ? russian : english);
}
}  // namespace

CRecoveryDialog::CRecoveryDialog(const std::string& project, std::time_t lastChange, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(T("Recover unsaved changes", "Восстановление несохранённых изменений"));
    setAccessibleName(windowTitle());
    const QString what = project.empty() ? T("an untitled menu", "безымянное меню")
                                         : QString("\"%1\"").arg(QFileInfo(Q(project)).fileName());
    QString text = T("Larkspire ended without saving the changes to %1.", "Larkspire завершился, не сохранив изменения в %1.").arg(what);
    if (lastChange > 0)
        text += "\n" + T("The menu as it was at %1 can be recovered.", "Меню в состоянии на %1 можно восстановить.")
                           .arg(QLocale().toString(QDateTime::fromSecsSinceEpoch(lastChange), QLocale::ShortFormat));
    if (!project.empty()) text += "\n\n" + Q(project);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    layout->addWidget(label);

    auto* buttons = new QDialogButtonBox(this);
    m_pRecover = buttons->addButton(T("&Recover", "&Восстановить"), QDialogButtonBox::AcceptRole);
    m_pDiscard = buttons->addButton(T("&Discard", "&Удалить"), QDialogButtonBox::DestructiveRole);
    m_pRecover->setAccessibleName(T("Recover", "Восстановить"));
    m_pDiscard->setAccessibleName(T("Discard", "Удалить"));
    m_pRecover->setDefault(true);
    m_pRecover->setFocus();
    connect(m_pRecover, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Recover;
        accept();
    });
    connect(m_pDiscard, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Discard;
        accept();
    });
    layout->addWidget(buttons);
}

CRecoveryDialog::Answer CRecoveryDialog::Ask() {
    m_answer = Answer::Later;  // closed with Escape or the close box
    exec();
    return m_answer;
}
