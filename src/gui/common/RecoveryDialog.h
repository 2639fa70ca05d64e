#pragma once
// The question at start when a run that ended without saving left its menu
// behind: "Recover" (the default) brings that menu back, "Discard" removes it;
// closing the question keeps it for the next start.
#include <QDialog>

#include <ctime>
#include <string>

class QPushButton;

class CRecoveryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Answer { Recover, Discard, Later };

    // `project`: the project file of the left menu ("" when it was untitled);
    // `lastChange`: when that menu was last written.
    CRecoveryDialog(const std::string& project, std::time_t lastChange, QWidget* parent = nullptr);
    Answer Ask();

    QPushButton* RecoverButton() const { return m_pRecover; }
    QPushButton* DiscardButton() const { return m_pDiscard; }

private:
    QPushButton* m_pRecover;
    QPushButton* m_pDiscard;
    Answer m_answer = Answer::Later;
};
