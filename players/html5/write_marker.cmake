# Writes the note beside a menu movie that names its player and the movie's size.
file(SIZE "${MOVIE}" bytes)
file(WRITE "${MARKER}" "{\"player\":\"${PLAYER}\",\"bytes\":${bytes}}\n")
