#pragma once
// At start: the menus that earlier runs left unsaved are offered back, one
// question each, the most recent first, until one is recovered.
#include <memory>
#include <vector>

class CMainWindow;
class CLeftSession;

// Recover opens that menu in `window` and removes the left session; Discard
// removes it; closing the question keeps it for the next start. Every claim
// ends when this returns.
void OfferRecovery(CMainWindow& window, std::vector<std::unique_ptr<CLeftSession>> left);
