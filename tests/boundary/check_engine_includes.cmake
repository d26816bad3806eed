# Fails when a file of the engine layer includes a header of bots/, weapons/ or commands/
# other than their declaration headers, or reaches a field of one of their objects.
#   cmake -DENGINE_DIR=<folder> -P check_engine_includes.cmake
cmake_minimum_required(VERSION 3.25)

set(allowed_headers
    bots/bots.h
    weapons/weapons.h
    weapons/weapon_messages.h
    commands/commands.h)
set(subsystem_objects "vcl(Bot|BotControl|Weapon|Command)")

if(NOT IS_DIRECTORY "${ENGINE_DIR}")
  message(FATAL_ERROR "No engine folder: ${ENGINE_DIR}")
endif()
file(GLOB engine_files "${ENGINE_DIR}/*.cpp" "${ENGINE_DIR}/*.h")
if(NOT engine_files)
  message(FATAL_ERROR "No source file in ${ENGINE_DIR}")
endif()

set(faults "")
foreach(file IN LISTS engine_files)
  get_filename_component(name "${file}" NAME)
  file(STRINGS "${file}" includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?(bots|weapons|commands)/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "(bots|weapons|commands)/[^\">]*" header "${line}")
    string(REGEX MATCH "[<\"]([^\">]*/)?(bots|weapons|commands)/" prefix "${line}")
    if(NOT prefix MATCHES "^[<\"](bots|weapons|commands)/$" OR NOT header IN_LIST allowed_headers)
      string(APPEND faults "${name}: includes ${header}, not a declaration header\n")
    endif()
  endforeach()
  file(STRINGS "${file}" fields REGEX "${subsystem_objects}[ \t]*(\\.|->)[ \t]*v[a-z][a-z]")
  foreach(line IN LISTS fields)
    string(REGEX MATCH "${subsystem_objects}[ \t]*(\\.|->)[ \t]*v[A-Za-z0-9_]*" field "${line}")
    string(APPEND faults "${name}: reaches the field ${field}\n")
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "The engine layer reaches past the declaration headers:\n${faults}")
endif()
