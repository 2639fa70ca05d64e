# The placeholders that keep empty folders in git are not installation data:
# in the working folder one would end up in every saved project.
file(GLOB_RECURSE placeholders "${DIR}/*.gitkeep")
if(placeholders)
  file(REMOVE ${placeholders})
endif()
