#include "settings/ProgramSettings.h"

#include "lang/Lang.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/UserPlaces.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

const std::string g_strVersion = "2.08";
const std::vector<std::string> g_WebSafeFonts = {"Arial",   "Verdana", "Times New Roman",
                                                 "Helvetica", "Georgia", "Courier New",
                                                 "Tahoma",  "Comic Sans MS", "Trebuchet MS"};
const std::string g_strDefaultFontLabel = "Default";

namespace {

std::string OptionsPath() { return SettingsFolder() + "options.dat"; }

// Reads the fields of options.dat one at a time; a short or damaged file must
// never stop the start-up, so every field copes with running out of bytes.
class COptionsReader {
public:
    explicit COptionsReader(std::ifstream& in) : m_in(in) {
        m_in.seekg(0, std::ios::end);
        m_left = static_cast<uint64_t>(std::max<std::streamoff>(0, m_in.tellg()));
        m_in.seekg(0, std::ios::beg);
    }

    void String(std::string& value) {
        value.clear();
        uint32_t count = 0;
        if (!Raw(&count, 4) || count == 0) return;
        // A count larger than what is left cannot be a real field: treat it as
        // unreadable instead of allocating for it.
        uint64_t bytes = uint64_t(count) * 2;
        if (bytes > m_left) {
            m_left = 0;
            return;
        }
        std::string data(bytes, '\0');
        if (!Raw(data.data(), bytes)) return;
        value = Utf16LeBytesToUtf8(data);
    }
    void Flag(bool& value) {
        uint8_t b;
        if (Raw(&b, 1)) value = b != 0;
    }
    void Int(int32_t& value) {
        uint8_t b[4];
        if (Raw(b, 4)) value = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }

private:
    bool Raw(void* out, uint64_t n) {
        if (n > m_left) {
            m_left = 0;
            return false;
        }
        m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
        if (!m_in) {
            m_left = 0;
            return false;
        }
        m_left -= n;
        return true;
    }
    std::ifstream& m_in;
    uint64_t m_left = 0;
};

void PutUint32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutString(std::string& out, const std::string& utf8) {
    std::string units = Utf8ToUtf16LeBytes(utf8);
    PutUint32(out, static_cast<uint32_t>(units.size() / 2));
    out += units;
}
}  // namespace

// The values every run starts from, apart from the program folder and the two
// check box flags (which a reset keeps).
void CProgramSettings::SetResettableDefaults() {
    m_strLastFolder.clear();
    m_strImagesFolder = ResolveCaseInsensitive(m_strProgramFolder, "Data/Images/");
    m_strSoundsFolder = ResolveCaseInsensitive(m_strProgramFolder, "Data/Sounds/");
    m_strFontsFolder = ResolveCaseInsensitive(m_strProgramFolder, "Data/Fonts/");
    m_nSkinChangeChoice = 2;
    m_bRememberSkinChoice = false;
    m_strNewsLastId = "0";
    m_nNewsMode = 0;
}

void CProgramSettings::Init(const std::string& programFolder) {
    Lang().SetLanguage(StartupLanguage());
    m_strProgramFolder = WithTrailingSlash(NormalizeSeparators(programFolder));
    SetUserPlaces(FindUserPlaces(m_strProgramFolder));
    SetResettableDefaults();
    m_bLivePreview = true;
    m_bShowHints = true;
    Lang().LoadPhrases();
    Load();
}

void CProgramSettings::Init() { Init(GetFolderOfPath(GetProgramFileFromCommandLine())); }

bool CProgramSettings::Load() {
    if (!IsRegularFile(OptionsPath())) return false;
    std::ifstream in(OptionsPath(), std::ios::binary);
    if (!in) return false;
    COptionsReader r(in);
    r.String(m_strLastFolder);
    r.String(m_strImagesFolder);
    r.Flag(m_bLivePreview);
    r.Flag(m_bShowHints);
    r.Int(m_nSkinChangeChoice);
    r.Flag(m_bRememberSkinChoice);
    r.String(m_strSoundsFolder);
    r.String(m_strFontsFolder);
    r.String(m_strNewsLastId);
    r.Int(m_nNewsMode);
    return true;
}

bool CProgramSettings::Save() const {
    std::string data;
    PutString(data, m_strLastFolder);
    PutString(data, m_strImagesFolder);
    data += static_cast<char>(m_bLivePreview ? 1 : 0);
    data += static_cast<char>(m_bShowHints ? 1 : 0);
    PutUint32(data, static_cast<uint32_t>(m_nSkinChangeChoice));
    data += static_cast<char>(m_bRememberSkinChoice ? 1 : 0);
    PutString(data, m_strSoundsFolder);
    PutString(data, m_strFontsFolder);
    PutString(data, m_strNewsLastId);
    PutUint32(data, static_cast<uint32_t>(m_nNewsMode));

    // Write beside the file and rename over it, so a failed write leaves the
    // previous settings intact. The temporary name is this process's own: two
    // programs closing at once each rename a whole file, and the last one wins.
    if (SettingsFolderCreated().empty()) return false;
    const std::string target = OptionsPath();
    const std::string temp = target + "." + std::to_string(getpid()) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

void CProgramSettings::Reset() {
    std::remove(OptionsPath().c_str());
    SetResettableDefaults();
}

std::string GetProgramFileFromCommandLine(const std::string& commandLine) {
    if (commandLine.empty()) return "";
    if (commandLine[0] == '"') {
        size_t close = commandLine.find('"', 1);
        return commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return commandLine.substr(0, commandLine.find(' '));
}

std::string GetProgramFileFromCommandLine() {
    // The program file as the system started it, quoted so blanks in its folder survive.
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    return GetProgramFileFromCommandLine("\"" + std::string(buf, static_cast<size_t>(n)) + "\"");
}

std::string GetFolderOfPath(const std::string& path) {
    size_t pos = path.find_last_of("\\/");
    if (pos == std::string::npos || pos == 0) return "";
    return path.substr(0, pos + 1);
}

std::string CorruptedInstallationText() {
    const std::string text = GetPhrase(151);
    return text.empty() ? "Some files are corrupted! Please reinstall Larkspire!" : text;
}

std::string CProgramSettings::WorkFolder() const {
    if (!SessionFolder().empty()) return SessionFolder() + "work/";
    return ResolveCaseInsensitive(m_strProgramFolder, "Data/tmp/curr_template/");
}
