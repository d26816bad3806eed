# Fails when the objects of one floor call a function that only a floor above defines: where a
# floor must call up, it calls through a function the floor above registered with it, which no
# link shows.
#   cmake -DNM=<nm> -DOBJECTS=<object;...> -DFLOORS=<folder[,folder];...> [-DENTRIES=<regex>]
#         [-DCXXFILT=<c++filt>] -P check_upward_calls.cmake
# FLOORS lists the floors from the bottom, each one or more folders. An object belongs to the
# first folder of its path, after its target's object folder, that a floor names. ENTRIES
# matches the functions that a floor leaves to the floors above by design, called before any
# registration could run.
cmake_minimum_required(VERSION 3.25)

if(NOT NM OR NOT OBJECTS OR NOT FLOORS)
  message(FATAL_ERROR "Usage: cmake -DNM=<nm> -DOBJECTS=<objects> -DFLOORS=<floors> "
                      "-P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(level 0)
foreach(floor IN LISTS FLOORS)
  string(REPLACE "," ";" floor_folders "${floor}")
  foreach(folder IN LISTS floor_folders)
    set(level_of_${folder} ${level})
    set(floor_of_${folder} "${floor}")
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

# The floor of each object, by the folders of its path below the target's object folder.
list(REMOVE_ITEM OBJECTS "")
foreach(object IN LISTS OBJECTS)
  string(REGEX REPLACE "^.*\\.dir/" "" inside "${object}")
  string(REPLACE "/" ";" parts "${inside}")
  unset(object_folder)
  foreach(part IN LISTS parts)
    if(DEFINED level_of_${part})
      set(object_folder ${part})
      break()
    endif()
  endforeach()
  if(NOT DEFINED object_folder)
    message(FATAL_ERROR "${object}: on no floor of ${FLOORS}")
  endif()
  set(folder_of_${object} ${object_folder})
endforeach()

execute_process(COMMAND "${NM}" ${OBJECTS} OUTPUT_VARIABLE listing RESULT_VARIABLE failed
                ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "${NM} failed:\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")

# First the lowest floor that defines each function (text, weak or indirect); the program's
# data, which every floor names, is no call.
set(undefined "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.*):$")
    set(current "${CMAKE_MATCH_1}")
    if(NOT DEFINED folder_of_${current})
      message(FATAL_ERROR "${NM} listed ${current}, which is not one of the objects")
    endif()
    set(current_level ${level_of_${folder_of_${current}}})
  elseif(line MATCHES "^[0-9a-f]+ [TWi] ([^ ]+)$")
    set(symbol "${CMAKE_MATCH_1}")
    if(NOT DEFINED lowest_${symbol} OR current_level LESS lowest_${symbol})
      set(lowest_${symbol} ${current_level})
      set(definer_${symbol} "${folder_of_${current}}")
    endif()
  elseif(line MATCHES "^ +U ([^ ]+)$")
    list(APPEND undefined "${current}|${CMAKE_MATCH_1}")
  endif()
endforeach()

set(faults "")
foreach(use IN LISTS undefined)
  string(REPLACE "|" ";" use "${use}")
  list(GET use 0 object)
  list(GET use 1 symbol)
  if(NOT DEFINED lowest_${symbol})
    continue()
  endif()
  set(folder ${folder_of_${object}})
  if(lowest_${symbol} LESS_EQUAL level_of_${folder})
    continue()
  endif()
  set(shown "${symbol}")
  if(CXXFILT)
    execute_process(COMMAND "${CXXFILT}" "${symbol}" OUTPUT_VARIABLE shown
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(DEFINED ENTRIES AND shown MATCHES "${ENTRIES}")
    continue()
  endif()
  get_filename_component(source "${object}" NAME_WLE)
  string(APPEND faults "${folder}/${source}: calls ${shown}, defined only from "
                       "${definer_${symbol}}/ up\n")
endforeach()

if(faults)
  message(FATAL_ERROR "A floor calls up to code the floors above define:\n${faults}")
endif()
