/*
 * Asks about each left session in turn: a successful recovery removes that session and stops the
 * questions, Discard removes it, and Later or a failed recovery keeps it.
 */
#include "RecoveryOffer.h"

#include "MainWindow.h"
#include "RecoveryDialog.h"
#include "session/SessionSweep.h"

void OfferRecovery(CMainWindow& window, std::vector<std::unique_ptr<CLeftSession>> left) {
    for (auto& session : left) {
        CRecoveryDialog question(session->State().project, session->LastChange(), &window);
        switch (question.Ask()) {
            case CRecoveryDialog::Answer::Recover:
                if (window.Controller().RecoverProject(session->WorkFolder(), session->State().project)) {
                    session->Remove();
                    // Only one menu is recovered per start, so any sessions after this one are not
                    // asked about.
                    return;
                }
                break;  // the failure was shown; the left menu stays for another try
            case CRecoveryDialog::Answer::Discard:
                session->Remove();
                break;
            case CRecoveryDialog::Answer::Later:
                break;
        }
    }
}
