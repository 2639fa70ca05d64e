#pragma once
// Asked when another skin is chosen after the item structure was changed:
// take the skin's example items, save first, or keep the current items.
#include "platform/Prompt.h"

#include <QDialog>

class QRadioButton;
class QCheckBox;

class CSkinChangeDialog : public QDialog {
    Q_OBJECT
public:
    CSkinChangeDialog(int currentChoice, bool remember, QWidget* parent = nullptr);
    // Runs the dialog; accepted is false when it was cancelled.
    SkinChangeAnswer Ask();
    // The answer the controls show now (for tests that drive the dialog).
    SkinChangeAnswer Current() const;

    QRadioButton* ChoiceButton(int choice) const { return m_choices[choice]; }
    QCheckBox* RememberBox() const { return m_pRemember; }

private:
    QRadioButton* m_choices[3];
    QCheckBox* m_pRemember;
};
