# How ctest runs the test program. Each start of it costs the sanitizer build
# about 0.15 s (its allocator, registered globals and leak check), which once
# per test was a sixth of that half's time on two cores: the tests run in
# shards instead, a share of them in each start (the framework's own
# sharding: every Nth test). Some run apart from the shards:
# - the long ones, each its own ctest test, started first so that no core is
#   left with one alone at the end (the seconds are rough, from a run on two
#   cores; only their order matters);
# - the ones that mostly wait on the real clock (a slow or silent score
#   server, a decoder held back): they hold no core and run beside the rest.
# A core is a ctest resource; ./quenholt.sh test gives ctest one for each
# processor. Without that (a plain ctest -jN) every test runs as one of N.
# One test alone: ./quenholt_tests --gtest_filter=<Suite.Name>.
#
# Every run has a time limit of its own, so that a hang fails the run that
# hung instead of holding the whole suite: several times what each took
# beside other work at a load of 3 to 4 a core (a play-through
# 640 to 670 s, the longest shard 97 s, the longest waiting run 69 s), which
# leaves room for a two-core machine at five busy processes a core. The
# waiting runs stretch most: the sanitizer's board downloads took 495 s at a
# load of 7 a core.
set(quenholt_long_timeout 2400)
set(quenholt_waiting_timeout 1500)
set(quenholt_shard_timeout 900)
set(quenholt_long_tests
  "Playthrough.PlaysTheGameByKeysFromTheTitleScreenToTheEnding" 190
  "Playthrough.PlaysTheGameWithOneMoreRandomDrawEveryPass" 190
  "Playthrough/PlaysThePart.*" 170
  "PlayScreenshotTest.*" 150
  "OpeningRun.APlainWalkReachesTheFirstLevel" 45
  "EdgeWorldTest.EveryZoneChangeLeavesThroughAnOpenEdgeCell" 300
  "FootingWorldTest.EveryThrowAndStepBesideAWallOrTheEdgeEndsWhereHeStands" 75)
set(quenholt_waiting_tests
  "ScoreClientTest.*"
  "ScoreClientAtMidnightTest.*"
  "Servers/BoardDownloadAgainstTest.*"
  "Servers/ScoreClientAtDistanceTest.*"
  "Servers/EndingAgainstServerTest.*"
  "Servers/EndingBoardsTest.*"
  "Servers/EndingAfterACutBoardTest.*"
  "BoardDownloadTest.*"
  "EndingScoreTest.*"
  "NetTest.*"
  "Targets/FuzzReplay.*/score_replies"
  "SoundTest.OggVorbisDecoderHeldBackStillGivesTheWholeSound")
set(quenholt_test_shards 24)

# A case renamed out of its pattern runs in the shards; the pattern, matching
# nothing, then fails its run instead of passing empty.
set(quenholt_no_case "\\] 0 tests from 0 test suites ran")

# One pattern's cases in a run of their own, kept out of the shards.
set(apart)
function(quenholt_test_apart filter)
  string(REGEX REPLACE "\\.\\*$" "" name "${filter}")
  add_test(NAME "${name}" COMMAND quenholt_tests --gtest_brief=1 "--gtest_filter=${filter}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties("${name}" PROPERTIES FAIL_REGULAR_EXPRESSION "${quenholt_no_case}" ${ARGN})
  set(apart ${apart} "${filter}" PARENT_SCOPE)
endfunction()

set(rest ${quenholt_long_tests})
while(rest)
  list(POP_FRONT rest filter cost)
  quenholt_test_apart("${filter}" COST ${cost} RESOURCE_GROUPS cores:1 TIMEOUT ${quenholt_long_timeout})
endwhile()
foreach(filter IN LISTS quenholt_waiting_tests)
  quenholt_test_apart("${filter}" TIMEOUT ${quenholt_waiting_timeout})
endforeach()
list(JOIN apart ":" apart)
math(EXPR last "${quenholt_test_shards} - 1")
foreach(shard RANGE ${last})
  math(EXPR number "${shard} + 1")
  set(name "tests ${number} of ${quenholt_test_shards}")
  add_test(NAME "${name}" COMMAND quenholt_tests --gtest_brief=1 "--gtest_filter=-${apart}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties("${name}" PROPERTIES COST 30 RESOURCE_GROUPS cores:1 TIMEOUT ${quenholt_shard_timeout}
    ENVIRONMENT "GTEST_TOTAL_SHARDS=${quenholt_test_shards};GTEST_SHARD_INDEX=${shard}")
endforeach()
