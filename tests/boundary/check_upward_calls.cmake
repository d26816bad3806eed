# Fails when the objects of one floor call a function that only a floor above defines, or read
# data that only a floor above defines (an extern declaration of its own reaches it without an
# include): where a floor must call up, it calls through a function the floor above registered
# with it, which no link shows.
#   cmake -DNM=<nm> -DOBJECTS=<object;...> -DFLOORS=<folder[,folder];...> [-DENTRIES=<regex>]
#         [-DBOUND=<folder,...> -DROOT=<dir>] [-DCXXFILT=<c++filt>] -P check_upward_calls.cmake
# FLOORS lists the floors from the bottom, each one or more folders. An object belongs to the
# first folder of its path, after its target's object folder, that a floor names. ENTRIES
# matches the functions that a floor leaves to the floors above by design, called before any
# registration could run. BOUND names the folders that define data for the floors below: the
# program, which binds each manager to the name that the manager's own folder declares in a
# header under ROOT; such data is that folder's.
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

# First the lowest floor that defines each function (text, weak or indirect) and each datum
# (initialised, zeroed, read-only or weak) that other objects may name.
set(undefined "")
set(bound_data "")
string(REPLACE "," ";" bound_folders "${BOUND}")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.*):$")
    set(current "${CMAKE_MATCH_1}")
    if(NOT DEFINED folder_of_${current})
      message(FATAL_ERROR "${NM} listed ${current}, which is not one of the objects")
    endif()
    set(current_level ${level_of_${folder_of_${current}}})
  elseif(line MATCHES "^[0-9a-f]+ ([TWiBDGRSVC]) ([^ ]+)$")
    set(symbol "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_1 MATCHES "[TWi]")
      set(kind_${symbol} function)
    else()
      set(kind_${symbol} data)
    endif()
    if(NOT DEFINED lowest_${symbol} OR current_level LESS lowest_${symbol})
      set(lowest_${symbol} ${current_level})
      set(definer_${symbol} "${folder_of_${current}}")
    endif()
    if(kind_${symbol} STREQUAL "data" AND folder_of_${current} IN_LIST bound_folders)
      list(APPEND bound_data "${symbol}")
    endif()
  elseif(line MATCHES "^ +U ([^ ]+)$")
    list(APPEND undefined "${current}|${CMAKE_MATCH_1}")
  endif()
endforeach()

# The data that a bound folder defines belongs to the folder whose header declares it; with no
# such header, to the bound folder itself.
if(bound_data)
  if(NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "BOUND needs ROOT, the folder that holds the floors' headers")
  endif()
  foreach(floor IN LISTS FLOORS)
    string(REPLACE "," ";" floor_folders "${floor}")
    foreach(folder IN LISTS floor_folders)
      file(GLOB_RECURSE headers "${ROOT}/${folder}/*.h")
      foreach(header IN LISTS headers)
        file(STRINGS "${header}" externs REGEX "^[ \t]*extern[ \t][^\"(;]*;")
        foreach(line IN LISTS externs)
          if(line MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*(\\[[^]]*\\])?[ \t]*;")
            set(declarer_${CMAKE_MATCH_1} ${folder})
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  foreach(symbol IN LISTS bound_data)
    if(DEFINED declarer_${symbol})
      set(lowest_${symbol} ${level_of_${declarer_${symbol}}})
      set(definer_${symbol} ${declarer_${symbol}})
      set(declared_${symbol} TRUE)
    endif()
  endforeach()
endif()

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
  if(kind_${symbol} STREQUAL "function")
    string(APPEND faults "${folder}/${source}: calls ${shown}, defined only from "
                         "${definer_${symbol}}/ up\n")
  elseif(declared_${symbol})
    string(APPEND faults "${folder}/${source}: reads ${shown}, data that "
                         "${definer_${symbol}}/ declares\n")
  else()
    string(APPEND faults "${folder}/${source}: reads ${shown}, data defined only from "
                         "${definer_${symbol}}/ up\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "A floor reaches up to code or data that the floors above define:\n${faults}")
endif()
