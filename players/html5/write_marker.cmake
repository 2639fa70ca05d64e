# Writes the note beside a menu movie that names its player, the movie's size and
# its SHA-256: pages recognise the movie by its content before they let it reach
# their script.
file(SIZE "${MOVIE}" bytes)
file(SHA256 "${MOVIE}" sha)
file(WRITE "${MARKER}" "{\"player\":\"${PLAYER}\",\"bytes\":${bytes},\"sha256\":\"${sha}\"}\n")
