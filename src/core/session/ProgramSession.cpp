#include "session/ProgramSession.h"

#include "settings/UserPlaces.h"

#include <filesystem>
#include <unistd.h>

std::unique_ptr<CSession> StartProgramSession(const std::string& program, std::string* error) {
    std::string firstError;
    std::unique_ptr<CSession> session = CSession::Start(UserPlaces().sessions, program, &firstError);
    if (!session) {
        std::error_code ec;
        const std::string temp = std::filesystem::temp_directory_path(ec).string();
        if (!ec) session = CSession::Start(temp + "/larkspire-" + std::to_string(geteuid()) + "/", program);
    }
    if (!session) {
        if (error) *error = firstError;
        return nullptr;
    }
    SetSessionFolder(session->Folder());
    return session;
}
