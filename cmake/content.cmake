# The game's content: the content tool, and the build step that runs it so
# that the game folder holds every picture, sound and music file, the font
# and the player's user file.

pkg_check_modules(MP3LAME QUIET IMPORTED_TARGET lame)
if(MP3LAME_FOUND)
  set(QUENHOLT_MP3LAME PkgConfig::MP3LAME)
else()
  find_library(QUENHOLT_MP3LAME mp3lame REQUIRED)
endif()

# The world checker's model of the world: the content tool's "check" and the
# tests share it. It loads zones through the game's own reader.
file(GLOB WORLDCHECK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/worldcheck/*.cpp)
add_library(worldcheck STATIC ${WORLDCHECK_SOURCES})
target_include_directories(worldcheck PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(worldcheck PUBLIC game)

# The tool reads the game's spawn-id table for object names in zone legends,
# and runs the world checker on the headless back end.
file(GLOB CONTENT_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/*.cpp)
add_executable(quenholt_content ${CONTENT_TOOL_SOURCES})
target_include_directories(quenholt_content PRIVATE ${CMAKE_SOURCE_DIR}/tools/content)
target_link_libraries(quenholt_content PRIVATE worldcheck platform_headless PNG::PNG Freetype::Freetype
                      ${QUENHOLT_MP3LAME} Threads::Threads)

# Every source the tool reads; CONFIGURE_DEPENDS notices added or removed files.
file(GLOB_RECURSE CONTENT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/*.pxl ${CMAKE_SOURCE_DIR}/content/*.sfx ${CMAKE_SOURCE_DIR}/content/*.mus
  ${CMAKE_SOURCE_DIR}/content/*.glyphs)

# The Data folder a new player's game holds, made beside the game folder
# (build/data) as the content tool writes the game's own files into the game
# folder's Data, where the player's files lie too.
set(CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
set(DATA_BUILD_DIR ${CMAKE_BINARY_DIR}/data)
add_custom_command(
  OUTPUT ${CONTENT_STAMP} ${DATA_BUILD_DIR}/User.txt
  COMMAND quenholt_content build ${CMAKE_SOURCE_DIR}/content ${GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${GAME_DIR} -DDATA_DIR=${DATA_BUILD_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/data_folder.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CONTENT_STAMP}
  DEPENDS quenholt_content ${CONTENT_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/data_folder.cmake
  COMMENT "Making the game's pictures, font, sounds and music"
  VERBATIM)

add_custom_target(content ALL DEPENDS ${CONTENT_STAMP} ${DATA_BUILD_DIR}/User.txt)

# The player's user file: the first-run one, never over the player's own.
# Checked on every build, so a deleted file comes back.
add_custom_target(content_user_file ALL
  COMMAND ${CMAKE_COMMAND} -DUSER_FILE=${GAME_DIR}/Data/User.txt -DNEW_USER_FILE=${DATA_BUILD_DIR}/User.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/write_user_file.cmake
  VERBATIM)
add_dependencies(content_user_file content)

# The zone files: built from their sources (content/world/*.zone) into
# build/world, then copied into the game's NewWorld folder (what a new game
# begins on) and into its World folder only where the game has none of its
# own (it rewrites its copies as the world changes). Checked on every build,
# so a deleted zone comes back.
file(GLOB WORLD_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/world/*.zone ${CMAKE_SOURCE_DIR}/content/world/*.region
  ${CMAKE_SOURCE_DIR}/content/world/*.legend)
set(WORLD_BUILD_DIR ${CMAKE_BINARY_DIR}/world)
set(WORLD_STAMP ${CMAKE_BINARY_DIR}/world.stamp)
add_custom_command(
  OUTPUT ${WORLD_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WORLD_BUILD_DIR}
  COMMAND quenholt_content world ${CMAKE_SOURCE_DIR}/content/world ${WORLD_BUILD_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WORLD_STAMP}
  DEPENDS quenholt_content ${WORLD_SOURCES}
  COMMENT "Building the world's zone files"
  VERBATIM)
add_custom_target(content_world_files ALL DEPENDS ${WORLD_STAMP})

# `world_check`: the world checker on the built zones, without the tests.
add_custom_target(world_check
  COMMAND quenholt_content check ${WORLD_BUILD_DIR}
  COMMENT "Checking the world's zones"
  VERBATIM)
add_dependencies(world_check content_world_files)
add_custom_target(content_world ALL
  COMMAND ${CMAKE_COMMAND} -DWORLD_SOURCE=${WORLD_BUILD_DIR} -DWORLD_DIR=${GAME_DIR}/World
          -DNEW_WORLD_DIR=${GAME_DIR}/NewWorld -P ${CMAKE_SOURCE_DIR}/cmake/copy_world.cmake
  VERBATIM)
add_dependencies(content_world content_world_files)

add_dependencies(quenholt content content_user_file content_world)

# build/clean_game: the game folder as a new player has it, which the tests
# play from, so that a run neither reads nor writes the player's files in the
# game folder. Remade on every build.
set(CLEAN_GAME_DIR ${CMAKE_BINARY_DIR}/clean_game)
add_custom_target(clean_game ALL
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${GAME_DIR} -DDATA_SOURCE=${DATA_BUILD_DIR} -DWORLD_SOURCE=${WORLD_BUILD_DIR}
          -DCLEAN_DIR=${CLEAN_GAME_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/clean_game.cmake
  VERBATIM)
add_dependencies(clean_game content content_world_files)

# Pictures to look at: build/content_sheet.png, build/mock/*.png and
# build/floors_sheet.png (every sprite on every floor; its table on the output).
add_custom_target(content_views
  COMMAND quenholt_content sheet ${GAME_DIR} ${CMAKE_BINARY_DIR}/content_sheet.png
  COMMAND quenholt_content mock ${GAME_DIR} ${CMAKE_BINARY_DIR}/mock
  COMMAND quenholt_content floors ${CMAKE_SOURCE_DIR}/content ${GAME_DIR} ${CMAKE_BINARY_DIR}/floors_sheet.png
  DEPENDS content
  COMMENT "Drawing the contact sheet and the mock screens"
  VERBATIM)

# The asset checks read the game folder, so the test executable needs the
# content made first, and the tool's own checks run the tool; the test target
# is defined after this file is read.
function(quenholt_tests_need_content)
  if(TARGET quenholt_tests)
    add_dependencies(quenholt_tests content content_user_file clean_game)
    target_link_libraries(quenholt_tests PRIVATE worldcheck)
    target_compile_definitions(quenholt_tests PRIVATE QUENHOLT_CONTENT_TOOL="$<TARGET_FILE:quenholt_content>")
  endif()
endfunction()
cmake_language(DEFER CALL quenholt_tests_need_content)
