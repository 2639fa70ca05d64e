#pragma once
// The note beside a menu movie ("menu_html5.json") tells the page script that the
// movie is one of our players, so the page may draw the menu itself. Where pages are
// written, the note also carries the pixel sizes of the menu's pictures: the page can
// then lay out the menu before the pictures arrive (it still checks each picture when
// it comes).
#include <optional>
#include <string>
#include <utility>

// Width and height from the header of a PNG, GIF or JPEG file; nothing for any other
// file, an unreadable one or a zero size.
std::optional<std::pair<int, int>> PictureSizeOf(const std::string& path);

// The note text with "pictures": {"menu_data/NAME": [width, height], ...} for every
// picture under menuFolder/menu_data/. A text that is not a note object comes back as it is.
std::string WebNoteWithPictureSizes(const std::string& noteText, const std::string& menuFolder);

// Writes menuFolder's note into targetFolder with the picture sizes and whether
// the page may give the movie script access ("scriptable"). Only a note that
// describes the movie beside it (its "sha256"), when that movie is one of the
// players of the installation under programFolder, is written; for any other
// movie nothing is. True unless writing failed.
bool CopyWebNote(const std::string& menuFolder, const std::string& targetFolder, const std::string& programFolder);
