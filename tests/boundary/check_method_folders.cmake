# Fails when a method of a class is written in a folder other than the one that declares the
# class: a class's code stays with its folder, so no floor links to code that a floor above
# wrote for it.
#   cmake -DROOT=<dir> -DFOLDERS=<folder,...> -P check_method_folders.cmake
# Every class, struct and union declared in a file of one of the folders belongs to that folder;
# a definition "Class::name(" that starts a line of a file of another folder is a fault, and so
# is one of an operator ("Class::operator==(", "Class::operator bool(") or of a nested type's
# method ("Class::Inner::name("), which belongs to the folder of its outermost class. Attributes
# may stand before it ("[[nodiscard]] bool Class::name("), and template arguments after a class
# or the method ("Box<T>::name(", "Class::name<int>(").
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${ROOT}" OR NOT DEFINED FOLDERS)
  message(FATAL_ERROR "Usage: cmake -DROOT=<dir> -DFOLDERS=<folder,...> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
string(REPLACE "," ";" folders "${FOLDERS}")

set(name "[A-Za-z_][A-Za-z0-9_]*")
# A declaration with its body, not a forward declaration: no semicolon closes the line.
set(class_head "^[ \t]*(class|struct|union)[ \t]+(alignas\\([^)]*\\)[ \t]+)?(${name})[^;]*$")
# A definition starts its line, after its attributes and return type; a call never does. Its
# scopes are the classes (and namespaces) before the method's name.
set(attributes "(\\[\\[[^]]*\\]\\][ \t]*)*")
set(arguments "(<[^;(]*>)?")
set(definition
    "^${attributes}([A-Za-z_][^;(]*[ \t*&])?((${name}${arguments}::)+)(operator(\\(\\)|[^(]*)|~?${name})${arguments}[ \t]*\\(")

set(files_checked 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  set(files_${folder} "${files}")
  list(LENGTH files count)
  math(EXPR files_checked "${files_checked} + ${count}")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" heads REGEX "${class_head}")
    foreach(line IN LISTS heads)
      string(REGEX MATCH "${class_head}" ignored "${line}")
      set(class "${CMAKE_MATCH_3}")
      list(APPEND owners_${class} ${folder})
    endforeach()
  endforeach()
endforeach()
if(files_checked EQUAL 0)
  message(FATAL_ERROR "No source file under ${ROOT} in ${FOLDERS}")
endif()

set(faults "")
foreach(folder IN LISTS folders)
  foreach(file IN LISTS files_${folder})
    file(STRINGS "${file}" lines REGEX "${definition}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${definition}" ignored "${line}")
      string(STRIP "${CMAKE_MATCH_6}" method)
      set(scopes "${CMAKE_MATCH_3}")
      # A class is named without its template arguments, innermost first.
      while(scopes MATCHES "<[^<>]*>")
        string(REGEX REPLACE "<[^<>]*>" "" scopes "${scopes}")
      endwhile()
      string(REGEX REPLACE "::$" "" scopes "${scopes}")
      # The outermost class of a folder here owns the method; a namespace or a class of no
      # folder here (the standard library's) owns nothing.
      string(REPLACE "::" ";" scope_list "${scopes}")
      unset(class)
      foreach(scope IN LISTS scope_list)
        if(DEFINED owners_${scope})
          set(class "${scope}")
          break()
        endif()
      endforeach()
      if(NOT DEFINED class OR folder IN_LIST owners_${class})
        continue()
      endif()
      file(RELATIVE_PATH where "${ROOT}" "${file}")
      list(REMOVE_DUPLICATES owners_${class})
      string(REPLACE ";" "/, " owner "${owners_${class}}")
      string(APPEND faults "${where}: writes ${scopes}::${method}, a method of a class of ${owner}/\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Methods written outside their class's folder:\n${faults}")
endif()
