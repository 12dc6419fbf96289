# The screenshot comparer: a picture of the real window against pages of the
# headless back end. The window tests use the tool, the unit tests its library.

add_library(shotcompare STATIC ${CMAKE_SOURCE_DIR}/tools/shotcompare/ShotCompare.cpp)
target_include_directories(shotcompare PUBLIC ${CMAKE_SOURCE_DIR}/tools/shotcompare)

add_executable(quenholt_shotcompare ${CMAKE_SOURCE_DIR}/tools/shotcompare/main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/png_io.cpp)
target_include_directories(quenholt_shotcompare PRIVATE ${CMAKE_SOURCE_DIR}/src/platform)
target_link_libraries(quenholt_shotcompare PRIVATE shotcompare PNG::PNG)

function(quenholt_tests_use_shotcompare)
  if(TARGET quenholt_tests)
    target_link_libraries(quenholt_tests PRIVATE shotcompare)
  endif()
endfunction()
cmake_language(DEFER CALL quenholt_tests_use_shotcompare)
