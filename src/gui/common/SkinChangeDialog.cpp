/*
 * Builds the skin-change question: exclusive radio buttons whose group ids 0 to 2 are the choice
 * values, a remember box, and Ok and Cancel. The caller's choice is kept in the "initialChoice"
 * property, so Current falls back to it when no button is checked.
 */
#include "SkinChangeDialog.h"

#include "DialogPolish.h"
#include "QtText.h"

#include "QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CSkinChangeDialog::CSkinChangeDialog(int currentChoice, bool remember, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Larkspire");
    setAccessibleName(QPhrase(150));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QPhrase(150), this);
    label->setAccessibleName(QPhrase(150));
    layout->addWidget(label);
    auto* group = new QButtonGroup(this);
    // Button i shows phrase phrases[i] and has id i, so the index of the checked button is the
    // answer's choice.
    const int phrases[3] = {146, 147, 148};
    for (int i = 0; i < 3; ++i) {
        m_choices[i] = new QRadioButton(QPhrase(phrases[i]).trimmed(), this);
        m_choices[i]->setAccessibleName(m_choices[i]->text());
        group->addButton(m_choices[i], i);
        layout->addWidget(m_choices[i]);
    }
    // Another stored value checks no button; the dialog then answers that value
    // unless the user picks one.
    group->setExclusive(true);
    // An out-of-range currentChoice, such as -1 or 3, checks nothing and is answered back
    // unchanged unless the user picks a button.
    if (currentChoice >= 0 && currentChoice < 3) m_choices[currentChoice]->setChecked(true);
    m_pRemember = new QCheckBox(QPhrase(149), this);
    m_pRemember->setAccessibleName(QPhrase(149));
    m_pRemember->setChecked(remember);
    layout->addWidget(m_pRemember);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setProperty("initialChoice", currentChoice);
    // Polished last, once every caption exists, so each one gets its own Alt letter and the width
    // fits the title.
    PolishDialog(this);
}

SkinChangeAnswer CSkinChangeDialog::Current() const {
    SkinChangeAnswer a;
    a.choice = property("initialChoice").toInt();
    for (int i = 0; i < 3; ++i)
        if (m_choices[i]->isChecked()) a.choice = i;
    a.remember = m_pRemember->isChecked();
    return a;
}

SkinChangeAnswer CSkinChangeDialog::Ask() {
    // Current is read even after a cancel, so the answer still carries the shown choice and
    // remember state, with accepted false.
    const bool accepted = exec() == QDialog::Accepted;
    SkinChangeAnswer a = Current();
    a.accepted = accepted;
    return a;
}
