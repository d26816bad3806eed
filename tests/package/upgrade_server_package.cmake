# Installs the server package, as its steps say, in a server folder that holds its own
# liblist.gam (with other settings and Windows line ends), users file (with a user) and
# scenario, and then a later package over it, whose examples all differ: every file of the
# server and of its operator stays as it was, byte for byte, but the one liblist.gam line the
# steps change, and the server starts without a warning after each install.
# Inputs: LIBRARY, LIBRARY_NAME, LIBLIST_KEY, SOURCE_DIR, PACKAGER, WORK_DIR, DEVSERVER,
# STANDIN_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/install_steps.cmake)
set(package ${WORK_DIR}/package)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${LIBRARY} -DLIBRARY_NAME=${LIBRARY_NAME}
                        -DSOURCE_DIR=${SOURCE_DIR} -DOUT_DIR=${package}
                        -DARCHIVE=${WORK_DIR}/package.zip -P ${PACKAGER}
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "packaging failed")
endif()

# Fails with the files whose hash differs between the snapshots BEFORE and AFTER, or that
# one of them lacks.
function(zorv_expect_unchanged before after what)
  set(lost ${before})
  list(REMOVE_ITEM lost ${after})
  if(lost)
    message(FATAL_ERROR "${what} changed or removed: ${lost}")
  endif()
endfunction()

# The server as its operator keeps it.
set(server ${WORK_DIR}/server)
file(REMOVE_RECURSE ${server})
file(MAKE_DIRECTORY ${server}/cstrike/dlls ${server}/cstrike/zorv/scenarios)
file(COPY_FILE ${STANDIN_DIR}/cstrike/dlls/mp.dll ${server}/cstrike/dlls/mp.dll)
file(COPY ${SOURCE_DIR}/sample/cstrike/maps ${SOURCE_DIR}/sample/cstrike/mapcycle.txt
     DESTINATION ${server}/cstrike)
set(settings
    "// This server's game settings\r\n"
    "game \"Counter-Strike\"\r\n"
    "url_info \"www.example.net\"\r\n"
    "version \"1.6\"\r\n"
    "type \"multiplayer_only\"\r\n"
    "mpentity \"info_player_start\"\r\n"
    "@gamedll@\r\n"
    "trainmap \"tr_1\"\r\n")
string(JOIN "" settings ${settings})
string(REPLACE "@gamedll@" "${LIBLIST_KEY} \"dlls/mp.dll\"" kept "${settings}")
file(WRITE ${server}/cstrike/liblist.gam "${kept}")
file(WRITE ${server}/cstrike/zorv/users.cfg "; the admins\r\n\"STEAM_0:0:12345\" \"\" \"\" \"12\"\r\n")
file(WRITE ${server}/cstrike/zorv/scenarios/de_dust.cfg "[common]\r\nmp_timelimit 30\r\n")
zorv_snapshot(${server} before)

# The first install: everything stays but the game library line.
zorv_install_package(${package} ${server} ${LIBLIST_KEY} ${LIBRARY_NAME})
string(REPLACE "@gamedll@" "${LIBLIST_KEY} \"dlls/${LIBRARY_NAME}\"" changed "${settings}")
file(READ ${server}/cstrike/liblist.gam now HEX)
string(HEX "${changed}" expected)
if(NOT now STREQUAL expected)
  file(READ ${server}/cstrike/liblist.gam now)
  message(FATAL_ERROR "liblist.gam after the install:\n${now}\nnot, byte for byte:\n${changed}")
endif()
list(FILTER before EXCLUDE REGEX "^cstrike/liblist\\.gam=")
zorv_snapshot(${server} installed)
zorv_expect_unchanged("${before}" "${installed}" "the server's files")
zorv_expect_windows_line_ends(${server}/cstrike/zorv)
zorv_start_without_warnings(${DEVSERVER} ${server} ${LIBRARY_NAME} transcript)
if(NOT transcript MATCHES "\n[^\n]*   mp_timelimit 30\n")
  message(FATAL_ERROR "the server's own scenario did not run:\n${transcript}")
endif()

# The operator edits a file the install copied from the examples; a later package brings
# other examples.
file(APPEND ${server}/cstrike/zorv/connmsg.txt "Our own line.\r\n")
file(GLOB_RECURSE examples ${package}/cstrike/zorv/examples/*)
foreach(example IN LISTS examples)
  file(APPEND ${example} "; new in the later package\r\n")
endforeach()
zorv_snapshot(${server} before)
zorv_snapshot(${package} later)
list(FILTER later INCLUDE REGEX "^cstrike/")

# The upgrade: the package's own files are the later ones, and every other file is as it was.
zorv_install_package(${package} ${server} ${LIBLIST_KEY} ${LIBRARY_NAME})
zorv_snapshot(${server} upgraded)
zorv_expect_unchanged("${later}" "${upgraded}" "the later package's files")
foreach(entry IN LISTS later)
  string(REGEX REPLACE "=.*" "" path "${entry}")
  string(REPLACE "." "\\." path "${path}")
  list(FILTER before EXCLUDE REGEX "^${path}=")
endforeach()
zorv_expect_unchanged("${before}" "${upgraded}" "the server's files")
zorv_expect_windows_line_ends(${server}/cstrike/zorv)
zorv_start_without_warnings(${DEVSERVER} ${server} ${LIBRARY_NAME} transcript)
message(STATUS "the server's files kept through an install and an upgrade")
