# Debian's header-only {fmt}, fast_float and nlohmann-json for a build for
# another system (the browser, Windows), without the rest of the build machine's
# /usr/include, which is not for it: links to them alone in
# ARDESSA_HOST_HEADERS.
find_path(ARDESSA_FMT_INCLUDE fmt/format.h NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include REQUIRED)
find_path(FAST_FLOAT_INCLUDE fast_float/fast_float.h NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include REQUIRED)
set(ARDESSA_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ARDESSA_HOST_HEADERS})
file(CREATE_LINK ${ARDESSA_FMT_INCLUDE}/fmt ${ARDESSA_HOST_HEADERS}/fmt SYMBOLIC)
file(CREATE_LINK ${FAST_FLOAT_INCLUDE}/fast_float ${ARDESSA_HOST_HEADERS}/fast_float SYMBOLIC)
file(REMOVE ${ARDESSA_HOST_HEADERS}/nlohmann)  # where builds before kept it, for every layer

# nlohmann-json in a root of its own, given only to the layers that may
# include it (ardessa_json; cmake/layer_table.cmake) and to the tests.
find_path(ARDESSA_JSON_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include REQUIRED)
set(ARDESSA_JSON_HEADERS ${CMAKE_BINARY_DIR}/json-headers)
file(MAKE_DIRECTORY ${ARDESSA_JSON_HEADERS})
file(CREATE_LINK ${ARDESSA_JSON_INCLUDE}/nlohmann ${ARDESSA_JSON_HEADERS}/nlohmann SYMBOLIC)
add_library(ardessa_json INTERFACE)
target_include_directories(ardessa_json SYSTEM INTERFACE ${ARDESSA_JSON_HEADERS})
