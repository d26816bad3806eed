# The library is named after the engine it is built for (zorvbot_classic.dll,
# zorvbot_newer.dll) wherever it is installed, so the two builds' files cannot be taken for
# each other; the install steps give the liblist.gam line that names it.
if(ZORV_NEWER_ENGINE)
  set(zorv_package_engine newer)
else()
  set(zorv_package_engine classic)
endif()
set(ZORV_PACKAGE_LIBRARY_NAME zorvbot_${zorv_package_engine}$<TARGET_FILE_SUFFIX:zorvbot>)

# package-server: what an operator installs, laid out under <build>/package/server and packed
# as <build>/package/zorvbot-server-win32-<engine>.zip. Only the 32-bit Windows build makes
# it: a server of this engine loads no library of the native build, which serves the
# development server and the tests (they lay out the same package from it).
if(NOT WIN32)
  return()
endif()
set(zorv_package_dir ${CMAKE_BINARY_DIR}/package)
add_custom_target(package-server
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:zorvbot>
          -DLIBRARY_NAME=${ZORV_PACKAGE_LIBRARY_NAME} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUT_DIR=${zorv_package_dir}/server
          -DARCHIVE=${zorv_package_dir}/zorvbot-server-win32-${zorv_package_engine}.zip
          -P ${CMAKE_CURRENT_LIST_DIR}/package_server.cmake
  DEPENDS zorvbot
  COMMENT "Laying out the server package"
  VERBATIM)
