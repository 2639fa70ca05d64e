#pragma once
// The session of this run, made where the run keeps its places.
#include "session/Session.h"

#include <memory>
#include <string>

// Starts a session for `program` in UserPlaces().sessions, or in the system's
// temporary folder when that cannot be made (the run then still works, only
// nothing of it can be recovered there), and makes it the session of the run
// (SessionFolder(), CProgramSettings::WorkFolder()). When neither works, the
// reason the first place failed.
CResult<std::unique_ptr<CSession>> StartProgramSession(const std::string& program);
