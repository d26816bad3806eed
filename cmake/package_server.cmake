# Lays out what an operator installs in a server folder, and packs it: the release library
# in cstrike/dlls, the program's folder cstrike/zorv with its sample files and an empty
# logs folder. Inputs: LIBRARY (the built release library), LIBRARY_NAME (its name in
# cstrike/dlls), SAMPLE_DIR (the sample server folder), OUT_DIR, ARCHIVE.
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}/cstrike/dlls" "${OUT_DIR}/cstrike/zorv/logs")
file(COPY_FILE "${LIBRARY}" "${OUT_DIR}/cstrike/dlls/${LIBRARY_NAME}")
# The placeholders that keep empty folders in the repository are not the operator's.
file(COPY "${SAMPLE_DIR}/cstrike/zorv" DESTINATION "${OUT_DIR}/cstrike"
     PATTERN ".gitkeep" EXCLUDE)

file(REMOVE "${ARCHIVE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ARCHIVE}" --format=zip cstrike
                WORKING_DIRECTORY "${OUT_DIR}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${ARCHIVE}")
endif()
message(STATUS "server package: ${OUT_DIR} and ${ARCHIVE}")
