# Lays out the server package from a built release library, as package-server does, and
# checks what an operator would find in it: the library under its engine's name, named by the
# package's liblist.gam, the program's sample files with a users file, and sound commands
# that name only files the package holds. With DEVSERVER (a development server that loads
# this library's kind), the package also starts in it as it would on a server, with the
# game library, maps and map cycle a server holds, and must start without a warning.
# Inputs: LIBRARY, LIBRARY_NAME, LIBLIST_KEY, SAMPLE_DIR, PACKAGER, WORK_DIR; DEVSERVER and
# STANDIN_DIR (the stand-in game libraries) for the start.
cmake_minimum_required(VERSION 3.25)
set(out ${WORK_DIR}/server)
set(archive ${WORK_DIR}/server.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${LIBRARY} -DLIBRARY_NAME=${LIBRARY_NAME}
                        -DLIBLIST_KEY=${LIBLIST_KEY} -DSAMPLE_DIR=${SAMPLE_DIR} -DOUT_DIR=${out}
                        -DARCHIVE=${archive} -P ${PACKAGER}
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "packaging failed")
endif()

file(SHA256 ${LIBRARY} built)
file(SHA256 ${out}/cstrike/dlls/${LIBRARY_NAME} packaged)
if(NOT built STREQUAL packaged)
  message(FATAL_ERROR "cstrike/dlls/${LIBRARY_NAME} is not the release library")
endif()
file(GLOB libraries RELATIVE ${out}/cstrike/dlls ${out}/cstrike/dlls/*)
if(NOT libraries STREQUAL LIBRARY_NAME)
  message(FATAL_ERROR "cstrike/dlls holds \"${libraries}\", not the library alone")
endif()
if(NOT IS_DIRECTORY ${out}/cstrike/zorv/logs)
  message(FATAL_ERROR "no cstrike/zorv/logs folder")
endif()

# The engine loads the library that liblist.gam names: the one shipped, and no other.
file(STRINGS ${out}/cstrike/liblist.gam library_lines REGEX "^[ \t]*gamedll")
if(LIBLIST_KEY STREQUAL "gamedll")
  set(named "gamedll \"dlls\\${LIBRARY_NAME}\"")
else()
  set(named "gamedll_linux \"dlls/${LIBRARY_NAME}\"")
endif()
if(NOT library_lines STREQUAL named)
  message(FATAL_ERROR "liblist.gam names \"${library_lines}\", not ${named}")
endif()

# Every sample file of the program's folder, and nothing that only keeps a folder in the
# repository.
file(GLOB_RECURSE samples RELATIVE ${SAMPLE_DIR}/cstrike/zorv ${SAMPLE_DIR}/cstrike/zorv/*)
list(FILTER samples EXCLUDE REGEX "(^|/)\\.gitkeep$")
file(GLOB_RECURSE present RELATIVE ${out}/cstrike/zorv ${out}/cstrike/zorv/*)
list(SORT samples)
list(SORT present)
if(NOT samples STREQUAL present OR NOT "users.cfg" IN_LIST present)
  message(FATAL_ERROR "cstrike/zorv holds \"${present}\", the sample folder \"${samples}\"")
endif()

# A sound command line that is not a comment names a file the package holds.
file(STRINGS ${out}/cstrike/zorv/sounds.cfg sound_lines REGEX "^[ \t]*[^ \t;!\\[]")
foreach(line IN LISTS sound_lines)
  string(STRIP "${line}" file)
  if(NOT EXISTS ${out}/cstrike/sound/${file})
    message(FATAL_ERROR "sounds.cfg names ${file}, which the package does not hold")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${archive} OUTPUT_VARIABLE listed
                RESULT_VARIABLE read)
if(NOT read EQUAL 0 OR NOT listed MATCHES "cstrike/dlls/${LIBRARY_NAME}"
   OR NOT listed MATCHES "cstrike/liblist.gam" OR NOT listed MATCHES "cstrike/zorv/logs/")
  message(FATAL_ERROR "the archive lacks the library, liblist.gam or the logs folder:\n${listed}")
endif()

if(DEVSERVER)
  # What the server holds before the package is copied over it.
  file(COPY_FILE ${STANDIN_DIR}/cstrike/dlls/mp.dll ${out}/cstrike/dlls/mp.dll)
  file(COPY ${SAMPLE_DIR}/cstrike/maps ${SAMPLE_DIR}/cstrike/mapcycle.txt
       DESTINATION ${out}/cstrike)
  file(WRITE ${WORK_DIR}/start.txt "/frames 10\nchangelevel de_aztec\n/frames 10\n")
  execute_process(COMMAND ${DEVSERVER} --here --script ${WORK_DIR}/start.txt
                  WORKING_DIRECTORY ${out} OUTPUT_VARIABLE transcript ERROR_VARIABLE errors
                  RESULT_VARIABLE ran)
  if(NOT ran EQUAL 0 OR NOT transcript MATCHES "game library cstrike/dlls/${LIBRARY_NAME}\n"
     OR NOT transcript MATCHES "Sound command load completed"
     OR NOT transcript MATCHES "devserver\\| map de_aztec")
    message(FATAL_ERROR "the package did not start:\n${transcript}${errors}")
  endif()
  file(GLOB logs ${out}/cstrike/zorv/logs/*)
  set(logged "")
  foreach(log IN LISTS logs)
    file(READ ${log} text)
    string(APPEND logged "${text}")
  endforeach()
  set(warning "WARNING|ERROR|[Cc]annot|can't|not found|Unknown command|refused")
  if(transcript MATCHES "${warning}" OR logged MATCHES "${warning}" OR errors)
    message(FATAL_ERROR "the package starts with warnings:\n${transcript}${errors}\n${logged}")
  endif()
endif()
message(STATUS "server package as expected")
