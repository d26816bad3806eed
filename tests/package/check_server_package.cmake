# Lays out the server package from a built release library, as package-server does, and
# checks what an operator would find in it: the install steps and the reference at the top,
# the library under its engine's name, the program's sample files as examples, sound
# commands that name only files the package holds, and no file that a server or its
# operator already has. With DEVSERVER (a development server that loads this library's
# kind), the package is also installed as the steps say in a server folder as it comes (the
# game library, maps, map cycle and a liblist.gam naming the game library), and must start
# without a warning.
# Inputs: LIBRARY, LIBRARY_NAME, SOURCE_DIR, PACKAGER, WORK_DIR; DEVSERVER, LIBLIST_KEY and
# STANDIN_DIR (the stand-in game libraries) for the start.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/install_steps.cmake)
set(out ${WORK_DIR}/package)
set(archive ${WORK_DIR}/package.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${LIBRARY} -DLIBRARY_NAME=${LIBRARY_NAME}
                        -DSOURCE_DIR=${SOURCE_DIR} -DOUT_DIR=${out} -DARCHIVE=${archive}
                        -P ${PACKAGER}
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "packaging failed")
endif()

# Under cstrike only the library and the examples: copying the folder over a server's
# replaces nothing the server or its operator has.
file(GLOB_RECURSE files RELATIVE ${out} ${out}/*)
string(REPLACE "." "\\." library_pattern "${LIBRARY_NAME}")
set(own "^(INSTALL\\.txt|docs/reference\\.md|cstrike/dlls/${library_pattern}|cstrike/zorv/examples/.+)$")
foreach(file IN LISTS files)
  if(NOT file MATCHES "${own}")
    message(FATAL_ERROR "the package holds ${file}, which may be a server's own")
  endif()
endforeach()
foreach(folder logs scenarios)
  if(NOT IS_DIRECTORY ${out}/cstrike/zorv/${folder})
    message(FATAL_ERROR "no cstrike/zorv/${folder} folder")
  endif()
endforeach()

file(SHA256 ${LIBRARY} built)
file(SHA256 ${out}/cstrike/dlls/${LIBRARY_NAME} packaged)
if(NOT built STREQUAL packaged)
  message(FATAL_ERROR "cstrike/dlls/${LIBRARY_NAME} is not the release library")
endif()
file(SHA256 ${SOURCE_DIR}/docs/reference.md written)
file(SHA256 ${out}/docs/reference.md packaged)
if(NOT written STREQUAL packaged)
  message(FATAL_ERROR "docs/reference.md is not the operator's reference")
endif()
# What the operator reads in the package sends him to nothing it lacks: no file of the source
# checkout, no build command.
foreach(document INSTALL.txt docs/reference.md)
  file(READ ${out}/${document} text)
  if(text MATCHES "(sample/|BUILD_DIR|cmake --build|tools/)")
    message(FATAL_ERROR "${document} names \"${CMAKE_MATCH_1}\", which the package does not hold")
  endif()
endforeach()
# The steps, in Windows line ends; on Windows they give the liblist.gam line that names the
# library.
file(READ ${SOURCE_DIR}/docs/install.txt steps)
string(REPLACE "\n" "\r\n" written "${steps}")
string(HEX "${written}" written)
file(READ ${out}/INSTALL.txt packaged HEX)
if(NOT written STREQUAL packaged)
  message(FATAL_ERROR "INSTALL.txt is not docs/install.txt in Windows line ends")
endif()
if(LIBRARY_NAME MATCHES "\\.dll$" AND NOT steps MATCHES "gamedll \"dlls\\\\${library_pattern}\"")
  message(FATAL_ERROR "INSTALL.txt gives no liblist.gam line naming ${LIBRARY_NAME}")
endif()

# Every sample file of the program's folder as an example, and nothing that only keeps a
# folder in the repository.
set(sample ${SOURCE_DIR}/sample/cstrike/zorv)
file(GLOB_RECURSE samples RELATIVE ${sample} ${sample}/*)
list(FILTER samples EXCLUDE REGEX "(^|/)\\.gitkeep$")
file(GLOB_RECURSE present RELATIVE ${out}/cstrike/zorv/examples ${out}/cstrike/zorv/examples/*)
list(SORT samples)
list(SORT present)
if(NOT samples STREQUAL present OR NOT "users.cfg" IN_LIST present
   OR NOT "zorvbot.cfg" IN_LIST present)
  message(FATAL_ERROR "cstrike/zorv/examples holds \"${present}\", the sample \"${samples}\"")
endif()

# The operator opens the examples in Notepad, as the steps.
zorv_expect_windows_line_ends(${out}/cstrike/zorv/examples)

# A sound command line that is not a comment names a file the package holds.
file(STRINGS ${out}/cstrike/zorv/examples/sounds.cfg sound_lines REGEX "^[ \t]*[^ \t;!\\[]")
foreach(line IN LISTS sound_lines)
  string(STRIP "${line}" file)
  if(NOT EXISTS ${out}/cstrike/sound/${file})
    message(FATAL_ERROR "sounds.cfg names ${file}, which the package does not hold")
  endif()
endforeach()

# The archive holds the folder as laid out.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${archive} OUTPUT_VARIABLE listed
                RESULT_VARIABLE read)
string(REGEX MATCHALL "[^\n]+" listed "${listed}")
set(listed_files ${listed})
list(FILTER listed_files EXCLUDE REGEX "/$")
list(SORT listed_files)
list(SORT files)
if(NOT read EQUAL 0 OR NOT listed_files STREQUAL files
   OR NOT "cstrike/zorv/logs/" IN_LIST listed OR NOT "cstrike/zorv/scenarios/" IN_LIST listed)
  message(FATAL_ERROR "the archive holds \"${listed}\", the package \"${files}\"")
endif()

if(DEVSERVER)
  # A server folder as it comes, before anything of zorvbot is in it.
  set(server ${WORK_DIR}/server)
  file(REMOVE_RECURSE ${server})
  file(MAKE_DIRECTORY ${server}/cstrike/dlls)
  file(COPY_FILE ${STANDIN_DIR}/cstrike/dlls/mp.dll ${server}/cstrike/dlls/mp.dll)
  file(COPY ${SOURCE_DIR}/sample/cstrike/maps ${SOURCE_DIR}/sample/cstrike/mapcycle.txt
       DESTINATION ${server}/cstrike)
  file(WRITE ${server}/cstrike/liblist.gam
       "game \"Counter-Strike\"\ntype \"multiplayer_only\"\n${LIBLIST_KEY} \"dlls/mp.dll\"\n")
  zorv_install_package(${out} ${server} ${LIBLIST_KEY} ${LIBRARY_NAME})
  zorv_start_without_warnings(${DEVSERVER} ${server} ${LIBRARY_NAME} transcript)
endif()
message(STATUS "server package as expected")
