# The game folder as a new player has it, which the tests play from: the game
# folder's pictures, sounds and music linked, and copies of the Data and the
# zone files the build made. None of the player's files comes in (save,
# controller set-up, name, the world as played), and whatever a run left here
# goes at the next build.
# -DGAME_DIR=<the game folder> -DDATA_SOURCE=<the build's Data>
# -DWORLD_SOURCE=<the build's zones> -DCLEAN_DIR=<the folder to make>
cmake_minimum_required(VERSION 3.25)
set(LINKED Images Sounds Music)
set(COPIED Data World)

file(MAKE_DIRECTORY "${CLEAN_DIR}")
file(GLOB ENTRIES RELATIVE "${CLEAN_DIR}" "${CLEAN_DIR}/*")
foreach(ENTRY IN LISTS ENTRIES)
  if(NOT ENTRY IN_LIST LINKED AND NOT ENTRY IN_LIST COPIED)
    file(REMOVE_RECURSE "${CLEAN_DIR}/${ENTRY}")
  endif()
endforeach()

foreach(FOLDER IN LISTS LINKED)
  set(LINK "${CLEAN_DIR}/${FOLDER}")
  if(IS_SYMLINK "${LINK}")
    file(READ_SYMLINK "${LINK}" LINKED_TO)
    if(NOT LINKED_TO STREQUAL "${GAME_DIR}/${FOLDER}")
      file(REMOVE "${LINK}")
    endif()
  elseif(EXISTS "${LINK}")
    file(REMOVE_RECURSE "${LINK}")
  endif()
  if(NOT EXISTS "${LINK}" AND NOT IS_SYMLINK "${LINK}")
    file(CREATE_LINK "${GAME_DIR}/${FOLDER}" "${LINK}" SYMBOLIC)
  endif()
endforeach()

# The folder made the same as its source, file by file: only what differs is
# written, so that a build that changed nothing is quick.
function(mirror SOURCE PATTERN TO)
  if(NOT IS_DIRECTORY "${SOURCE}")
    message(FATAL_ERROR "no folder ${SOURCE}")
  endif()
  if(IS_SYMLINK "${TO}" OR (EXISTS "${TO}" AND NOT IS_DIRECTORY "${TO}"))
    file(REMOVE "${TO}")
  endif()
  file(MAKE_DIRECTORY "${TO}")
  file(GLOB WANTED RELATIVE "${SOURCE}" "${SOURCE}/${PATTERN}")
  file(GLOB PRESENT RELATIVE "${TO}" "${TO}/*")
  foreach(NAME IN LISTS PRESENT)
    if(NOT NAME IN_LIST WANTED OR IS_DIRECTORY "${TO}/${NAME}" OR IS_SYMLINK "${TO}/${NAME}")
      file(REMOVE_RECURSE "${TO}/${NAME}")
    endif()
  endforeach()
  foreach(NAME IN LISTS WANTED)
    file(COPY_FILE "${SOURCE}/${NAME}" "${TO}/${NAME}" ONLY_IF_DIFFERENT)
  endforeach()
endfunction()
mirror("${DATA_SOURCE}" "*" "${CLEAN_DIR}/Data")
mirror("${WORLD_SOURCE}" "*.qlz" "${CLEAN_DIR}/World")
