#include "SessionKeeper.h"

#include "document/MenuDocument.h"
#include "session/Session.h"
#include "settings/ProgramSettings.h"

namespace {
constexpr int kKeepIntervalMs = 500;
}

CSessionKeeper::CSessionKeeper(CMenuDocument& document, CSession& session, const CProgramSettings& settings,
                               QObject* parent)
    : QObject(parent), m_document(document), m_session(session), m_settings(settings) {
    m_nListener = m_document.AddListener([this](const SDocumentChange&) {
        m_bEdited = true;
        // At once: an edit that a crash follows must already count as unsaved.
        m_session.UpdateState(m_document.ProjectPath(), m_document.IsModified());
    });
    // Saving announces nothing; the tick notices the project is clean again.
    m_timer.setInterval(kKeepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CSessionKeeper::Keep);
    m_timer.start();
}

CSessionKeeper::~CSessionKeeper() { m_document.RemoveListener(m_nListener); }

void CSessionKeeper::Keep() {
    // The live preview writes every edit itself; without it they are written here.
    if (m_bEdited && !m_settings.m_bLivePreview && m_document.Menu()) m_document.WriteWorkingCopy();
    m_bEdited = false;
    m_session.UpdateState(m_document.ProjectPath(), m_document.IsModified());
}
