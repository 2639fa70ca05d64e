#include "project/ProjectArchive.h"
#include "RecordedFileCalls.h"
#include "StatusAssert.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds an archive with arbitrary entry names, as a hostile tool could.
void WriteRawZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
        if (!data.empty()) zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A stored-only ZIP whose central directory may point several names at one
// local record: entries that share their bytes, as a decompression bomb does.
struct CentralRef {
    std::string name;  // same length as the local record's name (minizip compares lengths)
    size_t local;      // index into the local records
};
std::string ZipWithSharedRecords(const std::vector<std::pair<std::string, std::string>>& locals,
                                 const std::vector<CentralRef>& central) {
    std::string zip;
    std::vector<uint32_t> offsets, crcs;
    for (const auto& [name, data] : locals) {
        offsets.push_back(static_cast<uint32_t>(zip.size()));
        crcs.push_back(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                                   static_cast<uInt>(data.size()))));
        Put32(zip, 0x04034b50);
        Put16(zip, 20); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0);
        Put32(zip, crcs.back());
        Put32(zip, static_cast<uint32_t>(data.size()));
        Put32(zip, static_cast<uint32_t>(data.size()));
        Put16(zip, static_cast<uint32_t>(name.size())); Put16(zip, 0);
        zip += name + data;
    }
    const uint32_t cdStart = static_cast<uint32_t>(zip.size());
    for (const auto& c : central) {
        const auto& data = locals[c.local].second;
        Put32(zip, 0x02014b50);
        Put16(zip, 20); Put16(zip, 20); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0);
        Put32(zip, crcs[c.local]);
        Put32(zip, static_cast<uint32_t>(data.size()));
        Put32(zip, static_cast<uint32_t>(data.size()));
        Put16(zip, static_cast<uint32_t>(c.name.size())); Put16(zip, 0); Put16(zip, 0);
        Put16(zip, 0); Put16(zip, 0); Put32(zip, 0);
        Put32(zip, offsets[c.local]);
        zip += c.name;
    }
    const uint32_t cdSize = static_cast<uint32_t>(zip.size()) - cdStart;
    Put32(zip, 0x06054b50);
    Put16(zip, 0); Put16(zip, 0);
    Put16(zip, static_cast<uint32_t>(central.size())); Put16(zip, static_cast<uint32_t>(central.size()));
    Put32(zip, cdSize); Put32(zip, cdStart); Put16(zip, 0);
    return zip;
}

void Put64(std::string& s, uint64_t v) {
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}

// One stored entry written as zip64 tools write large files: both headers give
// 0xFFFFFFFF for the sizes and carry the sizes, 64 bits each, in a zip64 extra
// field. `declared` and `compressed` are what the fields claim; `data` is what
// the archive really holds.
std::string Zip64Stored(const std::string& name, const std::string& data, uint64_t declared, uint64_t compressed) {
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    std::string extra;
    Put16(extra, 0x0001);
    Put16(extra, 16);
    Put64(extra, declared);
    Put64(extra, compressed);
    std::string zip;
    Put32(zip, 0x04034b50);
    Put16(zip, 45); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0);
    Put32(zip, crc);
    Put32(zip, 0xFFFFFFFF); Put32(zip, 0xFFFFFFFF);
    Put16(zip, static_cast<uint32_t>(name.size())); Put16(zip, static_cast<uint32_t>(extra.size()));
    zip += name + extra + data;
    const uint32_t cdStart = static_cast<uint32_t>(zip.size());
    Put32(zip, 0x02014b50);
    Put16(zip, 45); Put16(zip, 45); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0); Put16(zip, 0);
    Put32(zip, crc);
    Put32(zip, 0xFFFFFFFF); Put32(zip, 0xFFFFFFFF);
    Put16(zip, static_cast<uint32_t>(name.size())); Put16(zip, static_cast<uint32_t>(extra.size())); Put16(zip, 0);
    Put16(zip, 0); Put16(zip, 0); Put32(zip, 0);
    Put32(zip, 0);  // the local header's offset
    zip += name + extra;
    const uint32_t cdSize = static_cast<uint32_t>(zip.size()) - cdStart;
    Put32(zip, 0x06054b50);
    Put16(zip, 0); Put16(zip, 0); Put16(zip, 1); Put16(zip, 1);
    Put32(zip, cdSize); Put32(zip, cdStart); Put16(zip, 0);
    return zip;
}

