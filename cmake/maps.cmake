# quenholt_maps: pictures of the world drawn with the game's own zone drawing
# (the overworld stitched together, each level's rooms, the caves and shops).
# `world_maps` runs it on this build's game folder into <build>/maps.

file(GLOB MAPS_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/maps/*.cpp)
add_executable(quenholt_maps ${MAPS_TOOL_SOURCES})
target_include_directories(quenholt_maps PRIVATE ${CMAKE_SOURCE_DIR}/tools/maps ${CMAKE_SOURCE_DIR}/src/platform)
target_link_libraries(quenholt_maps PRIVATE game platform_headless)

add_custom_target(world_maps
  COMMAND quenholt_maps ${GAME_DIR} ${CMAKE_BINARY_DIR}/maps
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Drawing the world's maps into ${CMAKE_BINARY_DIR}/maps"
  VERBATIM)
if(TARGET content_world)
  add_dependencies(world_maps content content_world)
endif()

# The test target is defined after this file is read.
function(quenholt_tests_use_maps)
  if(TARGET quenholt_tests)
    target_compile_definitions(quenholt_tests PRIVATE QUENHOLT_MAPS="$<TARGET_FILE:quenholt_maps>")
    add_dependencies(quenholt_tests quenholt_maps)
  endif()
endfunction()
cmake_language(DEFER CALL quenholt_tests_use_maps)
