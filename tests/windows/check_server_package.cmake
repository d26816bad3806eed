# Lays out the server package from a built release DLL, as package-server does, and checks
# what an operator would find in it. Inputs: LIBRARY, SAMPLE_DIR, PACKAGER, WORK_DIR.
set(out ${WORK_DIR}/server)
set(archive ${WORK_DIR}/server.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${LIBRARY} -DLIBRARY_NAME=zorvbot.dll
                        -DSAMPLE_DIR=${SAMPLE_DIR} -DOUT_DIR=${out} -DARCHIVE=${archive}
                        -P ${PACKAGER}
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "packaging failed")
endif()

file(SHA256 ${LIBRARY} built)
file(SHA256 ${out}/cstrike/dlls/zorvbot.dll packaged)
if(NOT built STREQUAL packaged)
  message(FATAL_ERROR "cstrike/dlls/zorvbot.dll is not the release DLL")
endif()
if(NOT IS_DIRECTORY ${out}/cstrike/zorv/logs)
  message(FATAL_ERROR "no cstrike/zorv/logs folder")
endif()

# Every sample file of the program's folder, and nothing that only keeps a folder in the
# repository.
file(GLOB_RECURSE samples RELATIVE ${SAMPLE_DIR}/cstrike/zorv ${SAMPLE_DIR}/cstrike/zorv/*)
list(FILTER samples EXCLUDE REGEX "(^|/)\\.gitkeep$")
file(GLOB_RECURSE present RELATIVE ${out}/cstrike/zorv ${out}/cstrike/zorv/*)
list(SORT samples)
list(SORT present)
if(NOT samples STREQUAL present)
  message(FATAL_ERROR "cstrike/zorv holds \"${present}\", the sample folder \"${samples}\"")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${archive} OUTPUT_VARIABLE listed
                RESULT_VARIABLE read)
if(NOT read EQUAL 0 OR NOT listed MATCHES "cstrike/dlls/zorvbot.dll"
   OR NOT listed MATCHES "cstrike/zorv/logs/")
  message(FATAL_ERROR "the archive lacks the library or the logs folder:\n${listed}")
endif()
message(STATUS "server package as expected")
