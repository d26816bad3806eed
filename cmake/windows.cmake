# The 32-bit Windows build: what the library DLLs need beyond the shared build setup.
# Included by the root file when building for Windows (see cmake/mingw-i686.cmake).

# Every program and library stands alone in a server folder: the C++ run time and libgcc
# are linked in, the C run time is the system's msvcrt.dll.
add_link_options(-static -static-libgcc -static-libstdc++)

set(ZORV_WINDOWS_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows-library.ld)

# A DLL that the engine loads as its game library (the library in both forms, and the probe
# that checks the layout): exports from the module-definition file alone (no automatic and
# no stdcall-alias exports), the section layout of the linker script, and no debug
# sections, which only a debugger reads.
function(zorv_windows_library target def_file)
  target_sources(${target} PRIVATE ${def_file})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${def_file} ${ZORV_WINDOWS_LINKER_SCRIPT})
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--strip-debug
                      -Wl,-T,${ZORV_WINDOWS_LINKER_SCRIPT})
endfunction()
