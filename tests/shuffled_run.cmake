# Runs a Google Test program once, whole, in one process, with its tests in a random order: a
# test that leaves state for the next, or needs what an earlier one left, fails here although
# it passes on its own. The seed is printed; ZORV_SHUFFLE_SEED=N replays the order of seed N.
#
#   cmake -DPROGRAM=<test program> -P shuffled_run.cmake
if(NOT PROGRAM)
  message(FATAL_ERROR "PROGRAM names the test program to run")
endif()
get_filename_component(name "${PROGRAM}" NAME_WE)

# Google Test takes seeds from 1 to 99999.
set(seed "$ENV{ZORV_SHUFFLE_SEED}")
if(seed STREQUAL "")
  string(RANDOM LENGTH 5 ALPHABET 0123456789 seed)
  math(EXPR seed "${seed} % 99999 + 1")
elseif(NOT seed MATCHES "^[0-9]+$" OR seed LESS 1 OR seed GREATER 99999)
  message(FATAL_ERROR "ZORV_SHUFFLE_SEED is a number from 1 to 99999, not \"${seed}\"")
else()
  math(EXPR seed "${seed} + 0")
endif()

message(STATUS "${name}: the whole program shuffled with seed ${seed}")
execute_process(COMMAND "${PROGRAM}" --gtest_shuffle --gtest_random_seed=${seed}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} failed shuffled with seed ${seed} (${result}); replay the order "
                      "with ZORV_SHUFFLE_SEED=${seed} ctest -R shuffled.${name}, or "
                      "${name} --gtest_shuffle --gtest_random_seed=${seed}")
endif()
