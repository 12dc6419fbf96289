# The headless runner: the real game on the headless back end, played from a
# key script for a number of frames, with screenshots of chosen frames. The
# tests use its library too.

add_library(quenholt_runner_lib STATIC ${CMAKE_SOURCE_DIR}/tools/runner/Runner.cpp)
target_include_directories(quenholt_runner_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/runner)
target_link_libraries(quenholt_runner_lib PUBLIC game platform_headless)

add_executable(quenholt_runner ${CMAKE_SOURCE_DIR}/tools/runner/main.cpp)
target_link_libraries(quenholt_runner PRIVATE quenholt_runner_lib)
target_compile_definitions(quenholt_runner PRIVATE QUENHOLT_GAME_DIR="${GAME_DIR}"
                           QUENHOLT_WORLD_DIR="${CMAKE_BINARY_DIR}/world")
if(TARGET content)
  add_dependencies(quenholt_runner content content_user_file)
endif()

# The test target is defined after this file is read.
function(quenholt_tests_use_runner)
  if(TARGET quenholt_tests)
    target_link_libraries(quenholt_tests PRIVATE quenholt_runner_lib)
    target_compile_definitions(quenholt_tests PRIVATE QUENHOLT_RUNNER="$<TARGET_FILE:quenholt_runner>")
    add_dependencies(quenholt_tests quenholt_runner)
  endif()
endfunction()
cmake_language(DEFER CALL quenholt_tests_use_runner)
