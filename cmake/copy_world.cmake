# Copies the built zone files into the game's World folder, each only
# when the folder has no file of that name: the game rewrites its own copies
# as the world changes, and a build must not undo that.
file(GLOB ZONE_FILES "${WORLD_SOURCE}/*.qlz")
foreach(ZONE_FILE IN LISTS ZONE_FILES)
  get_filename_component(ZONE_NAME "${ZONE_FILE}" NAME)
  if(NOT EXISTS "${WORLD_DIR}/${ZONE_NAME}")
    file(COPY "${ZONE_FILE}" DESTINATION "${WORLD_DIR}")
  endif()
endforeach()
