# The built zone files into the game folder: NewWorld, the zones a new game
# begins on, made the same as the build's; and World, each zone copied only
# when the folder has no file of that name: the game rewrites its own copies
# as the world changes, and a build must not undo that.
# -DWORLD_SOURCE=<the build's zones> -DWORLD_DIR=<the game's World>
# -DNEW_WORLD_DIR=<the game's NewWorld>
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/mirror.cmake")
mirror("${WORLD_SOURCE}" "*.qlz" "${NEW_WORLD_DIR}")
file(GLOB ZONE_FILES "${WORLD_SOURCE}/*.qlz")
foreach(ZONE_FILE IN LISTS ZONE_FILES)
  get_filename_component(ZONE_NAME "${ZONE_FILE}" NAME)
  if(NOT EXISTS "${WORLD_DIR}/${ZONE_NAME}")
    file(COPY "${ZONE_FILE}" DESTINATION "${WORLD_DIR}")
  endif()
endforeach()
