# The game folder as a new player has it, which the tests play from: the game
# folder's pictures, sounds and music linked, and copies of the Data and the
# zone files the build made (in World, and in NewWorld, which a new game
# begins on). None of the player's files comes in (save, controller set-up,
# name, the world as played), and whatever a run left here goes at the next
# build.
# -DGAME_DIR=<the game folder> -DDATA_SOURCE=<the build's Data>
# -DWORLD_SOURCE=<the build's zones> -DCLEAN_DIR=<the folder to make>
cmake_minimum_required(VERSION 3.25)
set(LINKED Images Sounds Music)
set(COPIED Data World NewWorld)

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

include("${CMAKE_CURRENT_LIST_DIR}/mirror.cmake")
mirror("${DATA_SOURCE}" "*" "${CLEAN_DIR}/Data")
mirror("${WORLD_SOURCE}" "*.qlz" "${CLEAN_DIR}/World")
mirror("${WORLD_SOURCE}" "*.qlz" "${CLEAN_DIR}/NewWorld")
