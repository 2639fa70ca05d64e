#pragma once
// Which menu movies may reach the script of the page that shows them. A movie
// with script access can run any script in the page, so only our own player
// movies get it: recognised by their content (SHA-256) against the players of
// the installation, and only when the menu's media hold no movie that runs
// code of its own (a clip loaded by the player shares its access). Every other
// movie plays with script access and navigation off.
#include <string>
#include <vector>

// The SHA-256 of each player movie of the installation under `programFolder`.
std::vector<std::string> InstalledPlayerHashes(const std::string& programFolder);

// True when no movie under `menuFolder`/menu_data/ runs code: the only movies
// allowed there are font movies whose one piece of code is their font class.
bool MediaRunNoCode(const std::string& menuFolder);

// The SHA-256 of `menuFolder`'s menu.swf when it is one of the installation's
// players and MediaRunNoCode holds; "" otherwise.
std::string ScriptableMovieHash(const std::string& programFolder, const std::string& menuFolder);
