# package-server: what an operator installs, laid out as in a server folder under
# <build>/package/server and packed as <build>/package/zorvbot-server-<platform>-<engine>.zip.
# The library is named after the engine it is built for (zorvbot_classic.dll,
# zorvbot_newer.dll), and the package's liblist.gam names that file, so the two builds'
# files cannot be taken for each other.
if(WIN32)
  set(zorv_package_platform win32)
  set(zorv_liblist_key gamedll)
else()
  set(zorv_package_platform ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  set(zorv_liblist_key gamedll_linux)
endif()
if(ZORV_NEWER_ENGINE)
  set(zorv_package_engine newer)
else()
  set(zorv_package_engine classic)
endif()
set(zorv_package_dir ${CMAKE_BINARY_DIR}/package)
set(ZORV_PACKAGE_LIBRARY_NAME zorvbot_${zorv_package_engine}$<TARGET_FILE_SUFFIX:zorvbot>)
set(ZORV_PACKAGE_ARCHIVE_NAME zorvbot-server-${zorv_package_platform}-${zorv_package_engine}.zip)
set(ZORV_PACKAGE_LIBLIST_KEY ${zorv_liblist_key})
add_custom_target(package-server
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:zorvbot>
          -DLIBRARY_NAME=${ZORV_PACKAGE_LIBRARY_NAME} -DLIBLIST_KEY=${zorv_liblist_key}
          -DSAMPLE_DIR=${CMAKE_SOURCE_DIR}/sample -DOUT_DIR=${zorv_package_dir}/server
          -DARCHIVE=${zorv_package_dir}/${ZORV_PACKAGE_ARCHIVE_NAME}
          -P ${CMAKE_CURRENT_LIST_DIR}/package_server.cmake
  DEPENDS zorvbot
  COMMENT "Laying out the server package"
  VERBATIM)
