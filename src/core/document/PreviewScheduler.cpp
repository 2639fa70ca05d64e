#include "document/PreviewScheduler.h"

CPreviewScheduler::CPreviewScheduler(IMenuEditor& editor, SHooks hooks, bool live)
    : m_editor(editor), m_hooks(std::move(hooks)), m_bLive(live) {
    m_nListener = m_editor.AddListener([this](const SDocumentChange&) { Request(); });
}

CPreviewScheduler::~CPreviewScheduler() { m_editor.RemoveListener(m_nListener); }

void CPreviewScheduler::Request() {
    ++m_nRequests;
    if (m_bSoon) return;  // the write already asked for includes this change
    // Quiet: nothing waits and nothing was written since the last tick.
    if (m_bLive && !m_bPending && !m_bWroteThisPeriod && m_hooks.requestSoon) {
        m_bSoon = true;
        m_hooks.requestSoon();
        return;
    }
    m_bPending = true;
}

void CPreviewScheduler::RunSoon() {
    if (!m_bSoon) return;
    m_bSoon = false;
    Write(WriteKind::Leading);
}

void CPreviewScheduler::Tick() {
    if (m_bSoon) return;  // the leading write is still to come
    if (m_bPending)
        Write(WriteKind::Tick);
    else
        m_bWroteThisPeriod = false;  // a whole period without changes: the next one is written at once
}

void CPreviewScheduler::WriteNow() {
    m_bSoon = false;
    Write(WriteKind::Now);
}

void CPreviewScheduler::SetLive(bool on) {
    if (m_bLive == on) return;
    m_bLive = on;
    if (on) Request();
}

void CPreviewScheduler::Write(WriteKind kind) {
    m_bPending = false;
    // With live preview off the change stays in memory until a save, export or publish writes it.
    if (!m_bLive || !m_editor.Menu()) return;
    m_bWroteThisPeriod = true;
    switch (kind) {
    case WriteKind::Leading: ++m_nLeading; break;
    case WriteKind::Tick: ++m_nTick; break;
    case WriteKind::Now: ++m_nNow; break;
    }
    if (m_hooks.write) m_hooks.write(kind);
}
