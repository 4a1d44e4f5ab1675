# The version the game reports. Versions that start with 0.0 are development builds: they
# show the developer panel and report "Debug" in analytics event names, so only an
# optimised build may carry the project's own version.
set(TAVIMO_VERSION "" CACHE STRING "Version the game reports (empty: the project version for release builds, 0.0.<major> otherwise)")
if(TAVIMO_VERSION STREQUAL "")
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
    set(TAVIMO_VERSION "${PROJECT_VERSION}")
  else()
    set(TAVIMO_VERSION "0.0.${PROJECT_VERSION_MAJOR}")
  endif()
endif()
if(NOT TAVIMO_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "TAVIMO_VERSION must be numbers joined by dots, such as 1.2.0, not '${TAVIMO_VERSION}'")
endif()
message(STATUS "Tavimo reports version ${TAVIMO_VERSION}")
