#pragma once
// Where a run keeps what it writes. A program folder the user can write to (a
// build's stage, a copy unpacked by hand) keeps everything beside the program;
// an installed program, whose folder belongs to the system, keeps its settings,
// working folders and the user's own skins in the user's XDG base directories.
#include <string>

struct SUserPlaces {
    bool perUser = false;
    std::string settings;  // options.dat and the other settings files (ends with "/")
    std::string sessions;  // one folder per running program lives here (ends with "/")
    std::string userData;  // the user's own skins and presets; "" beside the program
};

// The places of a program installed in `programFolder`, from the environment.
// Per-user places hold when the folder carries the installation marker
// Data/per-user, or when the user may not write to it.
SUserPlaces FindUserPlaces(const std::string& programFolder);

// The places of this run (set by CProgramSettings::Init from the program folder).
const SUserPlaces& UserPlaces();
void SetUserPlaces(const SUserPlaces& places);

// The one folder of the per-user settings files (options.dat and its
// neighbours). Created with SettingsFolderCreated() before writing there.
std::string SettingsFolder();
// SettingsFolder(), created (private) when missing; "" when it cannot be made.
std::string SettingsFolderCreated();

// This program's own session folder ("" before one is started).
const std::string& SessionFolder();
void SetSessionFolder(const std::string& folder);

// A scratch folder of this run under the name `name` ("tmp_html_preview/"):
// inside the session folder with per-user places, else under the installation's
// Data/ as the program always kept it. Not created.
std::string UserScratchFolder(const std::string& programFolder, const std::string& name);

// Creates `folder` and its missing parents; true when it exists afterwards.
// New folders get `mode`.
bool MakeFolders(const std::string& folder, unsigned mode = 0777);
