#pragma once
// Keeps the preview in step with the document without writing it for every
// edit. The first change after a quiet period is written on the next turn of
// the owner's event loop (a single edit shows at once, after it has finished);
// the rest of a burst is collected and written once at the next tick of the
// owner's period timer. So a burst costs at most one leading and one trailing
// write. Time is the owner's: it supplies the turns and the ticks.
#include <functional>

#include "document/MenuEditor.h"

// The period the owner ticks with.
inline constexpr int kPreviewTickMs = 500;

class CPreviewScheduler {
public:
    enum class WriteKind { Leading, Tick, Now };

    struct SHooks {
        // RunSoon() must be called on the next turn of the event loop.
        std::function<void()> requestSoon;
        // Writes the working copy and reloads the preview.
        std::function<void(WriteKind)> write;
    };

    // Listens to `editor`: every change it announces is a request.
    CPreviewScheduler(IMenuEditor& editor, SHooks hooks, bool live);
    ~CPreviewScheduler();
    CPreviewScheduler(const CPreviewScheduler&) = delete;
    CPreviewScheduler& operator=(const CPreviewScheduler&) = delete;

    // The preview must show the current menu (a change outside the document's events).
    void Request();
    // The owner's turn after requestSoon.
    void RunSoon();
    // One tick of the owner's period timer.
    void Tick();
    // Writes at once, whatever is waiting (a project was opened or imported).
    void WriteNow();

    // Off: changes wait, and each tick drops what waits; switching on catches up.
    void SetLive(bool on);
    bool IsLive() const { return m_bLive; }

    // A change waits for a write (the leading turn or the next tick).
    bool IsPending() const { return m_bPending || m_bSoon; }
    bool IsSoon() const { return m_bSoon; }
    // What happened, counted: changes seen, writes of each kind.
    int Requests() const { return m_nRequests; }
    int Writes() const { return m_nLeading + m_nTick + m_nNow; }
    int LeadingWrites() const { return m_nLeading; }
    int TickWrites() const { return m_nTick; }

private:
    void Write(WriteKind kind);

    IMenuEditor& m_editor;
    SHooks m_hooks;
    int m_nListener = 0;
    bool m_bLive;
    bool m_bPending = false;       // changes wait for the next tick
    bool m_bSoon = false;          // a leading write is asked for the next turn
    bool m_bWroteThisPeriod = false;
    int m_nRequests = 0;
    int m_nLeading = 0, m_nTick = 0, m_nNow = 0;
};
