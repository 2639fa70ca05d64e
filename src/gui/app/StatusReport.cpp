/*
 * A status-bar widget with a selectable text label and an optional button. Show replaces the text
 * and the stored action together, and the button is visible only while an action is held, so a
 * click always runs the latest action.
 */
#include "StatusReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CStatusReport::CStatusReport(QWidget* parent) : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    m_pLabel = new QLabel(this);
    m_pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pButton = new QPushButton(this);
    m_pButton->setAutoDefault(false);
    m_pButton->hide();
    h->addWidget(m_pLabel, 1);
    h->addWidget(m_pButton);
    // The guard covers a click that arrives with no action stored.
    connect(m_pButton, &QPushButton::clicked, this, [this] {
        if (m_action) m_action();
    });
}

void CStatusReport::Show(const QString& text, const QString& actionText, std::function<void()> action) {
    m_pLabel->setText(text);
    m_pLabel->setAccessibleName(text);
    m_action = std::move(action);
    m_pButton->setText(actionText);
    m_pButton->setAccessibleName(actionText);
    m_pButton->setVisible(bool(m_action));
}

QString CStatusReport::Text() const { return m_pLabel->text(); }
