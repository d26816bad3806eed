# Fails when a file of one floor includes a header of a folder above it, or reaches a field of
# another folder's object. By default the floor is the engine door, which stands under every
# subsystem and under the hooks and the program that drive them, and the objects are the
# subsystems' managers.
#   cmake -DENGINE_DIR=<folder> [-DABOVE=<folder,...>] [-DOBJECTS=<name|name...>]
#         -P check_engine_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ABOVE)
  set(ABOVE "services,players,weapons,bots,commands,hooks,program")
endif()
string(REPLACE "," "|" above_pattern "${ABOVE}")
if(NOT DEFINED OBJECTS)
  set(OBJECTS "Bot|BotControl|Weapon|Command")
endif()
set(subsystem_objects "vcl(${OBJECTS})")

if(NOT IS_DIRECTORY "${ENGINE_DIR}")
  message(FATAL_ERROR "No folder: ${ENGINE_DIR}")
endif()
file(GLOB_RECURSE floor_files "${ENGINE_DIR}/*.cpp" "${ENGINE_DIR}/*.h")
if(NOT floor_files)
  message(FATAL_ERROR "No source file in ${ENGINE_DIR}")
endif()

set(faults "")
foreach(file IN LISTS floor_files)
  get_filename_component(name "${file}" NAME)
  file(STRINGS "${file}" includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?(${above_pattern})/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "(${above_pattern})/[^\">]*" header "${line}")
    string(APPEND faults "${name}: includes ${header}, from a floor above\n")
  endforeach()
  file(STRINGS "${file}" fields REGEX "${subsystem_objects}[ \t]*(\\.|->)[ \t]*v[a-z][a-z]")
  foreach(line IN LISTS fields)
    string(REGEX MATCH "${subsystem_objects}[ \t]*(\\.|->)[ \t]*v[A-Za-z0-9_]*" field "${line}")
    string(APPEND faults "${name}: reaches the field ${field}\n")
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "${ENGINE_DIR} reaches a floor above it:\n${faults}")
endif()
