# The core's sources: everything but the front ends' own folders and main.
# The native build and the browser build compile this same list.
file(GLOB_RECURSE ARDESSA_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/assets/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/runtime/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/storage/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/headless/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/log.cpp ${CMAKE_SOURCE_DIR}/src/platform/log_once.cpp ${CMAKE_SOURCE_DIR}/src/platform/json.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/real_text.cpp ${CMAKE_SOURCE_DIR}/src/platform/termination.cpp
  ${CMAKE_SOURCE_DIR}/src/state/*.cpp ${CMAKE_SOURCE_DIR}/src/play/*.cpp ${CMAKE_SOURCE_DIR}/src/game/*.cpp
  ${CMAKE_SOURCE_DIR}/src/screens/*.cpp ${CMAKE_SOURCE_DIR}/src/driver/*.cpp)
