# Lays out what an operator installs in a server folder, and packs it: the release library
# in cstrike/dlls, the game settings cstrike/liblist.gam that name it, the program's folder
# cstrike/zorv with its sample files and an empty logs folder. Inputs: LIBRARY (the built
# release library), LIBRARY_NAME (its name in cstrike/dlls), LIBLIST_KEY (the liblist.gam
# key the engine reads it from: gamedll or gamedll_linux), SAMPLE_DIR (the sample server
# folder), OUT_DIR, ARCHIVE.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}/cstrike/dlls" "${OUT_DIR}/cstrike/zorv/logs")
file(COPY_FILE "${LIBRARY}" "${OUT_DIR}/cstrike/dlls/${LIBRARY_NAME}")
# The placeholders that keep empty folders in the repository are not the operator's, and
# the sound file is written below.
file(COPY "${SAMPLE_DIR}/cstrike/zorv" DESTINATION "${OUT_DIR}/cstrike"
     PATTERN ".gitkeep" EXCLUDE PATTERN "sounds.cfg" EXCLUDE)

# The sample's game settings, with one game library line: the library shipped, under the key
# of its platform.
if(LIBLIST_KEY STREQUAL "gamedll")
  set(library_path "dlls\\${LIBRARY_NAME}")
else()
  set(library_path "dlls/${LIBRARY_NAME}")
endif()
file(STRINGS "${SAMPLE_DIR}/cstrike/liblist.gam" sample_settings)
set(settings
    "// Game settings of Counter-Strike. The engine loads zorvbot in place of the game library\n"
    "// (${library_path}), and zorvbot loads the game library dlls\\mp.dll in turn.\n")
set(named FALSE)
foreach(line IN LISTS sample_settings)
  if(line MATCHES "^[ \t]*//")
    continue()
  elseif(line MATCHES "^[ \t]*gamedll")
    if(NOT named)
      string(APPEND settings "${LIBLIST_KEY} \"${library_path}\"\n")
      set(named TRUE)
    endif()
  else()
    string(APPEND settings "${line}\n")
  endif()
endforeach()
string(JOIN "" settings ${settings})
file(WRITE "${OUT_DIR}/cstrike/liblist.gam" "${settings}")

# The sample's sound commands, with every line that names a sound file the package does not
# hold commented, and every command left without a file: the program warns at each start
# about a missing file. A note before the first list says so.
file(READ "${SAMPLE_DIR}/cstrike/zorv/sounds.cfg" sounds)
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
file(WRITE "${OUT_DIR}/cstrike/zorv/sounds.cfg" "${written}")

file(REMOVE "${ARCHIVE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ARCHIVE}" --format=zip cstrike
                WORKING_DIRECTORY "${OUT_DIR}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${ARCHIVE}")
endif()
message(STATUS "server package: ${OUT_DIR} and ${ARCHIVE}")