size_t CountFiles(const std::string& folder) {
    size_t n = 0;
    for (auto& e : fs::recursive_directory_iterator(folder)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

TEST(ProjectArchive, RoundTripKeepsFilesFoldersAndBytes) {
    TempDir t;
    std::string binary(70000, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    t.Write("work/menu.swf", binary);
    t.Write("work/menu_data.xml", "<main/>");
    t.Write("work/menu_data/logo.png", "PNGDATA");
    t.Write("work/menu_data/sub/deep.mp3", "ID3");
    fs::create_directories(t / "work/empty");

    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "work", t / "p.lkp"));
    const CResult<std::vector<std::string>> names = CProjectArchive::ListEntries(t / "p.lkp");
    ASSERT_TRUE(IsOk(names));
    EXPECT_EQ(*names, (std::vector<std::string>{"empty/", "menu.swf", "menu_data/", "menu_data/logo.png",
                                               "menu_data/sub/", "menu_data/sub/deep.mp3", "menu_data.xml"}));

    fs::create_directories(t / "out");
    ASSERT_TRUE(CProjectArchive::ExtractTo(t / "p.lkp", t / "out"));
    EXPECT_EQ(TempDir::Read(t / "out/menu.swf"), binary);
    EXPECT_EQ(TempDir::Read(t / "out/menu_data/sub/deep.mp3"), "ID3");
    EXPECT_TRUE(fs::is_directory(t / "out/empty"));
}

TEST(ProjectArchive, EntryNameSafety) {
    struct Case { const char* name; bool safe; };
    const Case cases[] = {
        {"menu.swf", true},          {"menu_data/a.png", true},   {"menu_data\\a.png", true},
        {"menu_data/", true},        {"/etc/passwd", false},      {"\\evil", false},
        {"C:\\evil.txt", false},     {"c:evil", false},           {"../x", false},
        {"a/../../x", false},        {"a\\..\\x", false},         {"..", false},
        {"", false},                 {"a..b/c", true},
    };
    for (const auto& c : cases) EXPECT_EQ(CProjectArchive::IsSafeEntryName(c.name), c.safe) << c.name;
}

TEST(ProjectArchive, CraftedArchiveWritesNothing) {
    TempDir t;
    fs::create_directories(t / "work");
    WriteRawZip(t / "evil.lkp", {{"menu.swf", "ok"}, {"../escaped.txt", "bad"}});
    EXPECT_FALSE(CProjectArchive::ExtractTo(t / "evil.lkp", t / "work"));
    EXPECT_FALSE(fs::exists(t / "escaped.txt"));
    // Validation happens before extraction: not even the harmless entry lands.
    EXPECT_FALSE(fs::exists(t / "work/menu.swf"));
}

TEST(ProjectArchive, NeverWritesThroughALink) {
    TempDir t;
    fs::create_directories(t / "work");
    fs::create_directories(t / "outside");
    fs::create_directory_symlink(t / "outside", t / "work/menu_data");
    WriteRawZip(t / "p.lkp", {{"menu_data/x.png", "x"}});
    EXPECT_FALSE(CProjectArchive::ExtractTo(t / "p.lkp", t / "work"));
    EXPECT_FALSE(fs::exists(t / "outside/x.png"));
}

TEST(ProjectArchive, BadArchivesAreNotOpened) {
    TempDir t;
    t.Write("notzip.lkp", "this is not a zip file at all");
    t.Write("empty.lkp", "");
    fs::create_directories(t / "work");
    for (const char* name : {"notzip.lkp", "empty.lkp", "missing.lkp"})
        EXPECT_FALSE(CProjectArchive::ExtractTo(t / name, t / "work")) << name;

    // A truncated archive fails too.
    t.Write("src/a.txt", std::string(5000, 'a'));
    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "src", t / "good.lkp"));
    std::string bytes = TempDir::Read(t / "good.lkp");
    t.Write("cut.lkp", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(CProjectArchive::ExtractTo(t / "cut.lkp", t / "work"));
}

