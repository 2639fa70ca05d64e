/*
 * Starts the run's session in the user's sessions place, or else in a per-user folder under the
 * system's temporary folder, and records its folder for the run.
 */
#include "session/ProgramSession.h"

#include "settings/UserPlaces.h"

#include <filesystem>
#include <unistd.h>

CResult<std::unique_ptr<CSession>> StartProgramSession(const std::string& program) {
    CResult<std::unique_ptr<CSession>> session = CSession::Start(UserPlaces().sessions, program);
    if (!session) {
        std::error_code ec;
        const std::string temp = std::filesystem::temp_directory_path(ec).string();
        if (ec) return session.Error();
        CResult<std::unique_ptr<CSession>> fallback =
            CSession::Start(temp + "/larkspire-" + std::to_string(geteuid()) + "/", program);
        // When the fallback fails too, the first place's error is returned, not the fallback's.
        if (!fallback) return session.Error();
        session = std::move(fallback);
    }
    SetSessionFolder((*session)->Folder());
    return session;
}
