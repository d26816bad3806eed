# Lays out what an operator installs on a server, and packs it: the install steps
# (INSTALL.txt) and the operator's reference (docs/reference.md) at the top; under cstrike,
# the release library in dlls, and in the program's folder zorv its sample files as
# examples, in Windows line ends, and the empty folders logs and scenarios (where the steps
# copy the example scenario). The package holds no file a server or its operator already has
# (no liblist.gam, none of the program's files under their own names), so copying its cstrike
# folder over a server's replaces only what an earlier package brought.
# Inputs: LIBRARY (the built release library), LIBRARY_NAME (its name in cstrike/dlls),
# SOURCE_DIR, OUT_DIR, ARCHIVE.
cmake_minimum_required(VERSION 3.25)
set(examples "${OUT_DIR}/cstrike/zorv/examples")
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}/docs" "${OUT_DIR}/cstrike/dlls" "${OUT_DIR}/cstrike/zorv/logs"
                    "${OUT_DIR}/cstrike/zorv/scenarios" "${examples}")
file(COPY_FILE "${LIBRARY}" "${OUT_DIR}/cstrike/dlls/${LIBRARY_NAME}")
# The placeholders that keep empty folders in the repository are not the operator's, and
# the sound file is written below.
file(COPY "${SOURCE_DIR}/sample/cstrike/zorv/" DESTINATION "${examples}"
     PATTERN "logs" EXCLUDE PATTERN ".gitkeep" EXCLUDE PATTERN "sounds.cfg" EXCLUDE)

# The steps are read in Notepad on the server: Windows line ends.
file(READ "${SOURCE_DIR}/docs/install.txt" steps)
string(REPLACE "\r\n" "\n" steps "${steps}")
string(REPLACE "\n" "\r\n" steps "${steps}")
file(WRITE "${OUT_DIR}/INSTALL.txt" "${steps}")
file(COPY_FILE "${SOURCE_DIR}/docs/reference.md" "${OUT_DIR}/docs/reference.md")

# The sample's sound commands, with every line that names a sound file the package does not
# hold commented, and every command left without a file: the program warns at each start
# about a missing file. A note before the first list says so.
file(READ "${SOURCE_DIR}/sample/cstrike/zorv/sounds.cfg" sounds)
# Lines of the file hold ";", which separates CMake's list elements.
string(REPLACE ";" "<semicolon>" sounds "${sounds}")
string(REGEX REPLACE "\n$" "" sounds "${sounds}")
string(REPLACE "\n" ";" sound_lines "${sounds}")
set(written "")
set(block "")
set(block_files 0)
set(block_commented FALSE)
set(noted FALSE)
# Writes the command in hand with its lines; commented whole when none of its files is here.
macro(zorv_flush_sound_command)
  foreach(held IN LISTS block)
    if(block_files EQUAL 0 AND NOT held MATCHES "^<semicolon>" AND NOT held STREQUAL "")
      set(held "<semicolon>${held}")
    endif()
    string(APPEND written "${held}\n")
  endforeach()
  set(block "")
  set(block_files 0)
endmacro()
foreach(line IN LISTS sound_lines)
  string(STRIP "${line}" text)
  if(text MATCHES "^!")
    zorv_flush_sound_command()
    list(APPEND block "${line}")
  elseif(text MATCHES "^\\[")
    zorv_flush_sound_command()
    if(NOT noted)
      string(APPEND written "<sound-note>")
      set(noted TRUE)
    endif()
    string(APPEND written "${line}\n")
  elseif(text STREQUAL "" OR text MATCHES "^<semicolon>")
    if(block)
      list(APPEND block "${line}")
    else()
      string(APPEND written "${line}\n")
    endif()
  elseif(EXISTS "${OUT_DIR}/cstrike/sound/${text}")
    list(APPEND block "${line}")
    math(EXPR block_files "${block_files} + 1")
  else()
    list(APPEND block "<semicolon>${line}")
    set(block_commented TRUE)
  endif()
endforeach()
zorv_flush_sound_command()
set(sound_note "")
if(block_commented)
  set(sound_note
      "<semicolon> The package holds no file of the lines that stand commented below. Put a command's\n"
      "<semicolon> sound files under cstrike\\sound\\ and remove the \"<semicolon>\" before its lines.\n"
      "\n")
  string(JOIN "" sound_note ${sound_note})
endif()
string(REPLACE "<sound-note>" "${sound_note}" written "${written}")
string(REPLACE "<semicolon>" ";" written "${written}")
file(WRITE "${examples}/sounds.cfg" "${written}")

# The operator reads and edits the examples in Notepad, as he reads the steps.
file(GLOB_RECURSE example_files "${examples}/*")
foreach(example IN LISTS example_files)
  file(READ "${example}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${example}" "${text}")
endforeach()

file(REMOVE "${ARCHIVE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ARCHIVE}" --format=zip INSTALL.txt docs cstrike
                WORKING_DIRECTORY "${OUT_DIR}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${ARCHIVE}")
endif()
message(STATUS "server package: ${OUT_DIR} and ${ARCHIVE}")