TEST(ProjectArchive, FailedSaveKeepsThePreviousFile) {
    TempDir t;
    t.Write("src/a.txt", "new");
    t.Write("old.lkp", "previous project bytes");
    // A folder that cannot be read makes the save fail before the target is touched.
    EXPECT_FALSE(CProjectArchive::WriteFolder(t / "missing", t / "old.lkp"));
    EXPECT_EQ(TempDir::Read(t / "old.lkp"), "previous project bytes");
    // No temporary file is left behind.
    int count = 0;
    for (auto& e : fs::directory_iterator(t.path())) count += e.path().filename().string() != "old.lkp" && e.path().filename().string() != "src";
    EXPECT_EQ(count, 0);
}

TEST(ProjectArchive, StoresCompressedMediaAsIs) {
    for (const char* n : {"a.PNG", "b.jpg", "c.gif", "d.mp3", "menu.swf"})
        EXPECT_TRUE(CProjectArchive::IsStoredWithoutCompression(n)) << n;
    for (const char* n : {"menu_data.xml", "x.txt", "png"})
        EXPECT_FALSE(CProjectArchive::IsStoredWithoutCompression(n)) << n;
}

TEST(ProjectArchive, RefusesArchivesThatAskTooMuchAndSaysWhy) {
    TempDir t;
    const std::string zeros(200000, '\0');
    WriteRawZip(t / "dotdot.lkp", {{"menu.swf", "ok"}, {"../x", "bad"}});
    WriteRawZip(t / "twice.lkp", {{"menu.swf", "a"}, {"menu.swf", "b"}});
    WriteRawZip(t / "twice-folder.lkp", {{"menu_data/", ""}, {"menu_data", "file"}});
    WriteRawZip(t / "many.lkp", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    WriteRawZip(t / "large.lkp", {{"a.xml", std::string(600, 'a')}, {"b.xml", std::string(600, 'b')}});
    WriteRawZip(t / "ratio.lkp", {{"zeros.bin", zeros}});
    t.Write("shared.lkp", ZipWithSharedRecords({{"a.xml", std::string(300, 'x')}},
                                               {{"a.xml", 0}, {"b.xml", 0}, {"c.xml", 0}}));
    ArchiveLimits small;
    small.maxEntries = 3;
    small.maxTotalBytes = 1000;
    small.maxRatio = 50;
    small.ratioFloor = 0;
    ArchiveLimits roomy = small;  // room for the zeros, so only their ratio counts
    roomy.maxTotalBytes = 1u << 20;
    struct Case {
        const char* file;
        const char* reason;
        const ArchiveLimits* limits = nullptr;
    } cases[] = {
        {"dotdot.lkp", "entry '../x' leaves the project"},
        {"twice.lkp", "entry 'menu.swf' appears twice"},
        {"twice-folder.lkp", "entry 'menu_data' appears twice"},
        {"many.lkp", "archive holds more than 3 entries"},
        {"large.lkp", "archive expands beyond 1000 bytes"},
        {"ratio.lkp", "archive expands more than 50 times its size", &roomy},
        {"shared.lkp", "entries 'a.xml' and 'b.xml' overlap"},
    };
    for (const auto& c : cases) {
        fs::remove_all(t / "work");
        fs::create_directories(t / "work");
        const CStatus extracted = CProjectArchive::ExtractTo(t / c.file, t / "work", c.limits ? *c.limits : small);
        EXPECT_FALSE(extracted) << c.file;
        EXPECT_EQ(extracted.Error().Text(), c.reason) << c.file;
        EXPECT_EQ(CountFiles(t / "work"), 0u) << c.file;  // refused before anything is written
        // The same bytes in memory meet the same checks.
        const std::string bytes = TempDir::Read(t / c.file);
        CProjectArchiveReader inMemory(c.limits ? *c.limits : small);
        const CStatus opened = inMemory.OpenBytes(bytes);
        EXPECT_FALSE(opened) << c.file;
        EXPECT_EQ(opened.Error().Text(), c.reason) << c.file << " in memory";
    }
    // Generous defaults let real projects through: the shared-record fixture is
    // refused for its shape, not its size.
    EXPECT_NE(CProjectArchive::Validate(t / "shared.lkp").Error().Text().find("overlap"), std::string::npos);
    EXPECT_TRUE(IsOk(CProjectArchive::Validate(t / "large.lkp")));
}

// Limits a user would choose, at their defaults: names every file system takes
// in a working folder far below PATH_MAX, menu files a load can hold in memory,
// a whole that fits the disk. Each is refused before anything is written, with
// the reason (names shown with their control characters and stray bytes escaped).
TEST(ProjectArchive, RefusesNamesAndSizesBeyondTheDefaultLimits) {
    TempDir t;
    std::string deep;
    for (int i = 0; i < 2040; ++i) deep += "a/";
    std::string levels65;
    for (int i = 0; i < 65; ++i) levels65 += "d/";
    struct Case {
        const char* file;
        std::string content;  // the archive's bytes
        std::string reason;
    };
    const auto zip = [&](const std::string& name) {
        WriteRawZip(t / "tmp.lkp", {{"menu.swf", "FWS"}, {name, "x"}});
        return TempDir::Read(t / "tmp.lkp");
    };
    const Case cases[] = {
        {"deep.lkp", zip(deep + "deep.txt"), "entry name '" + deep.substr(0, 64) + "'... is longer than 1024 bytes"},
        {"levels.lkp", zip(levels65 + "x"), "entry '" + levels65.substr(0, 64) + "'... has more than 64 levels"},
        {"part.lkp", zip("menu_data/" + std::string(256, 'p') + ".png"),
         "entry 'menu_data/" + std::string(54, 'p') + "'... has a name part longer than 255 bytes"},
        {"latin1.lkp", zip("menu_data/caf\xE9.png"), "entry name 'menu_data/caf\\xe9.png' is not valid UTF-8"},
        {"escape.lkp", zip("menu_data/\x1b]0;owned\x07.png\xC0"),
         "entry name 'menu_data/\\x1b]0;owned\\x07.png\\xc0' is not valid UTF-8"},
        {"bigxml.lkp", Zip64Stored("menu_data.xml", "<m/>", (64ull << 20) + 1, 4),
         "menu file 'menu_data.xml' is larger than 64 MiB"},
        {"bigxml-case.lkp", Zip64Stored("Open_Menu_Data.XML", "<m/>", (64ull << 20) + 1, 4),
         "menu file 'Open_Menu_Data.XML' is larger than 64 MiB"},
        {"huge.lkp", Zip64Stored("menu_data/film.bin", "x", (1ull << 30) + 1, 1), "archive expands beyond 1 GiB"},
    };
    fs::create_directories(t / "work");
    for (const auto& c : cases) {
        t.Write(c.file, c.content);
        const CStatus extracted = CProjectArchive::ExtractTo(t / c.file, t / "work");
        EXPECT_FALSE(extracted) << c.file;
        EXPECT_EQ(extracted.Error().Text(), c.reason) << c.file;
        EXPECT_EQ(CountFiles(t / "work"), 0u) << c.file;
    }
    // Within the limits: the longest part, 64 levels, a name of 1024 bytes.
    std::string levels64, long1024;
    for (int i = 0; i < 63; ++i) levels64 += "d/";
    for (int i = 0; i < 5; ++i) long1024 += std::string(200, 'n') + "/";
    long1024 += std::string(1024 - long1024.size(), 'f');
    for (const std::string& name : {"menu_data/" + std::string(255, 'p'), levels64 + "x", long1024}) {
        t.Write("ok.lkp", zip(name));
        EXPECT_TRUE(IsOk(CProjectArchive::Validate(t / "ok.lkp")));
    }
}

// Extracting into a working folder on a disk that fills up names the disk's
// reason, not whatever an earlier call left in errno.
TEST(ProjectArchive, AFullWorkingFolderIsReportedWithItsOwnReason) {
    TempDir t;
    std::string noise;
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 251);
    t.Write("src/menu_data/a/b/pic.png", noise);  // stored as it is: 20000 bytes to write
    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "src", t / "p.lkp"));
    fs::create_directories(t / "work/menu_data/a");  // a folder that exists: mkdir says EEXIST
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &r);
        const CStatus extracted = CProjectArchive::ExtractTo(t / "p.lkp", t / "work");
        FILE* f = fopen((t / "error.txt").c_str(), "w");
        fputs(extracted.Error().Text().c_str(), f);
        fclose(f);
        _exit(extracted ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string error = TempDir::Read(t / "error.txt");
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_EQ(error.find(std::strerror(EEXIST)), std::string::npos) << error;
}

