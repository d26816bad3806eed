# package-server: what an operator installs, laid out as in a server folder under
# <build>/package/server and packed as <build>/package/zorvbot-server-<platform>.zip.
if(WIN32)
  set(zorv_package_platform win32)
else()
  set(zorv_package_platform ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(zorv_package_dir ${CMAKE_BINARY_DIR}/package)
add_custom_target(package-server
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:zorvbot>
          -DLIBRARY_NAME=$<TARGET_FILE_NAME:zorvbot> -DSAMPLE_DIR=${CMAKE_SOURCE_DIR}/sample
          -DOUT_DIR=${zorv_package_dir}/server
          -DARCHIVE=${zorv_package_dir}/zorvbot-server-${zorv_package_platform}.zip
          -P ${CMAKE_CURRENT_LIST_DIR}/package_server.cmake
  DEPENDS zorvbot
  COMMENT "Laying out the server package"
  VERBATIM)
