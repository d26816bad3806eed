# Fails when building the development server's program builds the release library: a run loads
# the development library, and only --release installs the release one, so linking it on every
# edit would only slow the edit loop. Ninja lists what the target is built from.
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<dir> -DDEV_LIBRARY=<file> -DRELEASE_LIBRARY=<file>
#         -P devserver_build_inputs.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t inputs zorv-devserver
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "${NINJA} -t inputs failed:\n${errors}")
endif()
string(REPLACE "\n" ";" inputs "${listing}")
file(RELATIVE_PATH dev "${BUILD_DIR}" "${DEV_LIBRARY}")
file(RELATIVE_PATH release "${BUILD_DIR}" "${RELEASE_LIBRARY}")
if(NOT dev IN_LIST inputs)
  message(FATAL_ERROR "zorv-devserver is not built with the development library ${dev}")
endif()
if(release IN_LIST inputs)
  message(FATAL_ERROR "zorv-devserver is built with the release library ${release}, which a "
                      "plain run does not load")
endif()