// The saved archive is on disk before it replaces the project, and the
// replacement is on disk before the save reports success.
TEST(ProjectArchive, SavedArchiveIsSyncedBeforeItReplacesTheProject) {
    TempDir t;
    t.Write("work/menu.swf", "FWS");
    t.Write("shop.lkp", "the previous save");
    CFileCallRecorder recorder;
    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "work", t / "shop.lkp"));
    EXPECT_EQ(recorder.ReplacementOrderFault(t.path() + ".lkp-", t / "shop.lkp", t.path()), "");
}

TEST(ProjectArchive, ExtractsWhatWasCheckedEvenWhenTheFileIsSwapped) {
    TempDir t;
    WriteRawZip(t / "p.lkp", {{"menu.swf", "good"}});
    WriteRawZip(t / "evil.lkp", {{"../escaped.txt", "bad"}, {"menu.swf", "evil"}});
    fs::create_directories(t / "work");
    CProjectArchiveReader reader;
    ASSERT_TRUE(IsOk(reader.Open(t / "p.lkp")));
    fs::rename(t / "evil.lkp", t / "p.lkp");  // swapped between the check and the extraction
    EXPECT_TRUE(IsOk(reader.ExtractTo(t / "work")));
    EXPECT_EQ(TempDir::Read(t / "work/menu.swf"), "good");
    EXPECT_FALSE(fs::exists(t / "escaped.txt"));
}

