#pragma once
// Commands that change much of the menu at once: a skin (a whole new menu
// object), a behaviour preset, an effect preset of the additional images.
#include <functional>
#include <memory>
#include <string>

#include "document/UndoCommand.h"

class CMenuDocument;
class CMenuProperties;

// Makes `menu` the document's menu; undo brings the previous object back (the
// objects are swapped, never copied, so pointers into either stay valid). The
// menu's files in the working folder (movie, documents, media) are swapped with
// the command's own parked copy as well, so undoing brings back the previous
// skin's templates and media.
std::unique_ptr<CUndoCommand> MakeReplaceMenuCommand(CMenuDocument& document, std::unique_ptr<CMenuProperties> menu,
                                                     std::string text);
// Runs `edit` on the current menu; undo hands `restore` the menu and a copy of
// it taken before the first run, to copy back what `edit` changed. For preset
// applications that change many settings at once.
std::unique_ptr<CUndoCommand> MakeMenuSettingsCommand(
    CMenuDocument& document, std::string text, std::function<void(CMenuProperties&)> edit,
    std::function<void(CMenuProperties&, const CMenuProperties&)> restore, bool setGeneralFlag);
// A behaviour preset: its behaviour settings copied into the menu (no flag set).
std::unique_ptr<CUndoCommand> MakeApplyBehaviourCommand(CMenuDocument& document, const CMenuProperties& preset);
