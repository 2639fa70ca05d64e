/*
 * Builds the start-up question about a menu left unsaved by an earlier run, naming its project or
 * an untitled menu, with its last change time when that is positive. Both buttons store their
 * answer before accept(), and Ask resets it to Later first, so closing without either button
 * reports Later.
 */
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

CRecoveryDialog::CRecoveryDialog(const std::string& project, std::time_t lastChange, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QText(EText::RecoverUnsavedChanges));
    setAccessibleName(windowTitle());
    // Only the file name goes into the sentence, in quotes; the full path follows below it.
    const QString what = project.empty() ? QText(EText::AnUntitledMenu)
                                         : QString("\"%1\"").arg(QFileInfo(Q(project)).fileName());
    QString text = QText(EText::LarkspireEndedWithoutSavingThe).arg(what);
    if (lastChange > 0)
        text += "\n" + QText(EText::TheMenuAsItWas)
                           .arg(QLocale().toString(QDateTime::fromSecsSinceEpoch(lastChange), QLocale::ShortFormat));
    if (!project.empty()) text += "\n\n" + Q(project);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    layout->addWidget(label);

    auto* buttons = new QDialogButtonBox(this);
    m_pRecover = buttons->addButton(QText(EText::Recover), QDialogButtonBox::AcceptRole);
    // Discard also closes through accept(), so only m_answer tells the two answers apart, not
    // exec's result.
    m_pDiscard = buttons->addButton(QText(EText::Discard), QDialogButtonBox::DestructiveRole);
    m_pRecover->setAccessibleName(QText(EText::RecoverName));
    m_pDiscard->setAccessibleName(QText(EText::DiscardName));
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