TEST(ProjectArchive, LinksInTheWorkingFolderNeverRedirectAWrite) {
    TempDir t;
    WriteRawZip(t / "p.lkp", {{"menu_data/pic.png", "x"}, {"menu.swf", "y"}});
    struct Case {
        const char* link;    // made inside the working folder before extraction
        const char* target;  // outside it
    } cases[] = {{"menu_data", "outside"}, {"menu.swf", "outside/victim"}};
    for (const auto& c : cases) {
        fs::remove_all(t / "work");
        fs::remove_all(t / "outside");
        fs::create_directories(t / "work");
        fs::create_directories(t / "outside");
        t.Write("outside/victim", "untouched");
        fs::create_symlink(t / c.target, t / ("work/" + std::string(c.link)));
        const CStatus extracted = CProjectArchive::ExtractTo(t / "p.lkp", t / "work");
        EXPECT_FALSE(extracted) << c.link;
        const std::string error = extracted.Error().Text();
        EXPECT_NE(error.find("through a link"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(t / "outside/pic.png"));
        EXPECT_EQ(TempDir::Read(t / "outside/victim"), "untouched");
    }
}

TEST(ProjectArchive, ExtractsOnlyTheNamedEntries) {
    TempDir t;
    WriteRawZip(t / "p.lkp", {{"menu.swf", "swf"}, {"menu_data/", ""}, {"menu_data/big.png", std::string(5000, 'p')},
                              {"menu_data.xml", "<a/>"}, {"open_menu_data.xml", "<b/>"}});
    fs::create_directories(t / "work");
    CProjectArchiveReader reader;
    ASSERT_TRUE(IsOk(reader.Open(t / "p.lkp")));
    const std::vector<std::string> only = {"menu_data.xml", "open_menu_data.xml"};
    ASSERT_TRUE(IsOk(reader.ExtractTo(t / "work", &only)));
    EXPECT_EQ(TempDir::Read(t / "work/open_menu_data.xml"), "<b/>");
    EXPECT_EQ(CountFiles(t / "work"), 2u);
    EXPECT_FALSE(fs::exists(t / "work/menu_data"));

    // Read into memory from the archive's bytes: files only, by their names.
    const std::string bytes = TempDir::Read(t / "p.lkp");
    ASSERT_TRUE(IsOk(reader.OpenBytes(bytes)));
    struct Case {
        const char* name;
        std::string content;
        const char* reason;  // empty: read
    } cases[] = {
        {"open_menu_data.xml", "<b/>", ""},
        {"menu_data\\big.png", std::string(5000, 'p'), ""},
        {"menu_data/", "", "entry 'menu_data/' is a folder"},
        {"missing.xml", "", "archive holds no entry 'missing.xml'"},
    };
    for (const auto& c : cases) {
        const CResult<std::string> out = reader.ReadEntry(c.name);
        EXPECT_EQ(out.ok(), *c.reason == 0) << c.name << ": " << out.Error().Text();
        EXPECT_EQ(out ? *out : std::string(), c.content) << c.name;
        EXPECT_EQ(out.Error().Text(), c.reason) << c.name;
    }
}

// Sizes beyond 32 bits come from the zip64 field: an entry is read with the size
// it really has, and one whose 64-bit size is larger than what it holds, or
// larger than the limits allow, is refused both from a file and from memory.
TEST(ProjectArchive, Zip64EntriesAreReadWithTheirRealSize) {
    TempDir t;
    std::string data(300, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
    const uint64_t n = data.size();
    struct Case {
        const char* what;
        uint64_t declared, compressed;
        const char* reason;  // empty: read as it is
    } cases[] = {
        {"real sizes", n, n, ""},
        {"declares more than it holds", n + 100, n, "entry 'menu.swf' is shorter than it says"},
        {"holds more than it declares", n - 100, n, "entry 'menu.swf' is larger than it says"},
        {"reaches past its bytes", n + 20, n + 20, "damaged archive entry 'menu.swf'"},
        // Cut to 32 bits this would be the real size.
        {"beyond 4 GiB", (1ull << 32) + n, n, "archive expands beyond 1 GiB"},
    };
    for (const auto& c : cases) {
        const std::string zip = Zip64Stored("menu.swf", data, c.declared, c.compressed);
        t.Write("z.lkp", zip);
        fs::remove_all(t / "work");
        fs::create_directories(t / "work");
        const CStatus extracted = CProjectArchive::ExtractTo(t / "z.lkp", t / "work");
        EXPECT_EQ(extracted.ok(), *c.reason == 0) << c.what << ": " << extracted.Error().Text();
        EXPECT_EQ(extracted.Error().Text(), c.reason) << c.what;
        if (extracted) {
            EXPECT_EQ(TempDir::Read(t / "work/menu.swf"), data) << c.what;
        }

        CProjectArchiveReader reader;
        const CStatus opened = reader.OpenBytes(zip);
        const CResult<std::string> out = opened ? reader.ReadEntry("menu.swf") : CResult<std::string>(opened.Error());
        EXPECT_EQ(out.ok(), *c.reason == 0) << c.what << " in memory: " << out.Error().Text();
        EXPECT_EQ(out.Error().Text(), c.reason) << c.what << " in memory";
        EXPECT_EQ(out ? *out : std::string(), out ? data : "") << c.what;
    }
}

// Saving again keeps what the user made of the project file: its permissions, and
// a link at its path (the file the link leads to is replaced). Names as long as
// the file system allows still leave room for the temporary file.
TEST(ProjectArchive, SaveKeepsModeAndLinksAndFitsLongNames) {
    TempDir t;
    t.Write("work/menu.swf", "FWS");
    t.Write("store/real.lkp", "old");
    fs::permissions(t / "store/real.lkp", fs::perms(0600));
    fs::create_symlink("store/real.lkp", t / "link.lkp");  // relative, as users make them
    ASSERT_TRUE(CProjectArchive::WriteFolder(t / "work", t / "link.lkp"));
    EXPECT_TRUE(fs::is_symlink(t / "link.lkp"));
    EXPECT_EQ(fs::status(t / "store/real.lkp").permissions(), fs::perms(0600));
    const CResult<std::vector<std::string>> names = CProjectArchive::ListEntries(t / "store/real.lkp");
    ASSERT_TRUE(IsOk(names));
    EXPECT_EQ(*names, std::vector<std::string>{"menu.swf"});

    const std::string longName = std::string(250, 'n') + ".lkp";
    EXPECT_TRUE(IsOk(CProjectArchive::WriteFolder(t / "work", t / longName)));
    EXPECT_TRUE(IsOk(CProjectArchive::Validate(t / longName)));
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(t.path())) entries += fs::is_regular_file(e.symlink_status()) ? 1 : 0;
    EXPECT_EQ(entries, 1u);  // the long-named project; no temporary files
}
