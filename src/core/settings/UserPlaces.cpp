#include "settings/UserPlaces.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SUserPlaces g_places;
std::string g_session;

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return "/tmp";
}

// An XDG variable counts only when it holds an absolute path; otherwise the
// default under the home folder applies.
std::string XdgFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return WithTrailingSlash(value);
    return WithTrailingSlash(HomeFolder()) + underHome;
}

// The runtime folder is used only when it is what it should be: a folder of
// ours that nobody else may enter.
std::string RuntimeFolder() {
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    if (!value || value[0] != '/') return "";
    struct stat st;
    if (stat(value, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        return "";
    return WithTrailingSlash(value);
}

bool ProgramFolderIsTheSystems(const std::string& programFolder) {
    if (IsRegularFile(ResolveCaseInsensitive(programFolder, "Data/per-user"))) return true;
    // A missing folder is no reason to move elsewhere: nothing would be found there either.
    const std::string folder = programFolder.empty() ? "." : programFolder;
    return access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

}  // namespace

SUserPlaces FindUserPlaces(const std::string& programFolderIn) {
    const std::string programFolder = WithTrailingSlash(NormalizeSeparators(programFolderIn));
    SUserPlaces places;
    places.perUser = ProgramFolderIsTheSystems(programFolder);
    if (!places.perUser) {
        places.settings = programFolder;
        places.sessions = ResolveCaseInsensitive(programFolder, "Data/tmp/sessions/");
        return places;
    }
    places.settings = XdgFolder("XDG_CONFIG_HOME", ".config/") + "larkspire/";
    const std::string runtime = RuntimeFolder();
    places.sessions = runtime.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache/") + "larkspire/sessions/"
                                      : runtime + "larkspire/";
    places.userData = XdgFolder("XDG_DATA_HOME", ".local/share/") + "larkspire/";
    return places;
}

const SUserPlaces& UserPlaces() { return g_places; }
void SetUserPlaces(const SUserPlaces& places) { g_places = places; }

std::string SettingsFolder() { return g_places.settings; }

std::string SettingsFolderCreated() {
    const std::string folder = SettingsFolder();
    // Beside the program the folder is the installation's own and already there.
    if (!g_places.perUser) return folder;
    return MakeFolders(folder, 0700) ? folder : "";
}

const std::string& SessionFolder() { return g_session; }
void SetSessionFolder(const std::string& folder) { g_session = folder.empty() ? "" : WithTrailingSlash(folder); }

std::string UserScratchFolder(const std::string& programFolder, const std::string& name) {
    if (g_places.perUser && !g_session.empty()) return g_session + name;
    return ResolveCaseInsensitive(WithTrailingSlash(programFolder), "Data/" + name);
}

bool MakeFolders(const std::string& folder, unsigned mode) {
    if (folder.empty()) return false;
    std::string path;
    size_t start = 0;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        path = folder.substr(0, end);
        if (!path.empty() && !IsDirectory(path) && mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return false;
        start = end + 1;
    }
    return IsDirectory(folder);
}
