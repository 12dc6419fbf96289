# Read by ctest after the tests found in the test program. ctest starts the
# costliest tests first; without costs (a fresh build has no timings of its
# own) it takes them in the order found, and on two cores the last minutes
# went to a few long tests alone. The seconds are rough, from a run on two
# cores; only their order matters.
set(quenholt_test_costs
  "^Playthrough\\.PlaysTheGame" 140
  "^Playthrough/PlaysThePart" 40
  "^Servers/" 20
  "^ContentToolTest\\." 20
  "^Playthrough\\." 15
  "^ScoreClientTest\\." 10)
foreach(test IN LISTS quenholt_tests_TESTS)
  set(rest ${quenholt_test_costs})
  while(rest)
    list(POP_FRONT rest pattern cost)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${cost})
      break()
    endif()
  endwhile()
endforeach()
