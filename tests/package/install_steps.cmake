# What an operator does with a laid-out package, step for step as its INSTALL.txt says, and
# what a start of the installed server must show. Included by the package checks.

# CMake reads a file's line ends as "\n" alone: to keep every byte of a server's file, the
# file is read as hexadecimal, one "xx " a byte, and written back from it.
function(zorv_replace_line file key line)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(HEX "${key}" key_hex)
  string(REGEX REPLACE "(..)" "\\1 " key_bytes "${key_hex}")
  string(HEX "${line}" line_hex)
  string(REGEX REPLACE "(..)" "\\1 " line_bytes "${line_hex}")
  # From a line's start: blanks, the key, a blank and every byte up to the line's end.
  set(blank "(20 |09 )")
  set(in_line "(0[0-9bcef] |[1-9a-f][0-9a-f] )")
  set(keyed "(^|0a )${blank}*${key_bytes}${blank}${in_line}*")
  string(REGEX MATCHALL "${keyed}" named "${bytes}")
  list(LENGTH named lines)
  if(NOT lines EQUAL 1)
    message(FATAL_ERROR "${file} has ${lines} lines of ${key}, not one")
  endif()
  string(REGEX REPLACE "${keyed}" "\\1${line_bytes}" bytes "${bytes}")
  string(REPLACE " " "" hex "${bytes}")
  string(LENGTH "${hex}" length)
  math(EXPR last "${length} - 2")
  set(text "")
  foreach(at RANGE 0 ${last} 2)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    string(ASCII ${code} character)
    string(APPEND text "${character}")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Steps 2 to 4 of INSTALL.txt: install the package in PACKAGE into the server folder SERVER,
# whose engine reads its game library under KEY (gamedll; gamedll_linux for the development
# server of a Linux build) and which gets the library LIBRARY_NAME.
function(zorv_install_package package server key library_name)
  # 2. The package's cstrike folder joins the server's: each of its files replaces one of the
  # same name. (file(COPY) would skip a file whose time matches the one it replaces.)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${package} ${package}/cstrike/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${package}/${entry})
      file(MAKE_DIRECTORY ${server}/${entry})
    else()
      get_filename_component(folder ${server}/${entry} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(COPY_FILE ${package}/${entry} ${server}/${entry})
    endif()
  endforeach()

  # 3. Each example where the program's folder holds no file of its name yet, into a folder
  # that step 2 made or the server had: the steps make none.
  set(zorv ${server}/cstrike/zorv)
  file(GLOB_RECURSE examples RELATIVE ${zorv}/examples ${zorv}/examples/*)
  foreach(example IN LISTS examples)
    if(NOT EXISTS ${zorv}/${example})
      get_filename_component(folder ${zorv}/${example} DIRECTORY)
      if(NOT IS_DIRECTORY ${folder})
        message(FATAL_ERROR "step 3 copies ${example} into ${folder}, which is not there")
      endif()
      file(COPY_FILE ${zorv}/examples/${example} ${zorv}/${example})
    endif()
  endforeach()

  # 4. The one game library line of liblist.gam names the library; every other byte stays.
  if(key STREQUAL "gamedll")
    set(line "gamedll \"dlls\\${library_name}\"")
  else()
    set(line "${key} \"dlls/${library_name}\"")
  endif()
  zorv_replace_line(${server}/cstrike/liblist.gam ${key} "${line}")
endfunction()

# Starts the development server DEVSERVER in the installed folder SERVER on its first map
# and a second one, and fails unless the library named LIBRARY_NAME starts without a warning
# on the console or in the logs. The transcript goes to the variable TRANSCRIPT.
function(zorv_start_without_warnings devserver server library_name transcript)
  file(REMOVE_RECURSE ${server}/cstrike/zorv/logs)
  file(MAKE_DIRECTORY ${server}/cstrike/zorv/logs)
  file(WRITE ${server}.start.txt "/frames 10\nchangelevel de_aztec\n/frames 10\n")
  execute_process(COMMAND ${devserver} --here --script ${server}.start.txt
                  WORKING_DIRECTORY ${server} OUTPUT_VARIABLE said ERROR_VARIABLE errors
                  RESULT_VARIABLE ran)
  if(NOT ran EQUAL 0 OR NOT said MATCHES "game library cstrike/dlls/${library_name}\n"
     OR NOT said MATCHES "Sound command load completed"
     OR NOT said MATCHES "devserver\\| map de_aztec")
    message(FATAL_ERROR "the package did not start in ${server}:\n${said}${errors}")
  endif()
  file(GLOB logs ${server}/cstrike/zorv/logs/*)
  set(logged "")
  foreach(log IN LISTS logs)
    file(READ ${log} text)
    string(APPEND logged "${text}")
  endforeach()
  set(warning "WARNING|ERROR|[Cc]annot|can't|not found|Unknown command|refused")
  if(said MATCHES "${warning}" OR logged MATCHES "${warning}" OR errors)
    message(FATAL_ERROR "the package starts with warnings in ${server}:\n${said}${errors}\n"
                        "${logged}")
  endif()
  set(${transcript} "${said}" PARENT_SCOPE)
endfunction()

# Fails unless every file under FOLDER but the program's logs ends each of its lines with CR LF,
# as files edited in Notepad do.
function(zorv_expect_windows_line_ends folder)
  file(GLOB_RECURSE files ${folder}/*)
  list(FILTER files EXCLUDE REGEX "/cstrike/zorv/logs/")
  foreach(file IN LISTS files)
    # Read byte by byte: CMake reads CR LF as "\n" alone.
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
    string(REPLACE "0d 0a " "" alone "${bytes}")
    if(NOT bytes MATCHES "0d 0a " OR alone MATCHES "(^| )0[ad] ")
      message(FATAL_ERROR "${file} does not end its lines with CR LF")
    endif()
  endforeach()
endfunction()

# The variable OUT gets a SHA-256 of each file under FOLDER but the program's logs, as a list
# of PATH=HASH.
function(zorv_snapshot folder out)
  file(GLOB_RECURSE files RELATIVE ${folder} ${folder}/*)
  list(FILTER files EXCLUDE REGEX "^cstrike/zorv/logs/")
  list(SORT files)
  set(hashes "")
  foreach(file IN LISTS files)
    file(SHA256 ${folder}/${file} hash)
    list(APPEND hashes "${file}=${hash}")
  endforeach()
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()
