# The program works in ../Resources, seen from its executable.

# In the build tree the scripts are the checkout's own, so an edit shows on the next page.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/Resources/cache/data")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/Resources/scripts" "${PROJECT_BINARY_DIR}/Resources/scripts"
     SYMBOLIC)

install(TARGETS varnholt RUNTIME DESTINATION bin)
install(DIRECTORY DESTINATION Resources/cache/data)

# An installed script is the player's: it is never overwritten.
install(CODE "file(GLOB scripts \"${PROJECT_SOURCE_DIR}/Resources/scripts/*.lua\")")
install(CODE [[
  set(folder "${CMAKE_INSTALL_PREFIX}/Resources/scripts")
  foreach(script IN LISTS scripts)
    get_filename_component(name "${script}" NAME)
    if(EXISTS "$ENV{DESTDIR}${folder}/${name}")
      message(STATUS "Keeping: ${folder}/${name}")
    else()
      file(INSTALL "${script}" DESTINATION "${folder}")
    endif()
  endforeach()
]])
