# The Data folder as the build makes it, for a new player: the manifest and
# the files it names under Data/ (taken right after the content tool has
# written them into the game folder), and the first-run user file. Never the
# player's own files beside them (save, controller set-up, name).
# -DGAME_DIR=<the game folder> -DDATA_DIR=<the folder to make>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(MANIFEST "${GAME_DIR}/Data/manifest.txt")
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "no manifest in ${GAME_DIR}/Data: the content tool wrote none")
endif()
file(COPY "${MANIFEST}" DESTINATION "${DATA_DIR}")
# Lines "<kind> <file> <size> ...".
file(STRINGS "${MANIFEST}" LINES REGEX "^[a-z]+ Data/")
foreach(LINE IN LISTS LINES)
  string(REGEX REPLACE "^[a-z]+ Data/([^ ]+).*" "\\1" NAME "${LINE}")
  file(COPY "${GAME_DIR}/Data/${NAME}" DESTINATION "${DATA_DIR}")
endforeach()
file(WRITE "${DATA_DIR}/User.txt" "EDITME\r\n")
