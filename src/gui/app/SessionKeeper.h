#pragma once
// Keeps the desktop program's session folder telling the truth while it runs:
// the state file follows the project's name and its unsaved state, and the
// working folder holds the latest edits even while the live preview (which
// otherwise writes it) is off. That is what a start after a crash can offer back.
#include <QObject>
#include <QTimer>

class CMenuDocument;
class CSession;
class CProgramSettings;

class CSessionKeeper : public QObject {
    Q_OBJECT
public:
    // `settings` tell whether the live preview is on; all three must outlive the keeper.
    CSessionKeeper(CMenuDocument& document, CSession& session, const CProgramSettings& settings,
                   QObject* parent = nullptr);
    ~CSessionKeeper() override;

    // Brings the state file and the working copy up to date.
    void Keep();

private:
    CMenuDocument& m_document;
    CSession& m_session;
    const CProgramSettings& m_settings;
    int m_nListener = 0;
    bool m_bEdited = false;
    QTimer m_timer;
};
